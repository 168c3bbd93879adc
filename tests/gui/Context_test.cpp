// The context's frame: dialogs made from files, their calls in order,
// touches turned into clicks or drags, lists scrolled, dialogs closed and
// opened from inside their handlers.
#include "GuiTestSupport.h"
#include "support/WorldReset.h"
#include "ProbeDialog.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VListControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace guitest;

namespace {

using Log = std::vector<std::string>;

// Two buttons side by side (A: 100..700, B: 700..900 across, 100..200
// down), a list of ten 100 px rows (1000..1400, 100..500) and two probe labels.
const char kControls[] =
    "  <control class=\"ProbeLabel\" ID=\"LABEL_ONE\" x=\"0\" y=\"900\" width=\"300\" height=\"50\"/>\n"
    "  <control class=\"VPushButton\" ID=\"BUTTON_A\" x=\"100\" y=\"100\" width=\"600\" height=\"100\" color=\"255,0,0\"/>\n"
    "  <control class=\"VPushButton\" ID=\"BUTTON_B\" x=\"700\" y=\"100\" width=\"200\" height=\"100\" color=\"0,0,255\"/>\n"
    "  <control class=\"VListControl\" ID=\"LIST\" x=\"1000\" y=\"100\" width=\"400\" height=\"400\" itemheight=\"100\"/>\n"
    "  <control class=\"ProbeLabel\" ID=\"LABEL_TWO\" x=\"0\" y=\"960\" width=\"300\" height=\"50\"/>\n";

// Fixture that opens a dialog of probes from a file written for the test, feeds it touches and
// reads back what happened from ProbeDialog::log. Members are destroyed in reverse order, so the
// context goes first, then the files, and the world last.
class ContextTest : public testing::Test
{
protected:
    // The probe classes must be registered before a dialog is shown, because the file names them
    // by class and an unknown class opens nothing.
    void SetUp() override
    {
        RegisterProbes();
        // The probes' log and handlers are static and so outlive a test. They are reset here and
        // again in TearDown, so that no test sees another's entries.
        ProbeDialog::ResetProbes();
        files.Write("GUI\\Probe.xml", DialogXml("ProbeDialog", kControls));
    }
    void TearDown() override { ProbeDialog::ResetProbes(); }

    VDialog* Show() { return context->ShowDialog("GUI\\Probe.xml"); }
    // The cast is unchecked: it holds only for dialogs made from kControls, where LIST is a
    // VListControl. An ID that is not in the dialog would give null.
    VListControl* List(VDialog* dialog)
    {
        return static_cast<VListControl*>(dialog->Items().FindItemById(VGUIManager::GetID("LIST")));
    }
    // The list of the shown dialog with 40 rows of 100 px, dragged and flung.
    VListControl* FlingList()
    {
        VDialog* dialog = Show();
        if (!dialog)
            return nullptr;
        VListControl* list = List(dialog);
        // 40 rows of 100 px in a 400 px list leave 3600 px to scroll, far more than the 540 px
        // that the longest drag and fling here cover, so the end of the list never cuts a coast
        // short.
        for (int i = 0; i < 40; ++i)
            list->AddItem("item");
        context->SetListDragScrolling(true);
        context->SetDragMomentum(true);
        return list;
    }
    // The clicks of the log.
    static Log Clicks()
    {
        Log clicks;
        for (const std::string& entry : ProbeDialog::log)
            if (entry.rfind("click", 0) == 0)
                clicks.push_back(entry);
        return clicks;
    }

