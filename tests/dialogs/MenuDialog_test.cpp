// The menu from the bundle's "GUI\Menu.xml": the package list of the bundle
// and of Documents, mounting the chosen package, the scenario and train
// lists, the navigation and its guards, and the options.
#include "DialogTest.h"

#include "engine/app/VisionApp_cl.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/input/VInputManager.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "ui/MenuDialog.h"
#include "ui/MenuSelection.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {

// Color() results are compared with these two tints exactly, alpha included, so a change of the
// menu's option colours has to be repeated here.
const VColorRef kChosen(170, 120, 200, 255);
const VColorRef kNotChosen(60, 60, 60, 120);

// A "routes.txt" whose one route is named after the package.
std::vector<std::pair<std::string, std::string>> RouteList(const std::string& route)
{
    // The menu lists such a route without its extension: RouteList("b") writes "b.csv" and the
    // scenario item reads "b". A package made this way holds no train list of its own.
    return {{"routes.txt", route + ".csv\n"}};
}

// The helpers work on whatever dialog is on top. Each test here writes its packages before it
// calls OpenMenu, so that they are there when the menu builds its list.
class MenuDialogTest : public DialogTest
{
protected:
    // The game started and the menu opened straight away.
    void OpenMenu(int width = 1920, int height = 1080)
    {
        // The game has to run first, because Top() supplies the parent that the menu is opened on.
        StartGame(width, height);
        GUIManager::Instance().ShowDialog("GUI\\Menu.xml", Top());
        // Menu() and State() cast the top dialog without a check of their own, so its class is
        // established here. A fatal assertion leaves only this helper, not the calling test.
        ASSERT_EQ(TopClass(), "MenuDialog");
    }
    // The cast holds only while the menu is the top dialog. Once a departure has put the loading
    // dialog there, a test has to ask TopClass() instead.
    static MenuDialog* Menu() { return static_cast<MenuDialog*>(Top()); }
    static std::string State() { return Menu()->GetState().GetBuffer(); }
    // Joins text and data of each item as "text|data", for example "Line1|100", so one comparison
    // covers names, order, count and data. A list that isn't found gives an empty vector.
    static std::vector<std::string> Items(const char* listId)
    {
        std::vector<std::string> items;
        VListControl* list = List(listId);
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            items.push_back(std::string(list->GetItem(i)->GetText()) + "|" + std::to_string(list->GetItem(i)->GetData()));
        return items;
    }
    // The map item with that text selected, then the next button.
    void OpenPackage(const char* item)
    {
        // Expects the menu to be on "START-MAP" already. The loop doesn't stop at a match, so of
        // two items with the same text the last one is opened; tests with equal names select by
        // index instead.
        VListControl* maps = List("START-MAP_LIST");
        ASSERT_NE(maps, nullptr);
        for (int i = 0; i < maps->GetItemCount(); ++i)
            if (std::string(maps->GetItem(i)->GetText()) == item)
                maps->SelectItem(i);
        ASSERT_NE(maps->GetSelectedItem(), nullptr) << item;
        Click("START-MAP_BUTTON_NEXT");
        ASSERT_EQ(State(), "START-TRACK");
    }
    // Reads where a panel is heading and not where it is, so a slide can be checked right after
    // the click without ticking frames. An unknown name fails by itself, because the 0 returned
    // would pass for a panel at rest on the screen.
    static float GroupTargetX(const char* name)
    {
        for (int i = 0; i < Menu()->GetGroupCount(); ++i)
            if (Menu()->GetGroup(i)->name.Equals(name, 1))
                return Menu()->GetGroup(i)->targetX;
        ADD_FAILURE() << name;
        return 0.0f;
    }
};

