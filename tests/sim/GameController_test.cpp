// Settings bytes, the reset order, the running flag and the play clock.
#include "SimFixture.h"

#include "core/LogManager.h"
#include "gui/GUIManager.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// File-scope because RecordStep is passed as a plain function and has no object to write to. The
// list outlives a single test, so it is cleared before each recorded reset.
std::vector<GameController::EResetStep> gSteps;

void RecordStep(GameController::EResetStep step)
{
    gSteps.push_back(step);
}

}

// Each test gets its own bundle and writable folder in a temporary place.
class GameControllerTest : public SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // mkdtemp replaces the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/railux_sim_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Only the path is put together here. The folder itself is not created, so a test that
        // stores nothing starts with no settings file.
        appData = folder / "appdata";
        Vision::File.SetupRoots(folder.c_str(), appData.c_str());
    }

    // Undoes SetUp in reverse: the file roots are dropped before the folder they point into is
    // deleted, and the base class resets the world last.
    void TearDown() override
    {
        Vision::File.Reset();
        std::filesystem::remove_all(folder);
        SimTest::TearDown();
    }

    // Replaces the whole file, since the stream truncates on opening: 11 bytes stored after 13
    // leave 11. The temporary stream closes at the end of the statement, so the bytes are in the
    // file on return.
    void StoreSettingsFile(const std::vector<unsigned char>& bytes)
    {
        std::filesystem::create_directories(appData);
        std::ofstream(appData / "Settings.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The saved file's bytes; false when there is none.
    bool FetchSettingsFile(std::vector<unsigned char>& bytes)
    {
        // Reads through the standard library and not through Vision::File, so the tests compare
        // what is really on disk.
        std::ifstream in(appData / "Settings.dat", std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }

    std::filesystem::path folder;   // the bundle, holding the writable folder
    std::filesystem::path appData;  // ":app_data"
};

TEST_F(GameControllerTest, ResetGivesTheDefaultSettings)
{
    // Points at the controller's live settings, not at a copy, so the last check below sees
    // whatever the load would have written.
    const GameController::SSettings* s = Controller().GetSettings();
    EXPECT_EQ(s->language, 0);
    EXPECT_EQ(s->gyroView, 1);
    EXPECT_EQ(s->visibility, 400.0f);
    EXPECT_FALSE(Controller().IsRunning());
    EXPECT_FALSE(Controller().LoadSettings(Controller().GetSettings()));  // no file: defaults stay
    EXPECT_EQ(s->visibility, 400.0f);
}

TEST_F(GameControllerTest, SavedSettingsAreTwelveLittleEndianBytes)
{
    // A copy: the values reach the file through the argument of SaveSettings, while the
    // controller's own settings keep their defaults.
    GameController::SSettings s = *Controller().GetSettings();
    s.language = 2;
    s.gyroView = 0;
    s.visibility = 600.0f;
    testing::internal::CaptureStderr();
    Controller().SaveSettings(&s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a save that works says nothing
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(FetchSettingsFile(bytes));
    ASSERT_EQ(bytes.size(), 12u);
    // 02 00 00 00 | 00 | three padding bytes | 00 00 16 44 (600.0f)
    const unsigned char expected[12] = {0x02, 0, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x16, 0x44};
    for (int i = 0; i < 12; ++i)
    {
        // The padding holds whatever the copied struct held, so no value is expected of it here.
        if (i >= 5 && i <= 7)
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(bytes[i], expected[i]);
    }
}

TEST_F(GameControllerTest, LoadedPaddingIsCarriedAlong)
{
    StoreSettingsFile({1, 0, 0, 0, 1, 0xAA, 0xBB, 0xCC, 0x00, 0x00, 0x48, 0x43});  // Korean, gyro, 200 m
    GameController::SSettings s = *Controller().GetSettings();
    ASSERT_TRUE(Controller().LoadSettings(&s));
    EXPECT_EQ(s.language, 1);
    EXPECT_EQ(s.visibility, 200.0f);
    // The padding must survive both this hand-over and the save: 0xAA, 0xBB and 0xCC can reach the
    // new file only through the controller's settings.
    Controller().SetSettings(s);
    Controller().SaveSettings(Controller().GetSettings());
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(FetchSettingsFile(bytes));
    EXPECT_EQ(bytes[5], 0xAA);
    EXPECT_EQ(bytes[6], 0xBB);
    EXPECT_EQ(bytes[7], 0xCC);
}

// Two outcomes are told apart. A file of at least 12 bytes loads, and each value out of range is
// replaced by its default on its own, so a bad visibility leaves the language alone. A shorter
// file returns false and leaves the caller's struct untouched.
TEST_F(GameControllerTest, LoadedSettingsAreCheckedAndShortFilesRefused)
{
    const float inf = std::numeric_limits<float>::infinity();
    unsigned char infBytes[4];
    // Copies the float's bytes in the machine's order; the hand-written rows are little-endian,
    // lowest byte first.
    std::memcpy(infBytes, &inf, 4);
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool loaded;
        int language;
        unsigned char gyro;
        float visibility;
    } cases[] = {
        {"language 3 becomes English", {3, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0x16, 0x44}, true, 0, 1, 600.0f},
        {"negative language", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x00, 0x00, 0x16, 0x44}, true, 0, 0, 600.0f},
        {"visibility 0 becomes 400", {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, true, 2, 1, 400.0f},
        {"negative visibility", {2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0x16, 0xC4}, true, 2, 1, 400.0f},
        {"infinite visibility", {2, 0, 0, 0, 1, 0, 0, 0, infBytes[0], infBytes[1], infBytes[2], infBytes[3]}, true, 2, 1, 400.0f},
        {"NaN visibility", {2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0xC0, 0x7F}, true, 2, 1, 400.0f},
        {"10,000 m is kept", {2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x40, 0x1C, 0x46}, true, 2, 1, 10000.0f},
        {"20,000 m becomes 400", {2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x40, 0x9C, 0x46}, true, 2, 1, 400.0f},
        {"7.7e30 m becomes 400", {2, 0, 0, 0, 1, 0, 0, 0, 0x15, 0x60, 0xC2, 0x72}, true, 2, 1, 400.0f},
        {"13 bytes: the last is ignored", {1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x48, 0x43, 0x99}, true, 1, 0, 200.0f},
        // 200 m without its last byte would read as 800 m over the old 600 m.
        {"11 bytes are refused", {1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x48}, false, 0, 1, 600.0f},
        {"5 bytes are refused", {2, 0, 0, 0, 0}, false, 0, 1, 600.0f},
        {"an empty file is refused", {}, false, 0, 1, 600.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreSettingsFile(c.bytes);
        // 600 differs from the default of 400, so a replaced visibility (400) cannot be mistaken
        // for an untouched one (600). Its top byte 0x44 also matters to the 11-byte row: under the
        // file's 00 00 48 it would form 0x44480000, which is 800.
        GameController::SSettings s = {0, 1, {0, 0, 0}, 600.0f};
        EXPECT_EQ(Controller().LoadSettings(&s), c.loaded);
        EXPECT_EQ(s.language, c.language);
        EXPECT_EQ(s.gyroView, c.gyro);
        EXPECT_EQ(s.visibility, c.visibility);
    }
}

TEST_F(GameControllerTest, RandomSettingsFilesLoadAsUsableValues)
{
    // A fixed seed gives the same files on every run, so the index in the trace is enough to find
    // a failing one again.
    std::mt19937 random(16);
    for (int i = 0; i < 2000; ++i)
    {
        SCOPED_TRACE(i);
        std::vector<unsigned char> bytes(12);
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        StoreSettingsFile(bytes);
        GameController::SSettings s = {0, 1, {0, 0, 0}, 400.0f};
        // Twelve bytes load whatever they hold. Only 3 of the 2^32 possible languages are valid,
        // so nearly every file here depends on the value being replaced.
        ASSERT_TRUE(Controller().LoadSettings(&s));
        EXPECT_GE(s.language, 0);
        EXPECT_LE(s.language, 2);
        // NaN fails both comparisons, so this condition rejects it as well as values out of range.
        EXPECT_TRUE(s.visibility > 0.0f && s.visibility <= 10000.0f) << s.visibility;
    }
}

TEST_F(GameControllerTest, AFileThatCannotBeCreatedIsNotAnError)
{
    // The writable folder would have to live inside a plain file.
    std::ofstream(folder / "plain") << "x";
    // Moves only the writable root. No folder can be created beneath a plain file, so the save has
    // nowhere to write and must simply return.
    Vision::File.SetupRoots(folder.c_str(), (folder / "plain" / "appdata").c_str());
    Controller().SaveSettings(Controller().GetSettings());
    EXPECT_FALSE(std::filesystem::exists(folder / "plain" / "appdata"));
    EXPECT_FALSE(Controller().LoadSettings(Controller().GetSettings()));
}

// Saves that fail part of the way, each run in a child process so that it can
// lose its rights or be killed; every one must leave the old file as it was.
TEST_F(GameControllerTest, AFailedSaveKeepsThePreviousSettings)
{
    const std::vector<unsigned char> previous = {2, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x16, 0x44};  // German, 600 m
    struct Case
    {
        const char* name;
        bool readOnly;  // the writable folder's rights are taken away
        bool killed;    // the child dies of the file-size limit in the write
        // A plain function pointer, which lambdas without captures convert to. The read-only case
        // changes the group before the user, because once the user is no longer root the group
        // can't be changed. Its exit code 3 marks a failed set-up and fails the check on how the
        // child ended.
        void (*limit)();  // in the child, before the save
    } cases[] = {
        {"read-only folder", true, false,
         [] {
             // Root writes anywhere: give up the rights as an ordinary user has none.
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                 _exit(3);
         }},
        {"write cut short by the file-size limit", false, false,
         [] {
             // With the signal ignored, a write past the limit returns an error and the save has
             // to deal with it. The last case leaves the signal at its default, which kills the
             // process in the middle of the write.
             std::signal(SIGXFSZ, SIG_IGN);
             // Five bytes is less than the 12 of the settings, so the write can't complete.
             const rlimit small = {5, 5};
             setrlimit(RLIMIT_FSIZE, &small);
         }},
        {"killed half-way by the file-size limit", false, true,
         [] {
             const rlimit small = {5, 5};
             setrlimit(RLIMIT_FSIZE, &small);
         }},
    };
    using std::filesystem::perms;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreSettingsFile(previous);
        // mkdtemp gives rights to the owner alone. A child that has given up root must still be
        // able to pass through this folder to reach the writable one, or it would fail for the
        // wrong reason.
        std::filesystem::permissions(folder, perms::owner_all | perms::others_read | perms::others_exec);
        if (c.readOnly)
            std::filesystem::permissions(appData, perms::owner_read | perms::owner_exec | perms::others_read |
                                                      perms::others_exec);
        // Empties the output buffers before the fork, so the child doesn't inherit pending text
        // that could be printed twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            c.limit();
            // Every value differs from the previous file, so even a partial overwrite would show
            // in the byte comparison.
            GameController::SSettings s = {1, 1, {0, 0, 0}, 900.0f};
            Controller().SaveSettings(&s);
            // Ends the child at once, without returning into the test framework: TearDown would
            // delete the folder that the parent still has to examine.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Gives the write permission back before anything else happens: the load below has to
        // remove leftovers, the next case stores its file again, and TearDown deletes the folder.
        std::filesystem::permissions(appData, perms::owner_all);
        // An exit code of 0 shows that SaveSettings returned normally even though it could not
        // save. The killed case must die of this very signal, not of some other crash.
        const bool endedAsExpected = c.killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ
                                              : WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(endedAsExpected) << status;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(FetchSettingsFile(bytes));
        EXPECT_EQ(bytes, previous);
        // Starts from values unlike the stored ones, so language 2 and 600 m can only come from
        // the file.
        GameController::SSettings s = {0, 1, {0, 0, 0}, 400.0f};
        EXPECT_TRUE(Controller().LoadSettings(&s));
        EXPECT_EQ(s.language, 2);
        EXPECT_EQ(s.visibility, 600.0f);
        // A save that fails by itself cleans up after itself; what a killed
        // one may leave is gone after the load above, as at the next start.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(appData), std::filesystem::directory_iterator()), 1);
    }
}

// Bytes the process has read from files so far ("rchar"); -1 where the
// kernel does not tell.
long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // The file consists of "name: value" pairs. If it can't be opened, the first extraction fails
    // and the loop is skipped, giving -1.
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

TEST_F(GameControllerTest, OnlyTheSettingsBlockOfAHugeFileIsRead)
{
    // German, gyro view off, 600 m, then zeros up to 300 MB (sparse): more
    // than any file that is read whole.
    StoreSettingsFile({2, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x16, 0x44});
    // Extends the file to 314,572,800 bytes; the added part reads as zeros without being written.
    std::filesystem::resize_file(appData / "Settings.dat", 300u << 20);
    GameController::SSettings s = {0, 1, {0, 0, 0}, 400.0f};
    // The two readings enclose the load alone, so their difference is what the load read, plus a
    // little for the counter file itself.
    const long long before = BytesReadSoFar();
    ASSERT_TRUE(Controller().LoadSettings(&s));
    const long long after = BytesReadSoFar();
    EXPECT_EQ(s.language, 2);
    EXPECT_EQ(s.gyroView, 0);
    EXPECT_EQ(s.visibility, 600.0f);
    if (before >= 0)
    {
        // The folder listing on the way is read too, but not a megabyte of it.
        EXPECT_LT(after - before, 1 << 20);
    }
}

TEST_F(GameControllerTest, LoadingTheSettingsRemovesWhatKilledSavesLeft)
{
    // What 40 killed saves of the earlier versions left, and files of other names.
    StoreSettingsFile({1, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0x48, 0x43});
    // These names have six letters or digits after "Settings.dat." and must go. "Settings.dat.old"
    // below has the same beginning but only three, and must stay.
    for (const char* name : {"Settings.dat.a1B2c3", "Settings.dat.XyZ987", "Settings.dat.000000"})
        std::ofstream(appData / name) << "partial";
    for (const char* name : {"Notes.txt", "Settings.dat.old"})
        std::ofstream(appData / name) << "kept";
    GameController::SSettings s = {0, 1, {0, 0, 0}, 400.0f};
    // The load does the clearing; nothing is saved in this test.
    ASSERT_TRUE(Controller().LoadSettings(&s));
    EXPECT_EQ(s.language, 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(appData))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    const std::vector<std::string> kept = {"Notes.txt", "Settings.dat", "Settings.dat.old"};
    EXPECT_EQ(names, kept);
}

TEST_F(GameControllerTest, SettingsFileThatIsAFolderStaysAFolder)
{
    std::filesystem::create_directories(appData / "Settings.dat");
    testing::internal::CaptureStderr();
    Controller().SaveSettings(Controller().GetSettings());
    // Unlike a writable folder that can't be created, this failure is reported, in exactly one
    // line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Settings could not be saved to \"Settings.dat\"; the file is left as it was.\n");
    EXPECT_TRUE(std::filesystem::is_directory(appData / "Settings.dat"));
    // Nothing but the folder itself remains, so the failed save left no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(appData), std::filesystem::directory_iterator()), 1);
    EXPECT_FALSE(Controller().LoadSettings(Controller().GetSettings()));
}

TEST_F(GameControllerTest, ResetRunsItsStepsInOrder)
{
    using GC = GameController;
    gSteps.clear();
    Controller().SetResetObserver(RecordStep);
    Controller().Reset();
    // Every manager is cleared before the first one is initialised again, and the language is
    // loaded last.
    const std::vector<GC::EResetStep> full = {GC::StepGUIInit,   GC::StepTrainClear, GC::StepTrackClear,
                                              GC::StepRailClear, GC::StepSceneUnload, GC::StepLogClear,
                                              GC::StepTrainInit, GC::StepTrackInit, GC::StepRailInit,
                                              GC::StepSceneInit, GC::StepLoadLanguage};
    EXPECT_EQ(gSteps, full);

    gSteps.clear();
    Controller().ResetGame();
    // ResetGame runs the same sequence without its first step, StepGUIInit. The observer is still
    // set from above.
    const std::vector<GC::EResetStep> game(full.begin() + 1, full.end());
    EXPECT_EQ(gSteps, game);
}

TEST_F(GameControllerTest, ResetEmptiesEveryManagerAndTheTexts)
{
    CTrain* train = AddTrain(AddTrack(1000));
    Trains().SetPlayerTrain(train);
    LogManager::Instance().Add(3, "a.txt", "message");
    GUIManager::Instance().AddText(0, "Key", "Text");
    // Proves that the text was there, so the null pointer at the end is the work of the reset.
    ASSERT_STREQ(GUIManager::Instance().GetText("Key"), "Text");

    Controller().ResetGame();
    EXPECT_EQ(Trains().GetTrainCount(), 0);
    EXPECT_EQ(Trains().GetPlayerTrain(), nullptr);
    // The log is emptied before the scene re-creates itself (the sky's load
    // may report into it again): the earlier message is gone.
    for (int i = 0; i < LogManager::Instance().GetFileCount(); ++i)
        EXPECT_STRNE(LogManager::Instance().GetFile(i).file.GetBuffer(), "a.txt");
    // The texts go although StepGUIInit is not among ResetGame's steps. The bundle is an empty
    // temporary folder, so loading the language can't bring this key back.
    EXPECT_EQ(GUIManager::Instance().GetText("Key"), nullptr);
}

TEST_F(GameControllerTest, ResetGameKeepsTheSettingsAndResetRestoresThem)
{
    // All three values differ from the defaults 0, 1 and 400, so each check shows whether its
    // field was kept or restored.
    GameController::SSettings s = {2, 0, {0, 0, 0}, 600.0f};
    Controller().SetSettings(s);
    Controller().ResetGame();
    EXPECT_EQ(Controller().GetSettings()->language, 2);
    EXPECT_EQ(Controller().GetSettings()->gyroView, 0);
    EXPECT_EQ(Controller().GetSettings()->visibility, 600.0f);
    Controller().Reset();
    EXPECT_EQ(Controller().GetSettings()->language, 0);
    EXPECT_EQ(Controller().GetSettings()->gyroView, 1);
    EXPECT_EQ(Controller().GetSettings()->visibility, 400.0f);
}

TEST_F(GameControllerTest, TextsFallBackToEnglishOnly)
{
    GUIManager& gui = GUIManager::Instance();
    gui.AddText(0, "Only", "english");
    // The German text is added before the English one, and a second German one after both. The
    // lookup must therefore go by language first and, within a language, take the text added
    // first.
    gui.AddText(2, "Both", "deutsch");
    gui.AddText(0, "Both", "english");
    gui.AddText(2, "Both", "shadowed");
    // Written straight into the live settings: GetText follows the language at the next call, with
    // no reload.
    Controller().GetSettings()->language = 2;
    EXPECT_STREQ(gui.GetText("Only"), "english");
    EXPECT_STREQ(gui.GetText("Both"), "deutsch");
    Controller().GetSettings()->language = 0;
    EXPECT_EQ(gui.GetText("Missing"), nullptr);
    EXPECT_STREQ(gui.GetText("Both"), "english");
}

TEST_F(GameControllerTest, PlayClockStandsStillAcrossAPause)
{
    // Time that passes before the run starts must not count: the clock below reads 100, not 100.5.
    AdvanceClock(0.5);
    Controller().SetRunning(true);
    // Only the engine timer moves here. Controller().Update is never called, so the play time has
    // to follow the timer by itself.
    for (int i = 0; i < 100; ++i)
        AdvanceClock(1.0);
    EXPECT_FLOAT_EQ(Controller().GetPlayTime(), 100.0f);
    Controller().SetRunning(false);
    EXPECT_TRUE(VFmodManager::GlobalManager().IsPausedAll());
    for (int i = 0; i < 30; ++i)
        AdvanceClock(1.0);
    Controller().SetRunning(true);
    EXPECT_FALSE(VFmodManager::GlobalManager().IsPausedAll());
    EXPECT_FLOAT_EQ(Controller().GetPlayTime(), 100.0f);
    // Shows that the clock resumes from 100 and that the 30 seconds of the pause are not added
    // later.
    AdvanceClock(0.25);
    EXPECT_FLOAT_EQ(Controller().GetPlayTime(), 100.25f);
}

TEST_F(GameControllerTest, StartAtStopSetsTheClockAndTheRun)
{
    CTrack* track = AddTrack(5000);
    // Arrival at 8:15:00 is second 29,700 and departure is 30 seconds later; these give the play
    // time and the dwell time expected below.
    AddStation(track, 500, 1, 8 * 3600 + 15 * 60, 8 * 3600 + 15 * 60 + 30);
    AddStation(track, 2500, -1, 8 * 3600 + 20 * 60, 8 * 3600 + 21 * 60);
    CTrain* player = AddTrain(track);
    Trains().SetPlayerTrain(player);
    // A score other than zero, so that the check below shows StartAtStop clearing it.
    Controller().GetScore()->points = 7;

    Controller().StartAtStop(0);
    EXPECT_FLOAT_EQ(Controller().GetPlayTime(), 29700.0f);
    EXPECT_EQ(Controller().GetScore()->points, 0);
    const CTrain::SRunState* run = player->GetRunState();
    EXPECT_EQ(run->state, CTrain::AtStation);
    EXPECT_EQ(run->dwellLeft, 30.0f);
    // The display reads the run state before the next train update.
    ASSERT_NE(run->stop, nullptr);
    EXPECT_EQ(run->stop, player->GetStop(0));
    EXPECT_EQ(run->stopDistance, 0.0);
    EXPECT_EQ(run->arrivalIn, 0.0f);
    EXPECT_EQ(player->GetPosition(), 500.0);
    // The station's doors value of 1 selects the right side, and the doors are already opening
    // when StartAtStop returns.
    EXPECT_EQ(player->GetRightDoorState(), CTrain::Opening);
}

TEST_F(GameControllerTest, StartAtStopWithoutThatStopDoesNothing)
{
    CTrack* track = AddTrack(5000);
    CTrain* player = AddTrain(track);  // a track without stations
    Trains().SetPlayerTrain(player);
    AdvanceClock(0.5);
    Controller().GetScore()->points = 7;
    Controller().StartAtStop(0);
    Controller().StartAtStop(-1);
    // A successful StartAtStop sets the points to 0, so the 7 shows that both calls gave up before
    // changing anything.
    EXPECT_EQ(Controller().GetScore()->points, 7);
    EXPECT_EQ(player->GetRunState()->state, CTrain::Waiting);

    Trains().SetPlayerTrain(nullptr);
    Controller().StartAtStop(0);  // no player's train
    EXPECT_EQ(Controller().GetScore()->points, 7);
}

TEST_F(GameControllerTest, NothingAdvancesWhileNotRunning)
{
    CTrack* track = AddTrack(5000);
    AddStation(track, 500, 1, 100, 110);
    AddStation(track, 2500, 1, 300, 310);
    CTrain* player = AddTrain(track);
    Trains().SetPlayerTrain(player);
    Controller().StartAtStop(0);
    // Doors closing, brake released by all 8 notches and power at notch 5: orders that would set
    // the train going if the game were running.
    player->CloseRightDoors();
    player->ChangeBrakeNotch(-8);
    player->ChangePowerNotch(5);
    // A copy, so it keeps the position from before the updates.
    const hkvVec3 camera = SceneManager::Instance().GetCamera()->GetPosition();
    for (int i = 0; i < 10; ++i)
        Controller().Update(0.1f);
    EXPECT_EQ(player->GetPosition(), 500.0);
    EXPECT_EQ(player->GetSpeed(), 0.0f);
    // The order to close takes effect at once, but a second's worth of updates doesn't carry the
    // doors any further than Closing.
    EXPECT_EQ(player->GetRightDoorState(), CTrain::Closing);
    EXPECT_TRUE(SceneManager::Instance().GetCamera()->GetPosition() == camera);
}
