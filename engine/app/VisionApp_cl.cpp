/*
 * Hands out one application object, built on the first call.
 */
#include "engine/app/VisionApp_cl.h"

namespace Vision
{
VisionApp_cl* GetApplication()
{
    static VisionApp_cl application;
    return &application;
}
}