    FreshWorld world;  // first: resets before the others and after they left
    GuiFiles files;
    TestContext context;
};

TEST_F(ContextTest, ControlsAreReadyBeforeTheirDialogAndBeforeTheFirstTick)
{
    ASSERT_NE(Show(), nullptr);
    // Controls report in file order, then the dialog, whose entries have no name after them here.
    // There is no tick yet, since showing a dialog runs no frame.
    EXPECT_EQ(ProbeDialog::log, (Log{"ready LABEL_ONE", "ready LABEL_TWO", "ready", "init"}));
    context.Frame();
    EXPECT_EQ(ProbeDialog::log.back(), "tick");
}

TEST_F(ContextTest, ControlsKeepFileOrderAndAreFoundById)
{
    VDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    const char* order[] = {"LABEL_ONE", "BUTTON_A", "BUTTON_B", "LIST", "LABEL_TWO"};
    ASSERT_EQ(dialog->Items().Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(VGUIManager::GetIDName(dialog->Items().GetAt(i)->GetID()), order[i]);
    // The lookup goes through the ID, so the lower-case spelling finds BUTTON_B, third in the file
    // and therefore at index 2.
    EXPECT_EQ(dialog->Items().FindItemById(VGUIManager::GetID("button_b")), dialog->Items().GetAt(2));
    // 0 is the ID that an empty or null name gets, so it must not match a control.
    EXPECT_EQ(dialog->Items().FindItemById(0), nullptr);
    EXPECT_EQ(dialog->Items().FindItemById(VGUIManager::GetID("NOT_IN_THE_FILE")), nullptr);
}

TEST_F(ContextTest, IdsIgnoreCaseAndKeepTheFirstSpelling)
{
    // The table of names outlasts a dialog and keeps the first spelling it meets, so this name
    // must not be used in another spelling earlier in the same process.
    const int id = VGUIManager::GetID("Context_Test_Name");
    EXPECT_NE(id, 0);
    EXPECT_EQ(VGUIManager::GetID("CONTEXT_TEST_NAME"), id);
    EXPECT_STREQ(VGUIManager::GetIDName(id), "Context_Test_Name");
    EXPECT_EQ(VGUIManager::GetID(""), 0);
    EXPECT_EQ(VGUIManager::GetID(nullptr), 0);
    EXPECT_STREQ(VGUIManager::GetIDName(0), "");
    EXPECT_STREQ(VGUIManager::GetIDName(-5), "");
    // An ID that was never handed out, negative or far too large, gives an empty string and not
    // null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(VGUIManager::GetIDName(1 << 30), "");
}

TEST_F(ContextTest, APressThatMovesMoreThan100PixelsIsADrag)
{
    struct Case
    {
        const char* name;
        std::vector<float> moves;  // x positions after the press at 200, one per frame
        bool clicks;
    } cases[] = {
        {"no move", {}, true},
        {"60 px", {260}, true},
        {"exactly 100 px", {300}, true},
        {"101 px", {301}, false},
        {"250 px", {450}, false},
        {"out past 100 px and back", {350, 200}, false},
    };
    // All the positions, from 200 to 450, lie on BUTTON_A (100 to 700), so the release is always
    // over the pressed control and only the distance decides between click and drag.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeDialog::ResetProbes();
        ASSERT_NE(Show(), nullptr);
        context.Touch().Press(0, 200, 150);
        context.Frame();
        // Each move gets its own frame so that the context sees every position. In the last case
        // the finger is 150 px away for one frame and then back at 200: the press stays a drag
        // although it ends where it began.
        for (float x : c.moves)
        {
            context.Touch().Move(0, x, 150);
            context.Frame();
        }
        context.Touch().Release(0);
        context.Frame();
        EXPECT_EQ(Clicks(), c.clicks ? Log{"click BUTTON_A"} : Log{});
        // Closed so that the next case's dialog is the only one under the finger. Whatever this
        // logs is dropped by the reset at the top of the loop.
        context->CloseAllDialogs();
    }
}

TEST_F(ContextTest, APressReleasedOverAnotherControlClicksNothing)
{
    struct Case
    {
        const char* name;
        // The first case moves only 20 px, well within the 100 px a click allows, so it is the
        // change of control alone that stops the click. The others are long drags as well.
        float fromX, fromY, toX, toY;
    } cases[] = {
        {"a short move from A onto B", 690, 150, 710, 150},
        {"a drag from A onto B", 200, 150, 800, 150},
        {"a drag from the list onto A", 1100, 300, 400, 150},
        {"a drag from A off every control", 200, 150, 200, 700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeDialog::ResetProbes();
        VDialog* dialog = Show();
        ASSERT_NE(dialog, nullptr);
        // Without rows nothing could be selected, and the check for no selected item would pass
        // whatever the drag did.
        for (int i = 0; i < 10; ++i)
            List(dialog)->AddItem("item");
        context.Touch().Press(0, c.fromX, c.fromY);
        context.Frame();
        context.Touch().Move(0, c.toX, c.toY);
        context.Frame();
        context.Touch().Release(0);
        context.Frame();
        EXPECT_EQ(Clicks(), Log{});
        EXPECT_EQ(List(dialog)->GetSelectedItem(), nullptr);
        context->CloseAllDialogs();
    }
}

TEST_F(ContextTest, ATapBetweenTwoFramesStillClicks)
{
    ASSERT_NE(Show(), nullptr);
    // Both events arrive before a frame runs. Looking only at the finger's state at the frame
    // would show it up and miss the tap, so the events themselves have to be kept.
    context.Touch().Press(0, 800, 150);
    context.Touch().Release(0);
    context.Frame();
    EXPECT_EQ(Clicks(), Log{"click BUTTON_B"});
}

TEST_F(ContextTest, HiddenAndDisabledControlsTakeNoClick)
{
    struct Case
    {
        const char* name;
        // The last case clears no bits. It shows that the tap does hit BUTTON_B, so that the empty
        // logs of the other two come from the cleared status.
        int status;     // bits cleared on BUTTON_B
        Log expected;
    } cases[] = {
        {"hidden", ITEMSTATUS_VISIBLE, {}},
        {"disabled", ITEMSTATUS_ENABLED, {}},
        {"shown and enabled", 0, {"click BUTTON_B"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeDialog::ResetProbes();
        VDialog* dialog = Show();
        ASSERT_NE(dialog, nullptr);
        dialog->Items().FindItemById(VGUIManager::GetID("BUTTON_B"))->SetStatus(c.status, false);
        context.Tap(800, 150);
        EXPECT_EQ(Clicks(), c.expected);
        context->CloseAllDialogs();
    }
}

TEST_F(ContextTest, ADragWithinAListScrollsIt)
{
    VDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    VListControl* list = List(dialog);
    // Ten rows make 1000 px in a 400 px list, which leaves 600 px to scroll: the 200 px dragged
    // below stay clear of the limit.
    for (int i = 0; i < 10; ++i)
        list->AddItem("item");
    context->SetListDragScrolling(true);
    context.Touch().Press(0, 1100, 400);
    context.Frame();
    context.Touch().Move(0, 1100, 300);
    context.Frame();
    // A move of exactly 100 px would still count as a click on a button, yet the list has already
    // followed the finger by the whole distance.
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), 100.0f);
    context.Touch().Move(0, 1100, 200);
    context.Frame();
    context.Touch().Release(0);
    context.Frame();
    // Momentum is left as the context sets it by default. The position is still exactly 200 after
    // the release, so nothing coasts unless it is asked for.
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), 200.0f);
    EXPECT_EQ(Clicks(), Log{});
    EXPECT_EQ(list->GetSelectedItem(), nullptr);

