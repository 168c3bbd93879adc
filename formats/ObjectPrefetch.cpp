#include "formats/ObjectPrefetch.h"

#include "engine/scene/VTexturePrefetch.h"

namespace {

// A texture as the mesh assembly will ask for it: below the object's folder,
// lower-cased by the scene's cache.
String TexturePath(const String& folder, const String& name)
{
    String path;
    path.Format("%s\\%s", folder.GetBuffer(), name.GetBuffer());
    path.MakeLower();
    return path;
}

}  // namespace

void RequestMaterialTextures(const String& folder, const String& texture, const String& darkTexture,
                             const String& lightMap, std::uint32_t transparentColor)
{
    for (const String* name : {&texture, &darkTexture, &lightMap})
        if (!name->IsEmpty())
            VTexturePrefetch::Request(TexturePath(folder, *name).GetBuffer(), 1);
    if (!texture.IsEmpty() && transparentColor != 0)
        VTexturePrefetch::RequestKeyed(TexturePath(folder, texture).GetBuffer(), 1, transparentColor & 0xFFFFFFu);
}
