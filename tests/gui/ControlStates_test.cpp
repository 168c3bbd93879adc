// Which image and text states a control has, asked of any control: the one
// answer the animators, the dialogs' look-ups and the layout share.
#include "engine/gui/VDialog.h"
#include "engine/gui/VImageControl.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"
#include "ui/CustomListCtrl.h"
#include "ui/DialogControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A label of a class derived from the engine's: it keeps the label's states.
class StatesLabel : public VTextLabel
{
};

struct StatesRow
{
    const char* what;
    std::function<std::unique_ptr<VWindowBase>()> make;
    // The states the control must give, from its concrete class; null: none.
    std::function<VImageStates*(VWindowBase&)> image;
    std::function<VTextStateSet*(VWindowBase&)> text;
};

template <typename T>
std::unique_ptr<VWindowBase> Make()
{
    return std::make_unique<T>();
}

VImageStates* NoImage(VWindowBase&) { return nullptr; }
VTextStateSet* NoText(VWindowBase&) { return nullptr; }

TEST(ControlStates, EachClassGivesItsOwnStatesAndNoOthers)
{
    const StatesRow rows[] = {
        {"an image", Make<VImageControl>, [](VWindowBase& c) { return &static_cast<VImageControl&>(c).GetImageStates(); },
         NoText},
        {"a button", Make<VPushButton>, [](VWindowBase& c) { return &static_cast<VPushButton&>(c).GetImageStates(); },
         [](VWindowBase& c) { return &static_cast<VPushButton&>(c).GetTextStates(); }},
        {"a label", Make<VTextLabel>, NoImage,
         [](VWindowBase& c) { return &static_cast<VTextLabel&>(c).GetTextStates(); }},
        {"a derived label", Make<StatesLabel>, NoImage,
         [](VWindowBase& c) { return &static_cast<VTextLabel&>(c).GetTextStates(); }},
        {"a list (its item template is the items')", Make<VListControl>, NoImage, NoText},
        {"the game's list", Make<CustomListCtrl>, NoImage, NoText},
        {"a dialog (its background is its own)", Make<VDialog>, NoImage, NoText},
    };
    for (const StatesRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::unique_ptr<VWindowBase> control = row.make();
        EXPECT_EQ(control->FindImageStates(), row.image(*control));
        EXPECT_EQ(control->FindTextStates(), row.text(*control));
        EXPECT_EQ(ImageStatesOf(control.get()), row.image(*control));
        EXPECT_EQ(TextStatesOf(control.get()), row.text(*control));
    }
    EXPECT_EQ(ImageStatesOf(nullptr), nullptr);
    EXPECT_EQ(TextStatesOf(nullptr), nullptr);
}

}  // namespace
