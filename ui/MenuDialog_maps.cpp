// The menu's map packages: listing the ".zip" files of a folder, mounting
// the chosen one and reading its lists, and handing the chosen files to the
// loading dialog.
#include "ui/MenuDialog.h"

#include "core/Helpers.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/file/VFolderListing.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VWindowBase.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "gui/DialogFiles.h"
#include "gui/GUIManager.h"
#include "ui/DialogControls.h"
#include "ui/MenuSelection.h"

#include <cstring>

namespace {

const char kPackageRoot[] = "map_package";
const char kPackageSearchPath[] = ":map_package/";
// The line above the map list: the hint, or in its place the message that
// the chosen package cannot be read.
const char kPackageHint[] = "START-MAP_HINT";
const char kPackageMessage[] = "START-MAP_MESSAGE";

// The length of the name without ".zip", or -1 when it does not end so. A
// dot must come before the extension: a file named "zip" is no package.
int PackageNameLength(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    if (!dot || CompareTextNoCase(dot + 1, "zip") != 0)
        return -1;
    return static_cast<int>(dot - name);
}

// Fills a list from the reader's entries and selects the first one.
template <typename Entry>
void FillList(VListControl* list, int count, Entry entry)
{
    if (!list)
        return;
    list->Reset();
    for (int i = 0; i < count; ++i)
        list->AddItem(entry(i)->name.GetBuffer(), -1, 0);
    if (list->GetItemCount() > 0)
        list->SelectItem(0);
}

}  // namespace

void MenuDialog::AddZipFilesToList(const char* folder, VListControl* list, int value)
{
    if (!folder || !list)
        return;
    std::string base = folder;
    if (base.empty() || base.back() != '/')
        base += '/';
    std::vector<VFolderEntry> entries;
    ListNativeFolder(base, entries);  // a folder that cannot be listed adds nothing
    for (const VFolderEntry& entry : entries)
    {
        const int length = PackageNameLength(entry.name.c_str());
        // Links followed: only a regular file can hold a package, and opening
        // a FIFO or a device named so could wait or do anything.
        if (length >= 0 && entry.regularFile)
        {
            std::string shown(entry.name, 0, static_cast<std::size_t>(length));
            list->AddItem(shown.c_str(), -1, value);
            packages.push_back({base, entry.name});
        }
    }
}

std::string MenuDialog::GetPackagePath(int item) const
{
    if (item < 0 || item >= static_cast<int>(packages.size()))
        return std::string();
    return packages[item].folder + packages[item].fileName;
}

bool MenuDialog::OpenPackage(int item)
{
    std::string path = GetPackagePath(item);
    Vision::File.RemoveSearchPath(kPackageSearchPath);
    Vision::File.RemoveFileSystem(kPackageRoot);
    const bool mounted = Vision::File.AddFileSystem(kPackageRoot, path.c_str());
    Vision::File.AddSearchPath(kPackageSearchPath);
    GUIManager::Instance().SetLoadingImage(nullptr);
    CMoxMapInfoParser& lists = MapInfoParser;
    const bool listed = lists.LoadList();
    FillList(FindList(*this, "START-TRACK_SCENARIO_LIST"), lists.GetScenarioCount(),
             [&](int i) { return lists.GetScenario(i); });
    FillList(FindList(*this, "START-TRACK_TRAIN_LIST"), lists.GetTrainCount(),
             [&](int i) { return lists.GetTrain(i); });
    return mounted && listed && lists.GetScenarioCount() > 0 && lists.GetTrainCount() > 0;
}

void MenuDialog::ShowPackageMessage(bool shown)
{
    if (VWindowBase* message = FindControl(*this, kPackageMessage))
        message->SetStatus(ITEMSTATUS_VISIBLE, shown);
    if (VWindowBase* hint = FindControl(*this, kPackageHint))
        hint->SetStatus(ITEMSTATUS_VISIBLE, !shown);
}

void MenuDialog::StartRun(int scenario, int train)
{
    CMoxMapInfoParser& lists = MapInfoParser;
    if (scenario < 0 || scenario >= lists.GetScenarioCount() || train < 0 || train >= lists.GetTrainCount())
        return;
    SelectedScenarioFile = lists.GetScenario(scenario)->file;
    SelectedTrainFile = lists.GetTrain(train)->file;
    GUIManager::Instance().ShowDialog(DialogFile::kLoading, this);
}