    // Row 2 now lies at 100..200 px, under its top edge.
    context.Tap(1100, 150);
    // The tap is 50 px below the list's top edge at 100; with 200 px scrolled away that is 250 px
    // into the rows, which is row 2. The finger does not move, so this press selects where the
    // drag did not.
    EXPECT_EQ(Clicks(), Log{"click LIST"});
    ASSERT_NE(list->GetSelectedItem(), nullptr);
    EXPECT_EQ(list->GetSelectedItem()->GetIndex(), 2);
}

TEST_F(ContextTest, AListScrollsNoFurtherThanItsItems)
{
    VDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    VListControl* list = List(dialog);
    for (int i = 0; i < 6; ++i)
        list->AddItem("item");
    context->SetListDragScrolling(true);
    context.Touch().Press(0, 1100, 450);
    context.Frame();
    // The finger goes up 450 px but only 200 can be scrolled. Both this position and the next,
    // 1000, lie outside the list (100 to 500 down): a drag that began in the list stays with it.
    context.Touch().Move(0, 1100, 0);
    context.Frame();
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), 200.0f);  // six rows in a 400 px list
    context.Touch().Move(0, 1100, 1000);
    context.Frame();
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), 0.0f);
    context.Touch().Release(0);
    context.Frame();
}

TEST_F(ContextTest, WithMomentumAFlungListScrollsOnAfterTheRelease)
{
    VDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    VListControl* list = List(dialog);
    for (int i = 0; i < 40; ++i)
        list->AddItem("item");
    context->SetListDragScrolling(true);
    // The same fling is made twice on one list, first without momentum. The scroll position is set
    // back to 0 each time, or the second pass would start from where the first one ended.
    for (bool momentum : {false, true})
    {
        SCOPED_TRACE(momentum);
        context->SetDragMomentum(momentum);
        list->SetScrollPosition(0);
        context.Touch().Press(0, 1100, 450);
        context.Frame();
        context.Touch().Move(0, 1100, 300);
        context.Frame();
        context.Touch().Release(0);
        context.Frame();
        const float released = list->GetScrollPosition();  // the release frame's tick already moves it on
        // The finger moved 150 px. Without momentum the list stands at that distance; with it, the
        // tick in the release frame has already carried it past.
        EXPECT_EQ(released > 150.0f, momentum);
        for (int i = 0; i < 30; ++i)
            context.Frame();
        if (momentum)
            EXPECT_GT(list->GetScrollPosition(), released);
        else
            EXPECT_EQ(list->GetScrollPosition(), released);
    }
}

