// One dialog of 80 controls at 1920 x 1080 (20 labels whose texts change
// every frame, 30 buttons with captions, 30 images), ticked and drawn.
// "GuiTickAndPaint" is the GUI's CPU share of a frame (touches, ticks, the
// new texts rasterised, the draw list built: aim under 2 ms on one core);
// "GuiFrame" adds the GL pass offscreen on llvmpipe, and "EmptyFrame" is
// that frame without the dialog, so their difference is the GUI's GL share.
// "rasterised/frame" must stay at 20: only changed texts are rasterised.
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/render/VRenderer.h"
#include "engine/scene/VisWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The three counts add up to the dialog's 80 controls; this one also sizes the label array of
// BenchDialog.
constexpr int kChangingLabels = 20;
constexpr int kButtons = 30;
constexpr int kImages = 30;

// Lays the controls out in rows that neither overlap nor leave a 1920 x 1080 screen. Images and
// buttons stand ten to a row, labels five. Image 29, for example, lands at x 9 * 190 = 1710, y 20
// + 2 * 120 = 260 with 40 + 29 * 6 = 214 as its first colour value, still below 256. Label 19
// lands at x 1520, y 960 and ends at 1880 by 1020. Raising a count or a pitch needs these sums
// done again.
std::string DialogFile()
{
    std::string xml = "<dialog class=\"VDialog\" backgroundcolor=\"20,20,40\">\n";
    char line[512];
    for (int i = 0; i < kImages; ++i)
    {
        std::snprintf(line, sizeof line,
                      "<control class=\"VImageControl\" ID=\"BENCH_IMAGE_%d\" x=\"%d\" y=\"%d\" width=\"150\" "
                      "height=\"100\" color=\"%d,120,160,200\"/>\n",
                      i, (i % 10) * 190, 20 + (i / 10) * 120, 40 + i * 6);
        xml += line;
    }
    for (int i = 0; i < kButtons; ++i)
    {
        std::snprintf(line, sizeof line,
                      "<control class=\"VPushButton\" ID=\"BENCH_BUTTON_%d\" x=\"%d\" y=\"%d\" width=\"180\" "
                      "height=\"80\" color=\"200,60,60\" text=\"Button %d\"/>\n",
                      i, (i % 10) * 190, 400 + (i / 10) * 100, i);
        xml += line;
    }
    for (int i = 0; i < kChangingLabels; ++i)
    {
        std::snprintf(line, sizeof line,
                      "<control class=\"VTextLabel\" ID=\"BENCH_LABEL_%d\" x=\"%d\" y=\"%d\" width=\"360\" "
                      "height=\"60\" text=\"-\" textcolor=\"255,255,0\"/>\n",
                      i, (i % 5) * 380, 750 + (i / 5) * 70);
        xml += line;
    }
    return xml + "</dialog>\n";
}

// The dialog in a temporary folder searched first, opened in an active context.
class BenchDialog
{
public:
    BenchDialog()
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/railux-guibench-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/GUI");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // ShowDialog reads it.
        std::ofstream(folder + "/GUI/Bench.xml") << DialogFile();
        Vision::File.AddFileSystem("guibench", folder.c_str());
        Vision::File.AddSearchPath(":guibench");
        context = new VGUIMainContext(nullptr);
        context->SetActivate(true);
        dialog = context->ShowDialog("GUI\\Bench.xml");
        // When the dialog did not open, the loop ends before its first pass and the label pointers
        // stay null.
        for (int i = 0; dialog && i < kChangingLabels; ++i)
            labels[i] = dialog->Items().FindItemById(VGUIManager::GetID(("BENCH_LABEL_" + std::to_string(i)).c_str()));
    }
    // Undoes the constructor in reverse: the context goes while its files are still mounted, and
    // the folder is deleted last.
    ~BenchDialog()
    {
        delete context;
        Vision::File.RemoveSearchPath(":guibench");
        Vision::File.RemoveFileSystem("guibench");
        std::filesystem::remove_all(folder);
    }
    bool IsOpen() const { return dialog != nullptr; }

    // Every label gets a text it has never shown, then one frame of the context.
    void Tick()
    {
        ++frame;
        char text[64];
        for (int i = 0; i < kChangingLabels; ++i)
        {
            // The speed repeats after 300 frames, but the time part grows with each frame and
            // keeps the text new. In frame 61, label 3 shows "64 km/h  1.01 s".
            std::snprintf(text, sizeof text, "%d km/h  %d.%02d s", (frame + i) % 300, frame / 60, frame % 60);
            labels[i]->SetText(text);
        }
        context->Tick(1.0f / 60.0f);
    }

private:
    std::string folder;
    VGUIMainContext* context = nullptr;
    VDialog* dialog = nullptr;
    VWindowBase* labels[kChangingLabels] = {};
    int frame = 0;
};

// Averages the rasterisations since the count in before, so it must run after the timing loop:
// 2,000 more over 100 iterations give 20.
void ReportRasterised(benchmark::State& state, long before)
{
    state.counters["rasterised/frame"] = benchmark::Counter(
        static_cast<double>(VGUIFont::GetRasterizeCount() - before) / static_cast<double>(state.iterations()));
}

void BM_GuiTickAndPaint(benchmark::State& state)
{
    BenchDialog dialog;
    if (!dialog.IsOpen())
    {
        state.SkipWithError("the dialog does not open");
        return;
    }
    if (VGUIFont::GetDefaultFontFile().empty())
    {
        state.SkipWithError("Noto Sans CJK is not installed");
        return;
    }
    VGUIDrawList list;
    // Read after the dialog is built, so texts rasterised while opening it are not counted.
    const long before = VGUIFont::GetRasterizeCount();
    for (auto _ : state)
    {
        dialog.Tick();
        list.Begin(1920, 1080);
        VGUIManager::GlobalManager().Paint(list);
        // Keeps the compiler from dropping the painted list as an unused result.
        benchmark::DoNotOptimize(list.GetQuads().data());
    }
    ReportRasterised(state, before);
    state.counters["quads"] = static_cast<double>(list.GetQuads().size());
}
BENCHMARK(BM_GuiTickAndPaint)->Unit(benchmark::kMillisecond);

void Frame(benchmark::State& state, bool withDialog)
{
    VRenderer renderer;
    if (!renderer.Init(1920, 1080, true))
    {
        state.SkipWithError(renderer.GetLastError().c_str());
        return;
    }
    Vision::DeInitWorld();
    VGUIManager::GlobalManager().SetScreenSize(1920, 1080);
    // Declared after the renderer, so the dialog is destroyed first, while the renderer still
    // exists.
    std::unique_ptr<BenchDialog> dialog;
    if (withDialog)
        dialog = std::make_unique<BenchDialog>();
    const long before = VGUIFont::GetRasterizeCount();
    for (auto _ : state)
    {
        if (dialog)
            dialog->Tick();
        renderer.RenderFrame();
        // Waiting inside the timed loop charges each frame's drawing to its own iteration.
        renderer.Finish();
    }
    ReportRasterised(state, before);
    state.counters["gui draw calls"] = renderer.GetStatistics().guiDrawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GuiFrame(benchmark::State& state) { Frame(state, true); }
void BM_EmptyFrame(benchmark::State& state) { Frame(state, false); }
// Wall-clock time is used because llvmpipe draws on worker threads, whose work the main thread's
// CPU time would miss; the fps rate is then per real second too.
BENCHMARK(BM_GuiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
