/*
 * Answers type queries by following base links, and keeps one process-wide list of module records.
 */
#include "engine/app/VTypeManager.h"

#include <algorithm>

namespace
{
std::vector<VModule*>& Modules()
{
    // Built on first use, so a registration during static initialisation already finds the list.
    static std::vector<VModule*> modules;
    return modules;
}
}

bool VTypedObject::IsOfType(const VType* type) const
{
    if (type == nullptr)
        return false;
    for (const VType* own = GetTypeId(); own != nullptr; own = own->base)
        if (own == type)
            return true;
    return false;
}

void VTypeManager::RegisterModule(VModule* module)
{
    std::vector<VModule*>& modules = Modules();
    if (module != nullptr && std::find(modules.begin(), modules.end(), module) == modules.end())
        modules.push_back(module);
}

const std::vector<VModule*>& VTypeManager::GetModules()
{
    return Modules();
}

void VTypeManager::ResetModules()
{
    Modules().clear();
}