// A finger flings the list up at 1200 px/s for 0.2 s and lifts. It coasts
// the same at any frame rate: its speed is taken by the pointer's clock,
// the device's own timestamps (a screen sampling at 240 Hz) or, for input
// without them, the frames'. Its speed falls as e^(-4 t), so it coasts
// 1200 / 4 = 300 px, less the last half pixel at most.
TEST_F(ContextTest, AFlingCoastsTheSameAtAnyFrameRate)
{
    VListControl* list = FlingList();
    ASSERT_NE(list, nullptr);
    constexpr double kSpeed = 1200, kFling = 0.2, kSampling = 240;  // px/s, s, Hz
    for (bool timed : {true, false})
        for (int rate : {30, 60, 120})
        {
            SCOPED_TRACE(std::string(timed ? "timed" : "untimed") + " at " + std::to_string(rate) + " frames/s");
            list->SetScrollPosition(0);
            // Timed events come at 240 Hz whatever the frame rate, so several can fall into one
            // frame: at 30 frames/s, 8 of them. Untimed ones come once per frame, since the frames
            // are then their only clock.
            const double step = timed ? 1 / kSampling : 1.0 / rate;  // s between the finger's events
            // 48 steps when timed; 6, 12 or 24 when untimed at 30, 60 or 120 frames/s. Rounded,
            // because the division may land just under the whole number and a plain cast would
            // lose a step.
            const int steps = static_cast<int>(std::lround(kFling / step));
            const auto time = [timed](double t) { return timed ? t : IVMultiTouchInput::kNoTime; };
            // Event 0 is the press, 1 to steps are the moves and steps + 1 is the release. The
            // frames go on until the release has been sent, and the 1e-9 s of slack below keeps an
            // event that falls exactly on a frame from slipping to the next through rounding.
            int event = 0;
            for (int frame = 0; event <= steps + 1; ++frame)
            {
                // The events of the frame's time happened since the frame before.
                for (; event <= steps + 1 && event * step <= frame / static_cast<double>(rate) + 1e-9; ++event)
                {
                    // Runs from 450 to 210, inside the list all the way. The release has no
                    // movement of its own: min() holds it at the last position, and when timed it
                    // carries the time of the last move, so the finger does not seem to rest
                    // before it lifts.
                    const float y = static_cast<float>(450 - kSpeed * std::min(event, steps) * step);
                    if (event == 0)
                        context.Touch().Press(0, 1100, y, time(0));
                    else if (event <= steps)
                        context.Touch().Move(0, 1100, y, time(event * step));
                    else
                        context.Touch().Release(0, time(kFling));
                }
                context.Frame(1.0f / static_cast<float>(rate));
            }
            // Ten seconds of frames at any rate; by then e^(-40) of the speed would be left, so
            // the coast is over.
            for (int frame = 0; frame < 10 * rate; ++frame)
                context.Frame(1.0f / static_cast<float>(rate));
            const float dragged = static_cast<float>(kSpeed * kFling);
            // The drag itself accounts for 240 px and is taken off. The coast should lie between
            // 299.5 and 300 px; 299.75 is the middle of that, and the tolerance of 0.5 leaves a
            // quarter of a pixel to spare on either side.
            EXPECT_NEAR(list->GetScrollPosition() - dragged, 300.0f - 0.25f, 0.5f);
        }
}

