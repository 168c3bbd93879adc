// The bundle's dialog files themselves: the class of each dialog, every
// control the dialogs look up with its class, a text in each of the three
// languages for every button and label they localise, every text fitting
// its control (the in-game fields at their widest values), and the in-game
// state fields clear of each other.
#include "DialogTest.h"

#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// One row per dialog file. A control that a dialog newly looks up needs an entry here, since the
// class check covers only the controls listed in the row.
struct SDialogFile
{
    const char* file;
    const char* dialogClass;
    std::vector<std::pair<const char*, const char*>> controls;  // ID, class
};

const SDialogFile kFiles[] = {
    {"GUI\\Launch.xml",
     "LaunchDialog",
     {{"LOGO_ANARCHY", "VImageControl"},
      {"LOGO_CORVANE", "VImageControl"},
      {"LANGUAGE_BUTTON_ENG", "VPushButton"},
      {"LANGUAGE_BUTTON_KOR", "VPushButton"},
      {"LANGUAGE_BUTTON_GER", "VPushButton"}}},
    {"GUI\\Menu.xml",
     "MenuDialog",
     {{"MAIN_BUTTON_START", "VPushButton"},
      {"MAIN_BUTTON_OPTION", "VPushButton"},
      {"MAIN_BUTTON_CREDITS", "VPushButton"},
      {"MAIN_BUTTON_EXIT", "VPushButton"},
      {"START-MAP_LIST", "CustomListCtrl"},
      {"START-MAP_HINT", "VTextLabel"},
      {"START-MAP_MESSAGE", "VTextLabel"},
      {"START-MAP_BUTTON_NEXT", "VPushButton"},
      {"START-MAP_BUTTON_PREV", "VPushButton"},
      {"START-TRACK_SCENARIO_LIST", "CustomListCtrl"},
      {"START-TRACK_TRAIN_LIST", "CustomListCtrl"},
      {"START-TRACK_BUTTON_NEXT", "VPushButton"},
      {"START-TRACK_BUTTON_PREV", "VPushButton"},
      {"OPTION_BUTTON_CONFIRM", "VPushButton"},
      {"OPTION_BUTTON_LANGUAGE_ENG", "VPushButton"},
      {"OPTION_BUTTON_LANGUAGE_KOR", "VPushButton"},
      {"OPTION_BUTTON_LANGUAGE_GER", "VPushButton"},
      {"OPTION_BUTTON_VISIBILITY_200", "VPushButton"},
      {"OPTION_BUTTON_VISIBILITY_400", "VPushButton"},
      {"OPTION_BUTTON_VISIBILITY_600", "VPushButton"},
      {"OPTION_BUTTON_GYROVIEW_ENABLE", "VPushButton"},
      {"OPTION_BUTTON_GYROVIEW_DISABLE", "VPushButton"},
      {"CREDITS_BUTTON_CONFIRM", "VPushButton"}}},
    {"GUI\\Loading.xml", "LoadingDialog", {{"LOADING_IMAGE", "VImageControl"}}},
};

// The keys of one language's table.
std::set<std::string> Keys(int language)
{
    // A set folds repeated keys into one, so count() on it answers only 0 or 1, however often the
    // table has the key.
    std::set<std::string> keys;
    for (int i = 0; i < GUIManager::Instance().GetTextCount(language); ++i)
        keys.insert(GUIManager::Instance().GetTextEntry(language, i)->key.GetBuffer());
    return keys;
}

class DialogFilesTest : public DialogTest
{
};

TEST_F(DialogFilesTest, EveryLookedUpControlIsThereWithItsClass)
{
    StartGame();
    for (const SDialogFile& file : kFiles)
    {
        SCOPED_TRACE(file.file);
        GUIManager::Instance().ShowDialog(file.file, Top());
        // Stops the test on the wrong class, since the lookups below would search that dialog and
        // report its controls as missing.
        ASSERT_EQ(TopClass(), file.dialogClass);
        for (const auto& [id, className] : file.controls)
        {
            // Control() has already recorded a failure when it returns null, so the loop just goes
            // on and one run reports all missing controls.
            VWindowBase* control = Control(id);
            if (control)
            {
                // The names must be equal, so a control of a derived class with its own name fails
                // too.
                EXPECT_STREQ(control->GetClassType()->className, className) << id;
            }
        }
    }
}

TEST_F(DialogFilesTest, EveryButtonAndLabelHasATextInAllThreeLanguages)
{
    StartGame();
    // Indexed by language number. The loops below run to kLanguageCount, so the array needs one
    // set for each language up to that count.
    const std::set<std::string> keys[] = {Keys(0), Keys(1), Keys(2)};
    for (const SDialogFile& file : kFiles)
    {
        SCOPED_TRACE(file.file);
        GUIManager::Instance().ShowDialog(file.file, Top());
        ASSERT_NE(Top(), nullptr);
        for (const auto& control : Top()->Items())
        {
            const VType* type = control->GetClassType();
            // Type objects are compared by address, which passes the two exact classes only: a
            // control of a derived class is skipped, as are images and lists.
            if (type != &V_RUNTIME_CLASS(VPushButton) && type != &V_RUNTIME_CLASS(VTextLabel))
                continue;
            // The text tables use the control's ID name as key, so the numeric ID is turned back
            // into its name first.
            const std::string id = VGUIManager::GetIDName(control->GetID());
            for (int language = 0; language < GUIManager::kLanguageCount; ++language)
                EXPECT_EQ(keys[language].count(id), 1u) << id << " in language " << language;
        }
    }
    // The walk above asks only for the IDs of buttons and labels, so this key gets a check of its
    // own. The lookup is exact, letter for letter.
    for (int language = 0; language < GUIManager::kLanguageCount; ++language)
        EXPECT_EQ(keys[language].count("START-TRACK_TRAIN_DEFALUT"), 1u) << language;
}

