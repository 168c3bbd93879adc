// The engine's class registry: one VType record per class that a GUI file
// can create by name (its "class" attribute). Records are plain constants,
// linked into the registry by RegisterWithModule (before main for the game's
// classes, on first use for the engine's own) and never removed.
#pragma once

#include <cstddef>
#include <vector>

class VTypedObject;
struct VType;
class VArchive;

// The module that registered a class (the GUI plug-in for every GUI class),
// or a record an application registers to tell the engine who it is. Every
// member not set is zero.
struct VModule
{
    const char* name;         // shown in messages only
    int version = 0;                   // of the module
    int engineVersion = 0;             // of the engine it was built for
    const char* author = nullptr;
    const char* description = nullptr;
    VType* classTypes = nullptr;       // the module's own class records (none for an application)
    void* ownedObject = nullptr;       // an object the module hands to the engine (none)
};

namespace VisionEnginePlugin
{
VModule* GetModule();
}

struct VType
{
    const char* className;          // the name GUI files use, compared exactly
    VTypedObject* (*factory)();     // makes a new object; null for an abstract class
    std::size_t objectSize;         // bytes of one object
    const VType* baseType;          // null for the root class
    VModule* module;                // set by RegisterWithModule

    // Links the record into the registry; a record already linked is not
    // linked again. Of two records with one name, FindType gives the first.
    void RegisterWithModule(VModule* owner);
    // True when this type is base or derives from it (false for null).
    bool IsDerivedFrom(const VType* base) const;
    // A new object of the class made by the factory; null without one.
    VTypedObject* CreateInstance() const;
};

class VTypeManager
{
public:
    // The first registered record of that class name (exact comparison);
    // null for an unknown name or null. The engine's GUI classes are
    // registered before the first look-up.
    static VType* FindType(const char* className);

    // Adds a module record to the engine's module list; a record already
    // listed is not added twice, null is ignored. The engine keeps the
    // pointer, so the record must live as long as the process (static storage).
    static void RegisterModule(VModule* module);
    // The registered records, in registration order.
    static const std::vector<VModule*>& GetModules();
};

// Base of every object the registry can make.
class VTypedObject
{
public:
    virtual ~VTypedObject() = default;
    // The record of the object's most derived class.
    virtual const VType* GetClassType() const;
    // Objects are never written to archives; kept for the derived classes.
    virtual void Serialize(VArchive&) {}

    // True when the object's class is type or derives from it.
    bool IsOfType(const VType* type) const { return GetClassType()->IsDerivedFrom(type); }

    static VType classVTypedObject;
};

// The record of a class: &V_RUNTIME_CLASS(VPushButton).
#define V_RUNTIME_CLASS(Class) (Class::class##Class)

// In a class body: its record and the override that returns it.
#define V_DECLARE_DYNAMIC(Class)                                           \
public:                                                                   \
    static VType class##Class;                                            \
    const VType* GetClassType() const override { return &class##Class; }

// As V_DECLARE_DYNAMIC, for a class with a factory.
#define V_DECLARE_DYNCREATE(Class) \
    V_DECLARE_DYNAMIC(Class)       \
    static VTypedObject* CreateObject();

// In the class's .cpp: the record (constant-initialised, so usable by
// other static initialisers in any order) and, for DYNCREATE, the factory.
#define V_IMPLEMENT_DYNAMIC(Class, Base) \
    VType Class::class##Class = {#Class, nullptr, sizeof(Class), &Base::class##Base, nullptr};

#define V_IMPLEMENT_DYNCREATE(Class, Base)                                                      \
    VTypedObject* Class::CreateObject() { return new Class(); }                                 \
    VType Class::class##Class = {#Class, &Class::CreateObject, sizeof(Class), &Base::class##Base, \
                                 nullptr};
