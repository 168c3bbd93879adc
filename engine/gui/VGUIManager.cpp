/*
 * Keeps the process-wide GUI state and turns XML files into fonts and dialogs. Each load makes a
 * fresh build context that counts reports, parses the XML into a local document and walks it; one
 * report is enough to make the load return false or null. Dialogs read from disk and from memory
 * differ only in the parsing and share the building step after it. Fonts, images and ID names are
 * looked up by case-folded name. Contexts are held as plain pointers, and the frame calls reach
 * them through that one list.
 */
#include "engine/gui/VGUIManager.h"

#include "engine/file/VFileAccessManager.h"
#include "engine/text/VAsciiCase.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIBuildContext.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIFont.h"
#include "engine/scene/VisionTextureManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

namespace {

constexpr int kDefaultFontSize = 32;  // px at 1080 lines, when no resource file names a font
constexpr int kMaxImagesAhead = 32;   // of one GUI file: more are loaded when built, as always

// The values of a document's attributes whose names end in "image" (where
// the builder reads a control's images from), each once ignoring ASCII case
// (as the GUI's images are kept), at most kMaxImagesAhead of them.
class ImageAttributes : public pugi::xml_tree_walker
{
public:
    std::vector<std::string> values;

    bool for_each(pugi::xml_node& node) override
    {
        for (const pugi::xml_attribute attribute : node.attributes())
        {
            // The suffix test comes first, so other attributes never enter the folded set. The
            // suffix itself is matched with its case: "bgimage" counts, "bgImage" does not.
            if (!std::string_view(attribute.name()).ends_with("image") ||
                !folded.insert(FoldCase(attribute.value())).second)
                continue;
            // Returning false ends the whole traversal, not just this node. It happens at the 33rd
            // distinct value; repeats of the first 32 are skipped above and do not trigger it.
            if (static_cast<int>(values.size()) == kMaxImagesAhead)
                return false;
            values.emplace_back(attribute.value());
        }
        return true;
    }

private:
    std::set<std::string> folded;
};

struct IdTable
{
    std::vector<std::string> names;      // by ID - 1, as first given
    std::map<std::string, int> byFolded; // folded name -> ID
};

// A function-local static is built on first call, so GetID also works from the initialisers of
// static objects elsewhere.
IdTable& Ids()
{
    static IdTable table;
    return table;
}

// Parses the bytes of a GUI file; false, reported, when they are not
// well-formed XML.
bool ParseBuffer(const void* data, std::size_t size, pugi::xml_document& document, VGUIBuildContext& build)
{
    if (!data)
    {
        build.Report("no bytes to read");
        return false;
    }
    // load_buffer parses a copy of the bytes, so the caller's buffer may go away while the
    // document is still in use. ParseFile relies on this: its vector dies on return.
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed)
    {
        build.Report(std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                     parsed.description());
        return false;
    }
    return true;
}

// Parses a GUI file found through the search paths; false, reported, when it
// is missing or not well-formed XML.
bool ParseFile(const char* fileName, pugi::xml_document& document, VGUIBuildContext& build)
{
    std::vector<unsigned char> bytes;
    if (!fileName || !Vision::File.ReadAll(fileName, bytes))
    {
        build.Report("the file does not exist");
        return false;
    }
    return ParseBuffer(bytes.data(), bytes.size(), document, build);
}

}  // namespace

// Defined here, not in the header, because destroying the font list needs the complete VGUIFont
// type, which the header only declares.
VGUIManager::VGUIManager() = default;
VGUIManager::~VGUIManager() = default;

VGUIManager& VGUIManager::GlobalManager()
{
    // Never destroyed, like every process-wide object: its images are kept
    // for the whole run, and a destructor at exit would only drop them.
    static VGUIManager* manager = new VGUIManager();
    return *manager;
}