// The item's data tells the source: 0 for a bundle package, 100 for one from Documents. Only the
// last extension is cut and its case doesn't matter, so "a.b.zip" is listed as "a.b" and
// "Line1.ZIP" as "Line1".
TEST_F(MenuDialogTest, ListsTheZipFilesOfTheBundleThenOfDocumentsInByteOrder)
{
    WriteZip(BundleMaps() / "B.zip", RouteList("b"));
    WriteZip(Documents() / "a.b.zip", RouteList("ab"));
    WriteZip(Documents() / "Line1.ZIP", RouteList("line1"));
    std::ofstream(Documents() / "notes.txt") << "not a package";
    std::ofstream(Documents() / "zip") << "no extension";
    std::filesystem::create_directory(Documents() / "dir.zip");
    OpenMenu();
    // Byte order puts capitals first, 'L' (0x4C) before 'a' (0x61). An order that ignores case
    // would put "a.b" ahead of "Line1".
    const std::vector<std::string> expected = {"B|0", "Line1|100", "a.b|100"};
    EXPECT_EQ(Items("START-MAP_LIST"), expected);
    EXPECT_EQ(State(), "MAIN");
}

TEST_F(MenuDialogTest, OpeningAPackageMountsItsOwnFile)
{
    // Mounting "Line1.zip" would find nothing on a case-sensitive disk.
    WriteZip(Documents() / "Line1.ZIP", RouteList("line1"));
    OpenMenu();
    Click("MAIN_BUTTON_START");
    OpenPackage("Line1");
    const std::vector<std::string> scenarios = {"line1|0"};
    EXPECT_EQ(Items("START-TRACK_SCENARIO_LIST"), scenarios);
    // The package brings only a "routes.txt", which names no trains, so the menu offers one
    // standard train to make the route playable.
    const std::vector<std::string> trains = {"Standard train|0"};
    EXPECT_EQ(Items("START-TRACK_TRAIN_LIST"), trains);
    // Both lists come up with their first item selected, so the next button works without a tap on
    // either list.
    EXPECT_EQ(List("START-TRACK_SCENARIO_LIST")->GetSelectedItem(), List("START-TRACK_SCENARIO_LIST")->GetItem(0));
    EXPECT_EQ(List("START-TRACK_TRAIN_LIST")->GetSelectedItem(), List("START-TRACK_TRAIN_LIST")->GetItem(0));
}

// Both packages are listed under the same text, bundle first, so they are told apart by index.
// Opening the second has to take the first one's files out of reach, or its "routes.txt" could
// still be the one that is read.
TEST_F(MenuDialogTest, ADocumentsPackageReplacesABundlePackageOfTheSameName)
{
    WriteZip(BundleMaps() / "Same.zip", RouteList("from_bundle"));
    WriteZip(Documents() / "Same.zip", RouteList("from_documents"));
    OpenMenu();
    Click("MAIN_BUTTON_START");
    VListControl* maps = List("START-MAP_LIST");
    ASSERT_EQ(maps->GetItemCount(), 2);
    maps->SelectItem(0);
    Click("START-MAP_BUTTON_NEXT");
    EXPECT_EQ(Items("START-TRACK_SCENARIO_LIST"), std::vector<std::string>{"from_bundle|0"});
    Click("START-TRACK_BUTTON_PREV");
    maps->SelectItem(1);
    Click("START-MAP_BUTTON_NEXT");
    EXPECT_EQ(Items("START-TRACK_SCENARIO_LIST"), std::vector<std::string>{"from_documents|0"});
    // The item text alone could come from a list read earlier. Reading "routes.txt" by its bare
    // name shows which package the file system itself now serves.
    std::vector<unsigned char> routes;
    ASSERT_TRUE(Vision::File.ReadAll("routes.txt", routes));
    EXPECT_EQ(std::string(routes.begin(), routes.end()), "from_documents.csv\n");
}

