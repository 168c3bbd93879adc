// Entry point of the game. The shell that opens the window and runs the frame
// loop comes with the application object; until then this reports what the
// build holds.
#include "app/GameSeams.h"

#include <cstdio>

int main(int, char**)
{
    InstallGameSeams();
    std::printf("Railux 2: the game library is built; the playable shell is not part of this build yet.\n");
    return 0;
}
