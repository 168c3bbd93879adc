// The engine's GUI manager: the case-insensitive table of control ID names,
// the fonts and dialog resources named by a resource file, the images of GUI
// files (loaded once, kept for the process), the list of contexts with their
// frames (the contexts are their creators'), the screen size and the screen
// the GUI files are authored for. One global instance; main thread only.
#pragma once

#include "engine/gui/VRectanglef.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi
{
class xml_document;
}

class IVGUIContext;
class VDialog;
class VGUIBuildContext;
class VGUIDrawList;
class VGUIFont;
class VTextureObject;

class VGUIManager
{
public:
    static VGUIManager& GlobalManager();

    // The integer ID of an ID name, compared ignoring ASCII case; a new name
    // is appended and gets the next ID (1, 2, ...). 0 for null or "".
    static int GetID(const char* name);
    // The name an ID was made from (as first given), or "" for 0 or an
    // unknown ID.
    static const char* GetIDName(int id);

    // Reads a resource file (found through the file search paths): its fonts
    // (the first is the default one) and its dialog resources. False, with a
    // line on standard error, when it is missing or malformed; what was read
    // before stays.
    bool LoadResourceFile(const char* fileName);
    // Closes every context's dialogs (they point at the fonts), then drops
    // the fonts and the dialog resources. The contexts stay: they are their
    // creators'. The IDs and the images (the engine's for the whole process)
    // stay too.
    void CleanupResources();

    // The font of a resource ID name, or the default font for null, "" or an
    // unknown name; null only when no font exists at all (a built-in default
    // on the system's Noto Sans CJK is made on first need).
    const VGUIFont* GetFont(const char* name);
    // The image of a GUI file path (found through the search paths), loaded
    // once and kept; null, with a line on standard error, when it cannot be
    // loaded.
    VTextureObject* LoadTexture(const char* path);
    // Starts decoding the images a GUI file names (its "...image" attributes)
    // on the worker pool, for LoadTexture to take when the file is built;
    // work that needs no window, done while one opens. Silent: a missing or
    // broken file is reported when it is built.
    void DecodeImagesAhead(const char* fileName);

    // Builds a dialog from a GUI file without opening it (ShowDialog opens
    // it); null, with a line on standard error, on failure.
    std::unique_ptr<VDialog> CreateDialogFromFile(const char* fileName);
    // The same from the bytes of a GUI file held in memory; fileName names
    // the dialog and its reports, and its images are still found through
    // the search paths. Null, with a line on standard error, on failure
    // (also for null data).
    std::unique_ptr<VDialog> CreateDialogFromBuffer(const char* fileName, const void* data, std::size_t size);

    // The client rectangle of every context: (0, 0) to (width, height) px.
    // The open dialogs are laid out again for the new size.
    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }

    // One frame of every active context, dt in seconds.
    void Tick(float dt);
    // The frame's GUI: every active context, in creation order.
    void Paint(VGUIDrawList& list);

    // Contexts register on construction and leave on destruction; the
    // manager never deletes one.
    void AddContext(IVGUIContext* context);
    void RemoveContext(IVGUIContext* context);

    // The screen the GUI files are authored for, px: their rectangles and
    // font sizes are of this screen, and dialogs fill it when they name no
    // size. The application's window opens at this size unless told otherwise.
    static constexpr int kAuthoredWidth = 1920;
    static constexpr int kAuthoredHeight = 1080;

private:
    VGUIManager();
    ~VGUIManager();
    // The dialog of a parsed GUI file; null, reported, on failure.
    std::unique_ptr<VDialog> BuildDialog(const pugi::xml_document& document, VGUIBuildContext& build);
    VGUIFont* AddFont(const std::string& name, const std::string& file, int face, int size);

    std::vector<IVGUIContext*> contexts;                     // in creation order; not owned
    std::vector<std::unique_ptr<VGUIFont>> fonts;            // the first is the default
    std::map<std::string, VTextureObject*> textures;         // by folded path; persistent
    std::map<std::string, std::string> dialogResources;      // folded ID name -> file
    int screenWidth = kAuthoredWidth;                        // px
    int screenHeight = kAuthoredHeight;                      // px
};