TEST_F(MenuDialogTest, NavigationNeedsASelection)
{
    // The package has one scenario and one train, so it can be played as it is; what keeps a panel
    // in place below is the cleared selection alone.
    WriteZip(Documents() / "Pack.zip",
             {{"scenarios.txt", "#List { #Scenario { Name = Only; File = only.txt; } #Train { Name = T; File = t.txt; } }"}});
    OpenMenu();
    Click("MAIN_BUTTON_START");
    ASSERT_EQ(State(), "START-MAP");
    // Index -1 leaves nothing selected, whatever the menu had chosen by itself.
    List("START-MAP_LIST")->SelectItem(-1);
    Click("START-MAP_BUTTON_NEXT");
    EXPECT_EQ(State(), "START-MAP");
    OpenPackage("Pack");
    EXPECT_EQ(Items("START-TRACK_SCENARIO_LIST"), std::vector<std::string>{"Only|0"});
    // The scenario keeps its selection here, so the missing train alone has to stop the departure.
    List("START-TRACK_TRAIN_LIST")->SelectItem(-1);
    Click("START-TRACK_BUTTON_NEXT");
    // A departure would put another dialog on top, which State() would then cast wrongly, so the
    // class is looked at first.
    EXPECT_EQ(TopClass(), "MenuDialog");
    EXPECT_EQ(State(), "START-TRACK");
}

// A link counts as what it leads to: "Link.zip" ends at a regular file and is listed, while the
// links to a folder, a device and a missing target are not.
TEST_F(MenuDialogTest, OnlyRegularFilesAreListed)
{
    WriteZip(Documents() / "Good.zip", RouteList("good"));
    std::filesystem::create_directory(Documents() / "Folder");
    std::filesystem::create_symlink(Documents() / "Good.zip", Documents() / "Link.zip");
    std::filesystem::create_symlink(Documents() / "Folder", Documents() / "FolderLink.zip");
    std::filesystem::create_symlink("/dev/zero", Documents() / "Device.zip");
    std::filesystem::create_symlink(Documents() / "Missing", Documents() / "Broken.zip");
    // Opening a pipe for reading blocks until a writer comes, so a listing that opened each file
    // to judge it would hang here. The file's type has to be asked for first.
    ASSERT_EQ(mkfifo((Documents() / "Pipe.zip").c_str(), 0600), 0);
    OpenMenu();
    const std::vector<std::string> expected = {"Good|100", "Link|100"};
    EXPECT_EQ(Items("START-MAP_LIST"), expected);
}

// The bytes of a file.
std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode and stream buffer iterators keep each byte, whitespace and zeros included, which
    // the damaged copies below rely on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The unnamed stream is closed at the end of the statement, so the bytes are on disk before the
