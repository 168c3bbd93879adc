// SEAM: stands in for the train-folder reader until it lands. It only looks
// for "Train.dat", so that a route names its folder as the real reader needs.
#include "formats/bve/CBveTrainParser.h"

bool CBveTrainParser::Load(const char* folder, CTrain*)
{
    String path;
    path.Format("%s\\Train.dat", folder);
    const bool found = Open(path.GetBuffer());
    Close();
    return found;
}