TEST_F(ContextTest, AFingerThatRestsBeforeItLiftsThrowsNothing)
{
    VListControl* list = FlingList();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* what;
        double lift;  // s the finger lifts at; it stopped moving at 0.2 s
        bool coasts;
    } cases[] = {{"lifted at once", 0.2, true}, {"held a second", 1.2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        list->SetScrollPosition(0);
        context.Touch().Press(0, 1100, 450, 0.0);
        context.Frame();
        context.Touch().Move(0, 1100, 330, 0.1);
        context.Frame();
        context.Touch().Move(0, 1100, 210, 0.2);
        context.Frame();
        // Both cases run the same frames, and only the time given with the release differs. The
        // pause can thus be told from the event's own timestamp and not from the frames in
        // between.
        context.Touch().Release(0, c.lift);
        context.Frame();
        for (int frame = 0; frame < 600; ++frame)
            context.Frame();
        // The finger drags the list 240 px, from 450 to 210. One pixel more than that is the line
        // between a list that coasted and one that stayed where it was left.
        EXPECT_EQ(list->GetScrollPosition() > 241.0f, c.coasts) << list->GetScrollPosition();
    }
}

TEST_F(ContextTest, WithoutDragScrollingAListStays)
{
    VDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 10; ++i)
        List(dialog)->AddItem("item");
    // Set outright, so that the test does not hang on the default. With drag scrolling on, this
    // same drag would move the list by 200 px.
    context->SetListDragScrolling(false);
    context.Touch().Press(0, 1100, 400);
    context.Frame();
    context.Touch().Move(0, 1100, 200);
    context.Frame();
    EXPECT_FLOAT_EQ(List(dialog)->GetScrollPosition(), 0.0f);
    context.Touch().Release(0);
    context.Frame();
}

TEST_F(ContextTest, ADialogClosingItselfInItsClickHandlerIsFreedAfterTheFrame)
{
    ASSERT_NE(Show(), nullptr);
    ProbeDialog::onClick = [](ProbeDialog& dialog, VMenuEventDataObject&) {
        dialog.GetContext()->CloseDialog(&dialog);
        // Still alive until the end of the frame.
        ProbeDialog::log.push_back("closed " + std::to_string(dialog.Items().Count()));
    };
    context.Touch().Press(0, 200, 150);
    context.Frame();
    context.Touch().Release(0);
    context.Frame();
    // The one tick belongs to the frame of the press. In the frame of the release the click is
    // handled before the ticks, and the dialog, closed by then, gets none; it is destroyed only
    // after its handler has returned, with its 5 controls intact until then.
    EXPECT_EQ(ProbeDialog::log, (Log{"ready LABEL_ONE", "ready LABEL_TWO", "ready", "init", "tick", "click BUTTON_A",
                                     "closed 5", "destroyed"}));
    EXPECT_EQ(context->GetOpenDialogCount(), 0);
    // One more frame after the dialog is freed, to show that the context keeps no pointer to it.
    context.Frame();
}

TEST_F(ContextTest, ADialogClosingItselfInItsTickIsFreedAfterTheFrame)
{
    ASSERT_NE(Show(), nullptr);
    // Here the dialog is closed while the context is going through its dialogs to tick them, so
    // the list must stand a removal in the middle of that pass.
    ProbeDialog::onTick = [](ProbeDialog& dialog) { dialog.GetContext()->CloseDialog(&dialog); };
    context.Frame();
    EXPECT_EQ(ProbeDialog::log.back(), "destroyed");
    EXPECT_EQ(context->GetOpenDialogCount(), 0);
}