// With an empty table, GetID("Ok") stores the name at index 0 and returns 1; GetID("OK") then
// finds the same folded key and returns 1 again, and GetIDName(1) still gives "Ok".
int VGUIManager::GetID(const char* name)
{
    if (!name || !*name)
        return 0;
    IdTable& ids = Ids();
    const std::string folded = FoldCase(name);
    auto found = ids.byFolded.find(folded);
    if (found != ids.byFolded.end())
        return found->second;
    ids.names.emplace_back(name);
    const int id = static_cast<int>(ids.names.size());
    ids.byFolded.emplace(folded, id);
    return id;
}

// The pointer leads into the table's own string. Copy the text if it must outlast a later GetID,
// since a new name can make the vector grow and move its strings.
const char* VGUIManager::GetIDName(int id)
{
    const IdTable& ids = Ids();
    if (id <= 0 || id > static_cast<int>(ids.names.size()))
        return "";
    return ids.names[static_cast<std::size_t>(id - 1)].c_str();
}

bool VGUIManager::LoadResourceFile(const char* fileName)
{
    VGUIBuildContext build(*this, fileName ? fileName : "");
    pugi::xml_document document;
    if (!ParseFile(fileName, document, build))
        return false;
    const pugi::xml_node root = document.child("resources");
    if (!root)
    {
        build.Report("the root element must be <resources>");
        return false;
    }
    for (pugi::xml_node font = root.child("font"); font; font = font.next_sibling("font"))
    {
        const std::string name = font.attribute("ID").as_string();
        std::string file = font.attribute("file").as_string();
        // The default face depends on whether a file is named: without one the built-in collection
        // is used at kDefaultFaceIndex, with one the count starts at face 0.
        const int face = font.attribute("face").as_int(file.empty() ? VGUIFont::kDefaultFaceIndex : 0);
        const int size = font.attribute("size").as_int(kDefaultFontSize);
        if (name.empty() || size <= 0 || size > VGUIFont::kMaxPixelSize || face < 0)
        {
            build.Report("a <font> needs an ID, a size from 1 to " + std::to_string(VGUIFont::kMaxPixelSize) +
                         " and a face of 0 or more");
            // A bad entry is skipped and the rest are still read, but its report makes the final
            // result false.
            continue;
        }
        if (file.empty())
            file = VGUIFont::GetDefaultFontFile();
        AddFont(name, file, face, size);
    }
    // A later dialog with the same folded ID replaces the earlier entry.
    for (pugi::xml_node dialog = root.child("dialog"); dialog; dialog = dialog.next_sibling("dialog"))
        dialogResources[FoldCase(dialog.attribute("ID").as_string())] = dialog.attribute("file").as_string();
    return build.GetReportCount() == 0;
}

// Fonts are held by pointer so that their addresses survive growth of the vector; text keys and
// callers keep plain VGUIFont pointers.
VGUIFont* VGUIManager::AddFont(const std::string& name, const std::string& file, int face, int size)
{
    fonts.push_back(std::make_unique<VGUIFont>(name, file, face, size));
    return fonts.back().get();
}

void VGUIManager::CleanupResources()
{
    for (IVGUIContext* context : contexts)
        context->CloseAllDialogs();
    fonts.clear();
    dialogResources.clear();
    VisionTextureManager::DropPersistentAhead();
    // The images stay: they are the engine's for the whole process.
}

// The first font with a matching name wins. Load the resource file before the first call: a
// built-in font made here stays at the front, and so remains the default, until CleanupResources.
const VGUIFont* VGUIManager::GetFont(const char* name)
{
    if (name && *name)
    {
        const std::string folded = FoldCase(name);
        for (const auto& font : fonts)
            if (FoldCase(font->GetName()) == folded)
                return font.get();
    }
    if (fonts.empty())
        AddFont("", VGUIFont::GetDefaultFontFile(), VGUIFont::kDefaultFaceIndex, kDefaultFontSize);
    return fonts.front().get();
}

