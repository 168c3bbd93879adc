#include "engine/scene/VisWorldUpload.h"

namespace {

void (*g_upload)() = nullptr;  // the live renderer's, null without one

}  // namespace

void Vision::UploadWorldResources()
{
    if (g_upload)
        g_upload();
}

void Vision::SetWorldUploader(void (*upload)()) { g_upload = upload; }
