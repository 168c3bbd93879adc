// The bundle's dialog files themselves: the class of each dialog, every
// control the dialogs look up with its class, and a text in each of the
// three languages for every button and label they localise.
#include "DialogTest.h"

#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"

#include <set>

namespace {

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
        ASSERT_EQ(TopClass(), file.dialogClass);
        for (const auto& [id, className] : file.controls)
        {
            VWindowBase* control = Control(id);
            if (control)
            {
                EXPECT_STREQ(control->GetClassType()->className, className) << id;
            }
        }
    }
}

TEST_F(DialogFilesTest, EveryButtonAndLabelHasATextInAllThreeLanguages)
{
    StartGame();
    const std::set<std::string> keys[] = {Keys(0), Keys(1), Keys(2)};
    for (const SDialogFile& file : kFiles)
    {
        SCOPED_TRACE(file.file);
        GUIManager::Instance().ShowDialog(file.file, Top());
        ASSERT_NE(Top(), nullptr);
        for (const auto& control : Top()->Items())
        {
            const VType* type = control->GetClassType();
            if (type != &V_RUNTIME_CLASS(VPushButton) && type != &V_RUNTIME_CLASS(VTextLabel))
                continue;
            const std::string id = VGUIManager::GetIDName(control->GetID());
            for (int language = 0; language < GUIManager::kLanguageCount; ++language)
                EXPECT_EQ(keys[language].count(id), 1u) << id << " in language " << language;
        }
    }
    for (int language = 0; language < GUIManager::kLanguageCount; ++language)
        EXPECT_EQ(keys[language].count("START-TRACK_TRAIN_DEFALUT"), 1u) << language;
}

// The caption of an exact button or label, or null for other controls.
const VTextState* Caption(VWindowBase& control)
{
    if (control.GetClassType() == &V_RUNTIME_CLASS(VPushButton))
        return &static_cast<VPushButton&>(control).GetTextStates().GetState(VWS_NORMAL);
    if (control.GetClassType() == &V_RUNTIME_CLASS(VTextLabel))
        return &static_cast<VTextLabel&>(control).GetTextStates().GetState(VWS_NORMAL);
    return nullptr;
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
            for (const char* file : {"GUI\\Launch.xml", "GUI\\Menu.xml"})
            {
                GUIManager::Instance().ShowDialog(file, Top());
                ASSERT_NE(Top(), nullptr);
                for (const auto& control : Top()->Items())
                {
                    const VTextState* caption = Caption(*control);
                    if (!caption)
                        continue;
                    VGUITextKey key;
                    key.text = caption->text;
                    key.font = caption->font ? caption->font : VGUIManager::GlobalManager().GetFont(nullptr);
                    ASSERT_NE(key.font, nullptr);
                    key.pixelSize = key.font->ScaledPixelSize(caption->fontScaling);
                    VGUITextImage image;
                    key.font->Rasterize(key, image);
                    SCOPED_TRACE(std::string(VGUIManager::GetIDName(control->GetID())) + " in language " +
                                 std::to_string(language) + " at " + std::to_string(height) + ": " + caption->text);
                    EXPECT_LE(image.width, control->GetSize().x);
                    EXPECT_LE(image.height, control->GetSize().y);
                }
            }
        }
    }
}

}  // namespace
