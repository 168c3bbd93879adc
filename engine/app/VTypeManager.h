// The engine's type records and module list. A VType names a class and its
// base, so that VTypedObject::IsOfType can tell a class and its subclasses;
// a VModule is the record an application or plug-in registers to tell the
// engine who it is. The engine keeps pointers to the registered records and
// never copies or frees them, so every record must outlive the process's
// last use of the list (static storage). Main thread only.
#pragma once

#include <vector>

struct VType
{
    const char* name;  // the class name
    const VType* base; // the base class's record; null for a root
};

class VTypedObject
{
public:
    virtual ~VTypedObject() = default;
    // The record of the object's own class.
    virtual const VType* GetTypeId() const = 0;
    // True when the object's class is type or derives from it; false for null.
    bool IsOfType(const VType* type) const;
};

// What a module tells the engine about itself; every unset member is zero.
struct VModule
{
    int version;              // of the module
    int engineVersion;        // of the engine it was built for
    const char* name;
    const char* author;
    const char* description;
    void* classTypes;         // the module's own class records (none for an application)
    void* ownedObject;        // an object the module hands to the engine (none)
};

class VTypeManager
{
public:
    // Adds the record to the engine's module list; a record already in it
    // is not added twice. A null record is ignored.
    static void RegisterModule(VModule* module);
    // The registered records, in registration order.
    static const std::vector<VModule*>& GetModules();
    // Empties the list (for tests and a full engine shutdown).
    static void ResetModules();
};