// menu opens.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each broken package fails at a different stage: as an archive, while its list is read, or
// because the list gives nothing to play. The player sees the same result each time, the map panel
// with the message in place of the hint.
TEST_F(MenuDialogTest, APackageThatCannotBePlayedKeepsTheMapPanelWithAMessage)
{
    WriteZip(Documents() / "Good.zip", RouteList("good"));
    const std::string good = ReadBytes(Documents() / "Good.zip");
    // A zip keeps its directory at the end, so the first half of the file has lost it.
    WriteBytes(Documents() / "Cut.zip", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    // A local header has 30 fixed bytes and "routes.txt" adds 10, so without an extra field the
    // data starts at offset 40 and this changes its second byte. The directory at the end stays
    // whole, so the damage lies in the data only.
    corrupt[30 + std::strlen("routes.txt") + 1] ^= 0x55;  // inside the list's compressed bytes
    WriteBytes(Documents() / "Corrupt.zip", corrupt);
    // Four signature bytes and 18 zeros make the 22 bytes of a zip's end record with all counts at
    // zero: a well-formed archive, in contrast to the empty file and the plain text below.
    WriteBytes(Documents() / "Empty.zip", std::string("PK\5\6") + std::string(18, '\0'));  // no entries
    WriteBytes(Documents() / "Nothing.zip", "");
    WriteBytes(Documents() / "Text.zip", "no zip at all");
    WriteZip(Documents() / "NoList.zip", {{"readme.txt", "no list"}});
    // A list larger than any reader takes (16 MiB), a few kilobytes packed.
    WriteZip(Documents() / "Bomb.zip", {{"routes.txt", std::string((16u << 20) + 1, '\n')}});
    // The standard train is offered for a "routes.txt" only; a "scenarios.txt" that names no train
    // is refused.
    WriteZip(Documents() / "NoTrain.zip", {{"scenarios.txt", "#List { #Scenario { Name = Only; File = only.txt; } }"}});
    // The list can be read, but its one line is a comment, so no scenario comes out of it.
    WriteZip(Documents() / "NoScenario.zip", {{"routes.txt", "@ nothing but a comment\n"}});
    OpenMenu();
    Click("MAIN_BUTTON_START");
    EXPECT_FALSE(Control("START-MAP_MESSAGE")->IsVisible());
    EXPECT_TRUE(Control("START-MAP_HINT")->IsVisible());
    VListControl* maps = List("START-MAP_LIST");
    for (const char* name : {"Cut", "Corrupt", "Empty", "Nothing", "Text", "NoList", "Bomb", "NoTrain", "NoScenario"})
    {
        SCOPED_TRACE(name);
        for (int i = 0; i < maps->GetItemCount(); ++i)
            if (std::string(maps->GetItem(i)->GetText()) == name)
                maps->SelectItem(i);
        // When no item matches, the loop above leaves the earlier selection in place. This check
        // stops a package missing from the list from passing on its predecessor's failure.
        ASSERT_STREQ(maps->GetSelectedItem()->GetText(), name);
        Click("START-MAP_BUTTON_NEXT");
        EXPECT_EQ(State(), "START-MAP");
        EXPECT_TRUE(Control("START-MAP_MESSAGE")->IsVisible());
        EXPECT_FALSE(Control("START-MAP_HINT")->IsVisible());
        Click("START-MAP_LIST");  // another choice: the hint comes back
        EXPECT_FALSE(Control("START-MAP_MESSAGE")->IsVisible());
        EXPECT_TRUE(Control("START-MAP_HINT")->IsVisible());
    }
    // Leaving the panel takes the message along too.
    Click("START-MAP_BUTTON_NEXT");
    EXPECT_TRUE(Control("START-MAP_MESSAGE")->IsVisible());
    // OpenPackage asserts the change to "START-TRACK" itself, so this also shows that the refusals
    // before it don't block a good package.
    OpenPackage("Good");
    EXPECT_FALSE(Control("START-MAP_MESSAGE")->IsVisible());
    EXPECT_EQ(Items("START-TRACK_SCENARIO_LIST"), std::vector<std::string>{"good|0"});
}

// The main panel leaves to the left (-width) and the others to the right (+width), so going back
// retraces the way in.
TEST_F(MenuDialogTest, PanelsSlideOutAndInByTheScreenWidth)
{
    OpenMenu();
    const float width = GUIManager::Instance().GetScreenWidth();
    struct SStep
    {
        const char* click;
        const char* state;  // after the click
        const char* left;   // the panel that left
        float leftX;        // its target
    };
    // The steps share one dialog and each starts in the state the step before it left, so their
    // order matters. The last one repeats a click with the same expected targets to show that a
    // panel no longer current ignores its button.
    const SStep steps[] = {
        {"MAIN_BUTTON_START", "START-MAP", "MAIN", -width},
        {"START-MAP_BUTTON_PREV", "MAIN", "START-MAP", width},
        {"MAIN_BUTTON_CREDITS", "CREDITS", "MAIN", -width},
        {"CREDITS_BUTTON_CONFIRM", "MAIN", "CREDITS", width},
        {"MAIN_BUTTON_OPTION", "OPTION", "MAIN", -width},
        {"OPTION_BUTTON_CONFIRM", "MAIN", "OPTION", width},
        {"OPTION_BUTTON_CONFIRM", "MAIN", "OPTION", width},  // not in "OPTION" any more: nothing
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.click);
        Click(step.click);
        EXPECT_EQ(State(), step.state);
        EXPECT_FLOAT_EQ(GroupTargetX(step.left), step.leftX);
        // A state is named like its panel, so the state also serves as the name of the group that
        // has to rest at 0.
        EXPECT_FLOAT_EQ(GroupTargetX(step.state), 0.0f);
    }
}