VTextureObject* VGUIManager::LoadTexture(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const std::string key = FoldCase(path);
    auto found = textures.find(key);
    if (found != textures.end())
        return found->second;
    // A failure is not remembered, so the next request for the path tries again and prints again.
    VTextureObject* texture = VisionTextureManager::LoadPersistent2DTexture(path);
    if (!texture)
    {
        std::fprintf(stderr, "GUI image '%s' cannot be loaded\n", path);
        return nullptr;
    }
    textures.emplace(key, texture);
    return texture;
}

void VGUIManager::DecodeImagesAhead(const char* fileName)
{
    std::vector<unsigned char> bytes;
    pugi::xml_document document;
    if (!fileName || !Vision::File.ReadAll(fileName, bytes) || !document.load_buffer(bytes.data(), bytes.size()))
        return;
    ImageAttributes images;
    document.traverse(images);
    for (const std::string& path : images.values)
        if (!textures.count(FoldCase(path)))
            VisionTextureManager::DecodePersistentAhead(path.c_str());
}

std::unique_ptr<VDialog> VGUIManager::CreateDialogFromFile(const char* fileName)
{
    VGUIBuildContext build(*this, fileName ? fileName : "");
    pugi::xml_document document;
    if (!ParseFile(fileName, document, build))
        return nullptr;
    return BuildDialog(document, build);
}

std::unique_ptr<VDialog> VGUIManager::CreateDialogFromBuffer(const char* fileName, const void* data, std::size_t size)
{
    VGUIBuildContext build(*this, fileName ? fileName : "");
    pugi::xml_document document;
    if (!ParseBuffer(data, size, document, build))
        return nullptr;
    return BuildDialog(document, build);
}

std::unique_ptr<VDialog> VGUIManager::BuildDialog(const pugi::xml_document& document, VGUIBuildContext& build)
{
    const pugi::xml_node root = document.child("dialog");
    if (!root)
    {
        build.Report("the root element must be <dialog>");
        return nullptr;
    }
    // The default applies only when the attribute is missing; an empty class attribute is looked
    // up as it stands.
    const char* className = root.attribute("class").as_string("VDialog");
    const VType* type = VTypeManager::FindType(className);
    // The derivation test is what makes the static_cast below valid, and the factory test must
    // precede CreateInstance.
    if (!type || !type->factory || !type->IsDerivedFrom(&V_RUNTIME_CLASS(VDialog)))
    {
        build.Report(std::string("the dialog class '") + className + "' is unknown");
        return nullptr;
    }
    std::unique_ptr<VDialog> dialog(static_cast<VDialog*>(type->CreateInstance()));
    dialog->SetFileName(build.GetFileName().c_str());
    // A report rejects the dialog even when Build returns true; the unique_ptr then deletes the
    // partly built object.
    if (!dialog->Build(root, build) || build.GetReportCount() > 0)
        return nullptr;
    return dialog;
}

void VGUIManager::SetScreenSize(int width, int height)
{
    // A size of 0 or less becomes 1, so the client rectangle is never empty or inverted.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    const VRectanglef rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    for (IVGUIContext* context : contexts)
        context->SetClientRect(rect);
}

void VGUIManager::Tick(float dt)
{
    // A tick may make or delete a context; walk a copy.
    const std::vector<IVGUIContext*> ticking = contexts;
    for (IVGUIContext* context : ticking)
        if (std::find(contexts.begin(), contexts.end(), context) != contexts.end() && context->IsActive())
            context->Tick(dt);
}

void VGUIManager::Paint(VGUIDrawList& list)
{
    // Unlike Tick, this walks the live list, so painting must not add or remove contexts.
    for (IVGUIContext* context : contexts)
        if (context->IsActive())
            context->Paint(list);
}

// Duplicates are not checked: a context added twice would tick and paint twice, until
// RemoveContext takes out both entries.
void VGUIManager::AddContext(IVGUIContext* context) { contexts.push_back(context); }

void VGUIManager::RemoveContext(IVGUIContext* context)
{
    contexts.erase(std::remove(contexts.begin(), contexts.end(), context), contexts.end());
}