TEST_F(ContextTest, ADialogOpenedDuringTheTickPassWaitsForTheNextFrame)
{
    files.Write("GUI\\First.xml", "<dialog class=\"ProbeDialog\" ID=\"FIRST\"/>");
    files.Write("GUI\\Second.xml", "<dialog class=\"ProbeDialog\" ID=\"SECOND\"/>");
    ASSERT_NE(context->ShowDialog("GUI\\First.xml"), nullptr);
    // Both dialogs share the static onTick handler. Without this flag SECOND would close itself
    // and open another copy on its own first tick.
    bool opened = false;
    ProbeDialog::onTick = [&opened](ProbeDialog& dialog) {
        if (opened)
            return;
        opened = true;
        // The way a dialog hands over: close this one, open the next.
        IVGUIContext* owner = dialog.GetContext();
        owner->CloseDialog(&dialog);
        owner->ShowDialog("GUI\\Second.xml");
    };
    context.Frame();
    // SECOND is made ready and initialised at once, inside ShowDialog, while FIRST is still alive;
    // FIRST is freed at the end of the frame. There is no "tick SECOND" yet, although it was
    // opened during the tick pass.
    EXPECT_EQ(ProbeDialog::log,
              (Log{"ready FIRST", "init FIRST", "tick FIRST", "ready SECOND", "init SECOND", "destroyed FIRST"}));
    ProbeDialog::log.clear();
    context.Frame();
    EXPECT_EQ(ProbeDialog::log, Log{"tick SECOND"});
}

// The fixture's context is its own (TestContext deletes it), so the GUI's
// clean-up may only take its dialogs, which point at the fonts it drops.
TEST_F(ContextTest, TheGuiCleanUpClosesTheDialogsAndLeavesTheContextToItsCreator)
{
    ASSERT_NE(Show(), nullptr);
    // No frame follows, so unlike a dialog closed from its own handler this one must be gone by
    // the time the call returns.
    VGUIManager::GlobalManager().CleanupResources();
    EXPECT_EQ(context->GetOpenDialogCount(), 0);
    EXPECT_EQ(ProbeDialog::log.back(), "destroyed");
    // Still listed with the manager: its frames go on.
    ASSERT_NE(Show(), nullptr);
    ProbeDialog::log.clear();
    // Ticked through the manager and not through context.Frame(): the dialog's tick can only
    // arrive if the manager still lists the context.
    VGUIManager::GlobalManager().Tick(1.0f / 60.0f);
    EXPECT_EQ(ProbeDialog::log, Log{"tick"});
}

TEST_F(ContextTest, AClickOnAControlAboveAnotherGoesToTheUpperOne)
{
    files.Write("GUI\\Stack.xml",
                DialogXml("ProbeDialog",
                          "<control class=\"VPushButton\" ID=\"LOWER\" x=\"0\" y=\"0\" width=\"500\" height=\"500\"/>"
                          "<control class=\"VPushButton\" ID=\"UPPER\" x=\"100\" y=\"100\" width=\"100\" height=\"100\"/>"));
    ASSERT_NE(context->ShowDialog("GUI\\Stack.xml"), nullptr);
    // (150, 150) lies on both buttons and goes to UPPER, the later one in the file. (400, 400)
    // lies on LOWER alone, which shows that the lower button still takes clicks where it is not
    // covered.
    context.Tap(150, 150);
    context.Tap(400, 400);
    EXPECT_EQ(Clicks(), (Log{"click UPPER", "click LOWER"}));
}

