#include "engine/app/VAppModule.h"

const VType* VAppModule::GetClassType()
{
    static const VType type{"VAppModule", nullptr};
    return &type;
}

const VType* VExitHandler::GetClassType()
{
    static const VType type{"VExitHandler", VAppModule::GetClassType()};
    return &type;
}
