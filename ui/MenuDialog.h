// The main menu: five panels, each a slide group of the dialog (the main
// panel, the map packages, the scenario and train lists, the options and the
// credits). Panels slide in from the right and out to the left going
// forward, the other way going back, over 1 s. Choosing a map package
// mounts it and reads its lists; one that cannot be played keeps the map
// panel, with a message in it, until another is chosen. Choosing a
// scenario and a train opens the loading dialog. Every click in the options
// saves the settings.
#pragma once

#include "core/String.h"
#include "ui/CustomDialog.h"

#include <string>
#include <vector>

class VListControl;

class MenuDialog : public CustomDialog
{
    V_DECLARE_DYNCREATE(MenuDialog)

public:
    // Map-list item values: where a package was found.
    static constexpr int kBundlePackage = 0;       // the bundle's "Maps" folder
    static constexpr int kDocumentsPackage = 100;  // the user's Documents folder

    void OnDialogReady() override;
    // The navigation of the panel named by state (see the .cpp's table).
    void OnItemClicked(VMenuEventDataObject* event) override;
    // Colours the option buttons from the settings: chosen or not chosen.
    void UpdateOptionButtons();
    // Adds an item with the given value for every file (not folder) of folder
    // whose name ends in ".zip" in any case, in byte order of the names; the
    // item shows the name without ".zip". A folder that cannot be listed
    // adds nothing.
    void AddZipFilesToList(const char* folder, VListControl* list, int value);

    const String& GetState() const { return state; }
    // The native path of the package behind map-list item i; empty when
    // there is no such item.
    std::string GetPackagePath(int item) const;

private:
    // A package of the map list: its folder and its file name as found on
    // disk, so that it is mounted under its real name. Native paths are not
    // cut to a String's 255 characters.
    struct SPackage
    {
        std::string folder;    // native, ends with '/'
        std::string fileName;  // as listed, extension included
    };

    // Mounts the selected package, reads its lists and fills the two lists.
    // False when the package cannot be played: it does not mount (no zip, a
    // broken one), has no list file, or lists no scenario or no train.
    bool OpenPackage(int item);
    // Shows the message that the chosen package cannot be read in place of
    // the map list's hint (true), or the hint again (false).
    void ShowPackageMessage(bool shown);
    // Stores the chosen files and opens the loading dialog in place of this
    // one; nothing of the dialog may be touched after it.
    void StartRun(int scenario, int train);
    // The option step of every click in the panel "OPTION".
    void ApplyOption(int clickedId);
    // Slides panel from to x = outX and panel to into view, and shows to.
    void SwitchPanel(const char* from, float outX, const char* to);

    String state;             // the panel shown: "MAIN", "START-MAP", "START-TRACK", "OPTION" or "CREDITS"
    std::vector<SPackage> packages;  // by map-list item index
};