TEST_F(ContextTest, ABadDialogFileOpensNothing)
{
    // Used by the well-written dialog at the end, where it shows that images do load, so that
    // "missing image" fails for want of the file.
    files.WriteBytes("GUI\\red.bmp", SolidBmp(2, 2, 255, 0, 0));
    struct Case
    {
        const char* name;
        const char* content;  // null: no file
    } cases[] = {
        {"missing file", nullptr},
        {"not XML", "<dialog class=\"VDialog\"><control"},
        {"empty file", ""},
        {"wrong root", "<screen class=\"VDialog\"/>"},
        {"unknown dialog class", "<dialog class=\"NoSuchDialog\"/>"},
        {"a control class as the dialog", "<dialog class=\"VPushButton\"/>"},
        {"unknown control class", "<dialog class=\"VDialog\"><control class=\"VSlider\" ID=\"S\"/></dialog>"},
        {"a dialog class as a control", "<dialog class=\"VDialog\"><control class=\"VDialog\" ID=\"S\"/></dialog>"},
        {"control without class", "<dialog class=\"VDialog\"><control ID=\"S\"/></dialog>"},
        {"unknown element", "<dialog class=\"VDialog\"><button ID=\"S\"/></dialog>"},
        {"position not a number", "<dialog class=\"VDialog\"><control class=\"VTextLabel\" x=\"ten\"/></dialog>"},
        {"negative width", "<dialog class=\"VDialog\"><control class=\"VTextLabel\" width=\"-1\"/></dialog>"},
        {"infinite height", "<dialog class=\"VDialog\"><control class=\"VTextLabel\" height=\"inf\"/></dialog>"},
        // Finite as a double, too large for a float; the dialog's own rectangle.
        {"position beyond a float", "<dialog class=\"VDialog\" x=\"1e80\"><control class=\"VTextLabel\"/></dialog>"},
        {"width beyond the limit", "<dialog class=\"VDialog\"><control class=\"VTextLabel\" width=\"100001\"/></dialog>"},
        {"position below the limit", "<dialog class=\"VDialog\"><control class=\"VTextLabel\" y=\"-100001\"/></dialog>"},
        {"font scale beyond the limit",
         "<dialog class=\"VDialog\"><control class=\"VTextLabel\" fontscale=\"1e30\"/></dialog>"},
        {"texture corner not finite",
         "<dialog class=\"VDialog\"><control class=\"VImageControl\" texcoord=\"0,0,nan,1\"/></dialog>"},
        {"colour out of range", "<dialog class=\"VDialog\"><control class=\"VImageControl\" color=\"256,0,0\"/></dialog>"},
        {"colour of two channels", "<dialog class=\"VDialog\"><control class=\"VImageControl\" color=\"1,2\"/></dialog>"},
        {"missing image", "<dialog class=\"VDialog\"><control class=\"VImageControl\" image=\"GUI\\none.bmp\"/></dialog>"},
        {"list rows of height 0", "<dialog class=\"VDialog\"><control class=\"VListControl\" itemheight=\"0\"/></dialog>"},
        {"list rows beyond the limit",
         "<dialog class=\"VDialog\"><control class=\"VListControl\" itemheight=\"1e30\"/></dialog>"},
        {"bad alignment", "<dialog class=\"VDialog\"><control class=\"VTextLabel\" align=\"middle\"/></dialog>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case's index makes each file name its own, so no case can find a file left by
        // another, and the report checked below must name this very file.
        const std::string file = std::string("GUI\\Bad_") + std::to_string(&c - cases) + ".xml";
        // A null content leaves the file unwritten, while an empty string still writes an empty
        // file; the two are separate cases.
        if (c.content)
            files.Write(file, c.content);
        // The capture must start before the dialog is shown, and GetCapturedStderr ends it again
        // within the same pass.
        testing::internal::CaptureStderr();
        EXPECT_EQ(context->ShowDialog(file.c_str()), nullptr);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(reported.find(file), std::string::npos) << reported;
        EXPECT_EQ(context->GetOpenDialogCount(), 0);
    }
    // The same controls, well written, open.
    files.Write("GUI\\Good.xml", "<dialog class=\"VDialog\"><control class=\"VImageControl\" color=\"255,0,0,128\" "
                                 "image=\"GUI/RED.BMP\" x=\"-10\" y=\"2.5\" width=\"100000\" "
                                 "texcoord=\"0,0,1,1\"/></dialog>");
    // Its values sit just inside the rules tested above: a width of 100000 where 100001 is
    // refused, a negative and a fractional position, and a colour with a fourth channel. The image
    // is found although its name differs in case and slash from the file written.
    EXPECT_NE(context->ShowDialog("GUI\\Good.xml"), nullptr);
}

}  // namespace