TEST_F(MenuDialogTest, ExitAsksTheApplicationToQuit)
{
    OpenMenu();
    Click("MAIN_BUTTON_START");
    // Click reaches the button although its panel has slid away, so the menu has to check its
    // state before it passes the request on.
    Click("MAIN_BUTTON_EXIT");  // only from the main panel
    EXPECT_FALSE(Vision::GetApplication()->WantsToQuit());
    Click("START-MAP_BUTTON_PREV");
    Click("MAIN_BUTTON_EXIT");
    EXPECT_TRUE(Vision::GetApplication()->WantsToQuit());
    // Takes the request back so that it doesn't stay set in the application for whatever runs
    // next.
    Vision::GetApplication()->ClearQuit();
}

TEST_F(MenuDialogTest, OptionButtonsShowTheSettings)
{
    // The buttons' names are not the stored distances: 300 belongs to the button named 200, 450 to
    // 400 and 600 to 600.
    struct SCase
    {
        float visibility;
        const char* chosen;  // the one visibility button coloured as chosen
    };
    const SCase cases[] = {{450.0f, "OPTION_BUTTON_VISIBILITY_400"},
                           {300.0f, "OPTION_BUTTON_VISIBILITY_200"},
                           {600.0f, "OPTION_BUTTON_VISIBILITY_600"}};
    const char* const visibilityButtons[] = {"OPTION_BUTTON_VISIBILITY_200", "OPTION_BUTTON_VISIBILITY_400",
                                             "OPTION_BUTTON_VISIBILITY_600"};
    // OpenMenu isn't used, because the settings have to be in place before the menu opens and
    // colours its buttons.
    StartGame();
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.visibility);
        GameController::Instance().GetSettings()->visibility = row.visibility;
        // Language 2 goes with the German button, and a gyro view of 0 with the one that disables
        // it.
        GameController::Instance().GetSettings()->language = 2;
        GameController::Instance().GetSettings()->gyroView = 0;
        // Each row opens a further menu on top of the last one, so the colours read below come
        // from a dialog built with this row's settings.
        GUIManager::Instance().ShowDialog("GUI\\Menu.xml", Top());
        for (const char* button : visibilityButtons)
            EXPECT_EQ(Color(button), std::string(button) == row.chosen ? kChosen : kNotChosen) << button;
        EXPECT_EQ(Color("OPTION_BUTTON_LANGUAGE_GER"), kChosen);
        EXPECT_EQ(Color("OPTION_BUTTON_LANGUAGE_ENG"), kNotChosen);
        EXPECT_EQ(Color("OPTION_BUTTON_GYROVIEW_DISABLE"), kChosen);
        EXPECT_EQ(Color("OPTION_BUTTON_GYROVIEW_ENABLE"), kNotChosen);
    }
}