// The caption of an exact button or label, or null for other controls.
const VTextState* Caption(VWindowBase& control)
{
    // The exact type test is what makes the static_cast valid. The result points into the
    // control's own states, so it must not be used once the control is gone.
    if (control.GetClassType() == &V_RUNTIME_CLASS(VPushButton))
        return &static_cast<VPushButton&>(control).GetTextStates().GetState(VWS_NORMAL);
    if (control.GetClassType() == &V_RUNTIME_CLASS(VTextLabel))
        return &static_cast<VTextLabel&>(control).GetTextStates().GetState(VWS_NORMAL);
    return nullptr;
}

// The texts the in-game display writes into its fields at their widest:
// speeds and limits to 300 km/h, distances in metres (and, short of the
// mark or past it, the negative forms), scores to four digits either way,
// times to the last second of a hundred hours, the notch labels to two
// digits; a station name of two words with its arrival or departure. A key
// in braces stands for its text in the language shown.
struct SWidestTexts
{
    const char* id;
    std::vector<std::string> texts;
};

const SWidestTexts kWidestTexts[] = {
    {"GAME_STATE_STATION", {"Westhaven Central  {GAME_STATE_ARRIVE}", "Westhaven Central  {GAME_STATE_DEPART}"}},
    {"GAME_STATE_CURRENTSPEED", {"300.0", "288.8"}},
    {"GAME_STATE_LIMITSPEED", {"300.0", "144.0"}},
    {"GAME_STATE_DISTANCE", {"99999 m", "-9999 m", "-500 cm", "500 cm"}},
    {"GAME_STATE_SCORE", {"-9999", "9999"}},
    {"GAME_STATE_TARGETTIME", {"99:59:59", "00:00:00"}},
    {"GAME_STATE_CURRENTTIME", {"99:59:59", "00:00:00"}},
    {"COMPLETE_SCORE", {"-9999"}},
    {"GAME_NOTCH-POWER_TEXT", {"P12"}},
    {"GAME_NOTCH-BRAKE_TEXT", {"B12", "EB"}},
    {"GAME_MESSAGE_TEXT",
     {"{GAME_MESSAGE_DOOR_RUN}", "{GAME_MESSAGE_DOOR_PLACE}", "{GAME_MESSAGE_DOOR_DIRECT}",
      "{GAME_MESSAGE_STATION_PASS}", "{GAME_MESSAGE_LIMIT_OVER}", "{GAME_MESSAGE_BRAKE_EMERGENCY}",
      "{GAME_MESSAGE_LIMIT_PASS}", "{GAME_MESSAGE_STATION_START}", "{GAME_MESSAGE_LIMIT_NOTICE}",
      "-500 cm  -9999 {GAME_STATE_SECOND},  {GAME_MESSAGE_STATION_STOP}"}},
};

// The text with every "{KEY}" replaced by the key's text in the current language.
std::string WithTexts(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos)
        {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const char* found = GUIManager::Instance().GetText(text.substr(open + 1, close - open - 1).c_str());
        EXPECT_NE(found, nullptr) << text;
        out += found ? found : "";
        at = close + 1;
    }
    return out;
}

// What a control shows: its widest texts when the display writes into it,
// else its caption.
std::vector<std::string> TextsOf(const VWindowBase& control, const VTextState& caption)
{
    const std::string id = VGUIManager::GetIDName(control.GetID());
    for (const SWidestTexts& widest : kWidestTexts)
        if (id == widest.id)
        {
            std::vector<std::string> texts;
            for (const std::string& text : widest.texts)
                texts.push_back(WithTexts(text));
            return texts;
        }
    return {caption.text};
}

// The raster of one text as the control's normal state draws it; false
// without a font.
bool Raster(const VTextState& caption, const std::string& text, VGUITextImage& image)
{
    VGUITextKey key;
    key.text = text;
    key.font = caption.font ? caption.font : VGUIManager::GlobalManager().GetFont(nullptr);
    if (!key.font)
        return false;
    key.pixelSize = key.font->ScaledPixelSize(caption.fontScaling);
    key.font->Rasterize(key, image);
    return true;
}

// How far the caption's outline reaches beyond its raster, px.
int OutlineOf(const VTextState& caption)
{
    if (caption.outline.a == 0)
        return 0;
    const VGUIFont* font = caption.font ? caption.font : VGUIManager::GlobalManager().GetFont(nullptr);
    return VTextStateSet::OutlineWidth(font->ScaledPixelSize(caption.fontScaling));
}

