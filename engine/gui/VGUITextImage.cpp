/*
 * Returns a text image to its unmade state, GPU texture included.
 */
#include "engine/gui/VGUITextImage.h"

void VGUITextImage::Clear()
{
    gpu.Free(VGPU_TEXTURE);
    gpu = VisGpuHandle();
    pixels.clear();
    width = height = 0;
    made = false;
    key = VGUITextKey();
}
