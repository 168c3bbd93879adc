/*
 * Defines the run-time type records of the module classes.
 */
#include "engine/app/VAppModule.h"

V_IMPLEMENT_DYNAMIC(VAppModule, VTypedObject)
V_IMPLEMENT_DYNAMIC(VExitHandler, VAppModule)