TEST_F(DialogFilesTest, EveryCaptionFitsItsControlInEveryLanguageAt720And1080)
{
    StartGame();
    for (int height : {720, 1080})
    {
        VGUIManager::GlobalManager().SetScreenSize(height * 16 / 9, height);
        for (int language = 0; language < GUIManager::kLanguageCount; ++language)
        {
            GameController::Instance().GetSettings()->language = language;
            for (const char* file : {"GUI\\Launch.xml", "GUI\\Menu.xml", "GUI\\Game.xml"})
            {
                GUIManager::Instance().ShowDialog(file, Top());
                ASSERT_NE(Top(), nullptr);
                for (const auto& control : Top()->Items())
                {
                    const VTextState* caption = Caption(*control);
                    if (!caption)
                        continue;
                    for (const std::string& text : TextsOf(*control, *caption))
                    {
                        VGUITextImage image;
                        ASSERT_TRUE(Raster(*caption, text, image));
                        SCOPED_TRACE(std::string(VGUIManager::GetIDName(control->GetID())) + " in language " +
                                     std::to_string(language) + " at " + std::to_string(height) + ": " + text);
                        const int outline = image.HasPixels() ? 2 * OutlineOf(*caption) : 0;
                        EXPECT_LE(image.width + outline, control->GetSize().x);
                        EXPECT_LE(image.height + outline, control->GetSize().y);
                    }
                }
            }
        }
    }
}

// Where the inked pixels of a text land: its raster placed in the control
// as it is drawn (aligned, whole pixels), cut to the pixels with coverage.
VRectanglef InkOf(const VWindowBase& control, const VTextState& caption, const VGUITextImage& image)
{
    int left = image.width, top = image.height, right = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    const VRectanglef box = control.GetBoundingBox();
    const auto aligned = [](float start, float span, float length, VTextAlign align) {
        return align == VTA_CENTER ? start + (span - length) * 0.5f
                                   : align == VTA_RIGHT ? start + span - length : start;
    };
    const float x = std::round(aligned(box.left, box.GetSizeX(), static_cast<float>(image.width), caption.alignX));
    const float y = std::round(aligned(box.top, box.GetSizeY(), static_cast<float>(image.height), caption.alignY));
    const float reach = static_cast<float>(OutlineOf(caption));
    return VRectanglef(x + left - reach, y + top - reach, x + right + reach, y + bottom + reach);
}

// The bottom panel at its widest: every caption, number and unit inks apart
// from every other by a clear gap, inside the panel's background.
TEST_F(DialogFilesTest, TheInGameStateFieldsKeepApartAtTheirWidestInEveryLanguageAt720And1080)
{
    StartGame();
    for (int height : {720, 1080})
    {
        VGUIManager::GlobalManager().SetScreenSize(height * 16 / 9, height);
        const float gap = 4.0f * height / 1080.0f;  // px between two inks
        for (int language = 0; language < GUIManager::kLanguageCount; ++language)
        {
            GameController::Instance().GetSettings()->language = language;
            GUIManager::Instance().ShowDialog("GUI\\Game.xml", Top());
            ASSERT_NE(Top(), nullptr);
            TickFor(1.5f, 1.0f / 60.0f);  // the panel slid in
            const VRectanglef panel = Control("GAME_STATE_BACKGROUND")->GetBoundingBox();
            std::vector<std::pair<std::string, VRectanglef>> inks;
            for (const auto& control : Top()->Items())
            {
                const std::string id = VGUIManager::GetIDName(control->GetID());
                const VTextState* caption = Caption(*control);
                if (!caption || id.rfind("GAME_STATE", 0) != 0)
                    continue;
                for (const std::string& text : TextsOf(*control, *caption))
                {
                    VGUITextImage image;
                    ASSERT_TRUE(Raster(*caption, text, image));
                    if (image.HasPixels())
                        inks.emplace_back(id + " '" + text + "'", InkOf(*control, *caption, image));
                }
            }
            ASSERT_GE(inks.size(), 15u);
            const std::string where = " in language " + std::to_string(language) + " at " + std::to_string(height);
            for (std::size_t a = 0; a < inks.size(); ++a)
            {
                const VRectanglef& ink = inks[a].second;
                EXPECT_TRUE(ink.left >= panel.left && ink.right <= panel.right && ink.top >= panel.top &&
                            ink.bottom <= panel.bottom)
                    << inks[a].first << where;
                for (std::size_t b = a + 1; b < inks.size(); ++b)
                {
                    if (inks[a].first.substr(0, inks[a].first.find(' ')) ==
                        inks[b].first.substr(0, inks[b].first.find(' ')))
                        continue;  // two values of one field are never shown together
                    const VRectanglef& other = inks[b].second;
                    const bool apart = ink.right + gap <= other.left || other.right + gap <= ink.left ||
                                       ink.bottom + gap <= other.top || other.bottom + gap <= ink.top;
                    EXPECT_TRUE(apart) << inks[a].first << " and " << inks[b].first << where;
                }
            }
        }
    }
}

}  // namespace