// The file is deleted before the clicks whose saving is in question, so its return proves the
// write even where no value has changed.
TEST_F(MenuDialogTest, EveryOptionClickSavesAndOnlyANewLanguageRelocalises)
{
    OpenMenu();
    Click("MAIN_BUTTON_OPTION");
    ASSERT_EQ(State(), "OPTION");
    // The same visibility again still writes the file.
    std::filesystem::remove(SettingsFile());
    Click("OPTION_BUTTON_VISIBILITY_400");
    EXPECT_EQ(SettingsBytes().size(), 12u);
    // The current language again leaves a changed caption alone ...
    Control("MAIN_BUTTON_START")->SetText("changed");
    // The caption set by hand is a marker: putting the language's texts on the panels again would
    // overwrite it.
    Click("OPTION_BUTTON_LANGUAGE_ENG");
    EXPECT_STREQ(Control("MAIN_BUTTON_START")->GetText(), "changed");
    // ... another one puts that language's texts on every panel.
    Click("OPTION_BUTTON_LANGUAGE_GER");
    EXPECT_STREQ(Control("MAIN_BUTTON_START")->GetText(), "Starten");
    EXPECT_STREQ(Control("OPTION_BUTTON_CONFIRM")->GetText(), "Fertig");
    EXPECT_EQ(Color("OPTION_BUTTON_LANGUAGE_GER"), kChosen);
    Click("OPTION_BUTTON_GYROVIEW_DISABLE");
    Click("OPTION_BUTTON_VISIBILITY_600");
    // Three little-endian fields of four bytes: language 2, gyro view 0, and the visibility as a
    // float, where 00 00 16 44 is 0x44160000, or 600.0.
    const std::vector<unsigned char> expected = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                 0x00, 0x00, 0x16, 0x44};
    EXPECT_EQ(SettingsBytes(), expected);
    // The confirm button slides back and saves too.
    std::filesystem::remove(SettingsFile());
    Click("OPTION_BUTTON_CONFIRM");
    EXPECT_EQ(State(), "MAIN");
    // The file was gone, so these bytes can only come from the confirm button; it has to store the
    // same settings unchanged.
    EXPECT_EQ(SettingsBytes(), expected);
}

// The second scenario is picked because the first is selected anyway and would not show that the
// choice counts. The train stays at its preselected item, which is stored all the same.
TEST_F(MenuDialogTest, DepartStoresTheChosenFilesAndOpensTheLoadingDialog)
{
    WriteZip(Documents() / "Pack.zip",
             {{"scenarios.txt", "#List { #Scenario { Name = One; File = one.txt; } #Scenario { Name = Two; File = two.txt; }"
                                " #Train { Name = T; File = t.txt; } }"}});
    OpenMenu();
    Click("MAIN_BUTTON_START");
    OpenPackage("Pack");
    List("START-TRACK_SCENARIO_LIST")->SelectItem(1);
    Click("START-TRACK_BUTTON_NEXT");
    EXPECT_EQ(TopClass(), "LoadingDialog");
    // The names are stored as the list gives them. The package holds neither "two.txt" nor
    // "t.txt", so opening the loading dialog doesn't depend on them.
    EXPECT_STREQ(SelectedScenarioFile.GetBuffer(), "two.txt");
    EXPECT_STREQ(SelectedTrainFile.GetBuffer(), "t.txt");
}


