/*
 * Keeps the list of class records that can be looked up by name and the separate list of module
 * records. Both lists live in function-local statics, so static initialisers of other files can
 * register before main. A look-up first links the engine's own classes, then scans in registration
 * order and returns the first exact match.
 */
#include "engine/gui/VType.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VImageControl.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"

#include <cstring>
#include <vector>

// The root record: its null base ends each walk up the inheritance chain, and without a factory
// CreateInstance gives null.
VType VTypedObject::classVTypedObject = {"VTypedObject", nullptr, sizeof(VTypedObject), nullptr, nullptr};

const VType* VTypedObject::GetClassType() const { return &classVTypedObject; }

namespace {

std::vector<VType*>& Registry()
{
    static std::vector<VType*> types;
    return types;
}

// The engine's own creatable classes, linked on the first look-up so that no
// static initialiser of the engine has to run first.
void RegisterEngineTypes()
{
    static bool done = false;
    if (done)
        return;
    // Runs at the first look-up, so records registered earlier stand ahead of the engine's and win
    // when the names are equal.
    done = true;
    VType* engineTypes[] = {&V_RUNTIME_CLASS(VDialog), &V_RUNTIME_CLASS(VPushButton), &V_RUNTIME_CLASS(VTextLabel),
                            &V_RUNTIME_CLASS(VImageControl), &V_RUNTIME_CLASS(VListControl)};
    for (VType* type : engineTypes)
        type->RegisterWithModule(VisionEnginePlugin::GetModule());
}

}  // namespace

VModule* VisionEnginePlugin::GetModule()
{
    static VModule module = {"VisionEnginePlugin"};
    return &module;
}

void VType::RegisterWithModule(VModule* owner)
{
    // Compares addresses, not names; a record already linked also keeps its first owner.
    for (const VType* type : Registry())
        if (type == this)
            return;
    module = owner;
    Registry().push_back(this);
}

bool VType::IsDerivedFrom(const VType* base) const
{
    if (!base)
        return false;
    // Starts at the type itself, so a class counts as derived from itself.
    for (const VType* type = this; type; type = type->baseType)
        if (type == base)
            return true;
    return false;
}

VTypedObject* VType::CreateInstance() const { return factory ? factory() : nullptr; }

VType* VTypeManager::FindType(const char* className)
{
    if (!className)
        return nullptr;
    RegisterEngineTypes();
    for (VType* type : Registry())
        if (std::strcmp(type->className, className) == 0)
            return type;
    return nullptr;
}

namespace {

std::vector<VModule*>& Modules()
{
    static std::vector<VModule*> modules;
    return modules;
}

}  // namespace

void VTypeManager::RegisterModule(VModule* module)
{
    std::vector<VModule*>& modules = Modules();
    for (const VModule* listed : modules)
        if (listed == module)
            return;
    // Null matches no listed record, so it gets through the loop and is dropped here.
    if (module)
        modules.push_back(module);
}

const std::vector<VModule*>& VTypeManager::GetModules()
{
    return Modules();
}