// Route names of real packages are paths, far wider than the scenario list.
// Each name takes as many lines as it needs, broken after its separators;
// each row holds its lines, rows and texts never overlap, the first row
// starts at the list's top, the list scrolls down to the last row's bottom,
// and a tap on an item's last line selects that item.
TEST_F(MenuDialogTest, LongRouteNamesGetRowsOfTheirOwnLines)
{
    std::string routes;
    // Only the number differs, from 310 to 320, so the eleven names are distinct but equally long.
    for (int i = 0; i < 11; ++i)
        routes += "Example_Line_South\\Day\\3" + std::to_string(10 + i) + "_Spring_2005_1128_Rain_Overcast_NO_3D_RAIN.csv\n";
    WriteZip(Documents() / "Long.zip", {{"routes.txt", routes}});
    // The widths follow as 1920 and 1280, both at 16:9.
    for (int height : {1080, 720})
    {
        SCOPED_TRACE(height);
        OpenMenu(height * 16 / 9, height);
        Click("MAIN_BUTTON_START");
        OpenPackage("Long");
        // The rectangles below are in screen coordinates and would still be moving while the panel
        // slides.
        TickFor(1.5f, 1.0f / 60);  // the panel slides in
        VListControl* list = List("START-TRACK_SCENARIO_LIST");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 11);
        const VRectanglef box = list->GetBoundingBox();
        for (int i = 0; i < list->GetItemCount(); ++i)
        {
            const std::string name = list->GetItem(i)->GetText();
            SCOPED_TRACE(name);
            const VGUITextLayout& layout = list->GetItem(i)->GetTextStates().GetLayout(VWS_NORMAL, box.GetSizeX());
            // With a single line the checks on line breaks and row heights would pass without
            // testing anything.
            ASSERT_GE(layout.lines.size(), 2u);
            std::string joined;
            for (std::size_t l = 0; l < layout.lines.size(); ++l)
            {
                const std::string line(layout.GetLine(l));
                EXPECT_LE(layout.lines[l].width, box.GetSizeX()) << line;
                // The last line ends where the name ends, so only the lines before it have to stop
                // at a separator.
                if (l + 1 < layout.lines.size())
                {
                    EXPECT_TRUE(line.back() == '_' || line.back() == '\\') << line;
                }
                joined += line;
            }
            // The lines put together give the name again, so wrapping neither drops nor adds a
            // character.
            EXPECT_EQ(joined, name);
        }
        // The top, a place in between, and a value far past the end, which the list has to limit
        // to its last position.
        for (float scroll : {0.0f, 250.0f, 1e6f})
        {
            SCOPED_TRACE(scroll);
            list->SetScrollPosition(scroll);
            const std::vector<VListItemRects> rects = list->GetVisibleItemRects();
            ASSERT_GE(rects.size(), 2u);
            if (scroll == 0.0f)
            {
                EXPECT_EQ(rects.front().index, 0);
                EXPECT_GE(rects.front().text.top, box.top);
            }
            if (scroll > 1e5f)
            {
                EXPECT_EQ(rects.back().index, 10);
                EXPECT_NEAR(rects.back().row.bottom, box.bottom, 1e-2f);
            }
            for (std::size_t a = 0; a < rects.size(); ++a)
            {
                const VListItemRects& r = rects[a];
                EXPECT_GE(r.text.left, r.row.left);
                EXPECT_LE(r.text.right, r.row.right);
                EXPECT_GE(r.text.top, r.row.top);
                EXPECT_LE(r.text.bottom, r.row.bottom);
                // Each row is compared with all rows after it, not just its neighbour. The small
                // allowance is for float rounding where one row ends and the next begins.
                for (std::size_t b = a + 1; b < rects.size(); ++b)
                {
                    EXPECT_LE(r.row.bottom, rects[b].row.top + 1e-3f);
                    EXPECT_TRUE(r.text.Intersect(rects[b].text).IsEmpty()) << r.index << " and " << rects[b].index;
                }
            }
        }
        list->SetScrollPosition(0);
        // At scroll 0 the first rectangle belongs to item 0, so the second is item 1. The tap goes
        // 5 px above its text's lower edge, onto the last line, where a hit test that counts on
        // rows of one line would pick a later item.
        const VListItemRects second = list->GetVisibleItemRects()[1];
        IVMultiTouchInput& touch = VInputManager::GetMultiTouch();
        touch.Press(0, second.text.left + 10, second.text.bottom - 5);
        // A frame has to run between press and release, and another after it, for the list to see
        // the touch go down and come up.
        Tick(1.0f / 60);
        touch.Release(0);
        Tick(1.0f / 60);
        ASSERT_NE(list->GetSelectedItem(), nullptr);
        EXPECT_EQ(list->GetSelectedItem()->GetIndex(), 1);
        // Clears the dialogs so that the next height starts with its own menu.
        GUIManager::Instance().GetContext()->CloseAllDialogs();
    }
}

}  // namespace
