// "Sound.cfg" keys into the train's sound slots, its messages, and the
// default wave files of a folder without it.
#include "BveTrainTestSupport.h"
#include "TrainProbe.h"

namespace {

// A group of -1 with a null message stands for a key the reader accepts without giving the train a
// sound; -1 with a message stands for a refused line. In both cases index, file and looped go
// unread.
struct SSoundCase
{
    const char* name;
    const char* lines;     // Sound.cfg after "Version 1.0"; the wave files it names exist
    int group;             // the slot that gets the file; -1 for none
    int index;
    const char* file;      // the file in that slot, lower-cased
    bool looped;
    const char* message;   // the one message, on line 3; null for none
};

// Limits are tested from both sides: run 7 fills a slot and run 8 is refused, likewise motor 15
// and 16, while ats 255 and 256 differ in the message alone. The case of headers and keys does not
// matter, but blanks inside the brackets make "[ Run ]" an unknown class. A new row needs its wave
// name in kWaveFiles as well.
const SSoundCase kSoundCases[] = {
    {"run 0", "[Run]\n0 = run0.wav\n", CTrain::Run, 0, "run0.wav", true, nullptr},
    {"run 7", "[Run]\n7 = run7.wav\n", CTrain::Run, 7, "run7.wav", true, nullptr},
    {"run 8 is out of range", "[Run]\n8 = run8.wav\n", -1, 0, nullptr, false, "Invalid sound index."},
    {"flange 7", "[Flange]\n7=fl.wav\n", CTrain::Flange, 7, "fl.wav", true, nullptr},
    {"motor 15", "[Motor]\n15 = m15.wav\n", CTrain::Motor, 15, "m15.wav", true, nullptr},
    {"motor 16", "[Motor]\n16 = m16.wav\n", -1, 0, nullptr, false, "Invalid sound index."},
    {"motor -1", "[Motor]\n-1 = x.wav\n", -1, 0, nullptr, false, "Invalid sound index."},
    {"a switch word reads 0", "[Switch]\nPoint = p.wav\n", CTrain::SwitchSound, 0, "p.wav", true, nullptr},
    {"switch 1", "[Switch]\n1 = p.wav\n", -1, 0, nullptr, false, "Invalid sound index."},
    {"brake release", "[Brake]\nBC Release = a.wav\n", CTrain::AirBrakeRelease, 0, "a.wav", false, nullptr},
    {"brake release full", "[Brake]\nbc release full = a.wav\n", CTrain::AirBrakeReleaseFull, 0, "a.wav", false,
     nullptr},
    {"emergency", "[Brake]\nEmergency = e.wav\n", CTrain::AirBrakeReleaseHigh, 0, "e.wav", false, nullptr},
    {"BP Decomp is accepted", "[Brake]\nBP Decomp = d.wav\n", -1, 0, nullptr, false, nullptr},
    {"unknown brake key", "[Brake]\nHiss = h.wav\n", -1, 0, nullptr, false, "Invalid sound index."},
    {"compressor accepted", "[Compressor]\nLoop = c.wav\n", -1, 0, nullptr, false, nullptr},
    {"suspension accepted", "[Suspension]\nLeft = s.wav\n", -1, 0, nullptr, false, nullptr},
    {"breaker accepted", "[Breaker]\nOff = b.wav\n", -1, 0, nullptr, false, nullptr},
    {"primary horn", "[Horn]\nPrimary = h0.wav\n", CTrain::Klaxon, 0, "h0.wav", false, nullptr},
    {"secondary horn", "[Horn]\nSecondary = h1.wav\n", CTrain::Klaxon, 1, "h1.wav", false, nullptr},
    {"music horn", "[Horn]\nMusic = h2.wav\n", CTrain::Klaxon, 2, "h2.wav", false, nullptr},
    {"door file with a comma", "[Door]\nOpen Left = door, left.wav\n", CTrain::DoorLeftOpen, 0, "door, left.wav",
     false, nullptr},
    {"close left", "[Door]\nClose Left = cl.wav\n", CTrain::DoorLeftClose, 0, "cl.wav", false, nullptr},
    {"open right", "[Door]\nOpen Right = or.wav\n", CTrain::DoorRightOpen, 0, "or.wav", false, nullptr},
    {"close right", "[Door]\nClose Right = cr.wav\n", CTrain::DoorRightClose, 0, "cr.wav", false, nullptr},
    {"ats 255 accepted", "[Ats]\n255 = a.wav\n", -1, 0, nullptr, false, nullptr},
    {"ats 256", "[Ats]\n256 = a.wav\n", -1, 0, nullptr, false, "Invalid sound index."},
    {"buzzer correct accepted", "[Buzzer]\nCorrect = b.wav\n", -1, 0, nullptr, false, nullptr},
    {"pilot lamp off accepted", "[Pilot Lamp]\nOff = l.wav\n", -1, 0, nullptr, false, nullptr},
    {"brake handle apply", "[Brake Handle]\nApply = brake_on.wav\n", CTrain::BrakeNotchUp, 0, "brake_on.wav", false,
     nullptr},
    {"brake handle release", "[Brake Handle]\nRelease = r.wav\n", CTrain::BrakeNotchDown, 0, "r.wav", false, nullptr},
    {"brake handle max", "[Brake Handle]\nMax = x.wav\n", CTrain::BrakeNotchMax, 0, "x.wav", false, nullptr},
    {"brake handle min", "[Brake Handle]\nMin = n.wav\n", CTrain::BrakeNotchMin, 0, "n.wav", false, nullptr},
    {"master controller up", "[Master Controller]\nUp = u.wav\n", CTrain::PowerNotchUp, 0, "u.wav", false, nullptr},
    {"master controller down", "[Master Controller]\nDown = d.wav\n", CTrain::PowerNotchDown, 0, "d.wav", false,
     nullptr},
    {"master controller max", "[Master Controller]\nMax = x.wav\n", CTrain::PowerNotchMax, 0, "x.wav", false, nullptr},
    {"master controller min", "[Master Controller]\nMin = n.wav\n", CTrain::PowerNotchMin, 0, "n.wav", false, nullptr},
    {"reverser on", "[Reverser]\nOn = on.wav\n", CTrain::ReverserUp, 0, "on.wav", false, nullptr},
    {"reverser off", "[Reverser]\nOff = off.wav\n", CTrain::ReverserDown, 0, "off.wav", false, nullptr},
    {"noise is looped", "[Others]\nNoise = n.wav\n", CTrain::Noise, 0, "n.wav", true, nullptr},
    {"shoe accepted", "[Others]\nShoe = s.wav\n", -1, 0, nullptr, false, nullptr},
    {"header in capitals", "[RUN]\n2 = r.wav\n", CTrain::Run, 2, "r.wav", true, nullptr},
    {"header with blanks inside", "[ Run ]\n2 = r.wav\n", -1, 0, nullptr, false, "Invalid class."},
    {"unknown header", "[Whistle]\n0 = w.wav\n", -1, 0, nullptr, false, "Invalid class."},
    {"no section", "; no header\n0 = w.wav\n", -1, 0, nullptr, false, "Invalid class."},
    {"no key", "[Run]\n= r.wav\n", -1, 0, nullptr, false, "Syntax error."},
    {"no file", "[Run]\n0 =\n", -1, 0, nullptr, false, "Syntax error."},
    {"no '='", "[Run]\n0 r.wav\n", -1, 0, nullptr, false, "Syntax error."},
    {"a missing file fills nothing", "[Run]\n0 = absent.wav\n", -1, 0, nullptr, false, nullptr},
    {"comment after the file", "[Run]\n0 = r.wav ; the tunnel\n", CTrain::Run, 0, "r.wav", true, nullptr},
};

// A wave left out of this list fills no slot and logs nothing, which is what the absent.wav row
// relies on. Refused keys need their waves too: without run8.wav, an empty slot would no longer
// show that index 8 was turned down.
const char* const kWaveFiles[] = {"run0.wav", "run7.wav", "run8.wav", "fl.wav", "m15.wav", "m16.wav", "x.wav",
                                  "p.wav", "a.wav", "e.wav", "d.wav", "h.wav", "c.wav", "s.wav", "b.wav",
                                  "h0.wav", "h1.wav", "h2.wav", "door, left.wav", "cl.wav", "or.wav", "cr.wav",
                                  "l.wav", "brake_on.wav", "r.wav", "n.wav", "u.wav", "on.wav", "off.wav",
                                  "w.wav"};

}  // namespace

// Train.dat and the waves are written once; the loop then overwrites Sound.cfg and loads a new
// train for each row. The log, the count of filled slots and the one expected slot together show
// that the file went where the row says and nowhere else.
TEST_F(BveTrainFolderTest, SoundKeysFillTheirSlots)
{
    WriteCars(2);
    for (const char* file : kWaveFiles)
        Write(file, TinyWav());
    for (const SSoundCase& row : kSoundCases)
    {
        SCOPED_TRACE(row.name);
        // SetUp resets the world once per test, not per row, so log, scene and train are renewed
        // here. Otherwise the message of the "run 8" row would still be in the log when the
        // "flange 7" row compares it.
        LogManager::Instance().Clear();
        SceneManager::Instance().Unload();
        train = std::make_unique<CTrain>("test");
        Write("Sound.cfg", std::string("Version 1.0\n") + row.lines);
        // Load succeeds for refused keys as well: a bad line costs a message, not the train. A
        // failure here ends the test, so the remaining rows do not run.
        ASSERT_TRUE(Load());
        std::vector<SLoggedMessage> expected;
        if (row.message)
            expected.push_back({Logged("sound.cfg"), 3, row.message});
        // The whole log is compared, so an unexpected message about Train.dat fails the row too.
        EXPECT_EQ(LoggedMessages(), expected);
        if (row.group < 0)
        {
            EXPECT_EQ(FilledSoundSlots(*train), 0);
            continue;
        }
        EXPECT_EQ(FilledSoundSlots(*train), 1);
        EXPECT_TRUE(SlotHolds(*train, row.group, row.index, Logged(row.file)));
        EXPECT_EQ(SoundLooped(*train, row.group, row.index), row.looped);
    }
}

// This key fills two slots from one file, which a table row with its single group cannot express.
TEST_F(BveTrainFolderTest, PilotLampOnFillsLampAndBuzzer)
{
    WriteCars(1);
    Write("lamp.wav", TinyWav());
    // No version line is written here, and the empty log at the end shows that its absence is not
    // reported.
    Write("Sound.cfg", "[Pilot Lamp]\nOn = lamp.wav\n");
    ASSERT_TRUE(Load());
    EXPECT_TRUE(SlotHolds(*train, CTrain::Lamp, 0, Logged("lamp.wav")));
    EXPECT_TRUE(SlotHolds(*train, CTrain::Buzzer, 0, Logged("lamp.wav")));
    EXPECT_EQ(FilledSoundSlots(*train), 2);
    EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(BveTrainFolderTest, SoundMessagesCountLinesFromOne)
{
    WriteCars(1);
    // V is not a hex digit, so the escape \xBF ends before it; a first word starting with A to F
    // would need a string literal of its own.
    Write("Sound.cfg",
          "\xEF\xBB\xBFVersion 1.0\r\n"
          "; a comment line\r\n"
          "[ Run ]\r\n"
          "0 = a.wav\r\n"      // line 4
          "[Motor]\r\n"
          "\r\n"
          "99 = m.wav\r\n"     // line 7
          "[Horn]\r\n"
          "Primary\r\n");      // line 9
    ASSERT_TRUE(Load());
    EXPECT_EQ(LoggedMessages(), (std::vector<SLoggedMessage>{{Logged("sound.cfg"), 4, "Invalid class."},
                                                             {Logged("sound.cfg"), 7, "Invalid sound index."},
                                                             {Logged("sound.cfg"), 9, "Syntax error."}}));
}

// With no Sound.cfg in the folder the reader falls back to fixed file names. Sixteen waves exist
// and fifteen slots fill, because Motor15.wav is not taken.
TEST_F(BveTrainFolderTest, WithoutSoundCfgTheDefaultWaveFilesAreTried)
{
    WriteCars(2);
    for (const char* file : {"Motor0.wav", "Motor14.wav", "Motor15.wav", "Run7.wav", "Flange0.wav", "DoorOpn.wav",
                             "DoorClsL.wav", "DoorCls.wav", "DoorOpnR.wav", "Air.wav", "AirZero.wav",
                             "Klaxon2.wav", "Leave.wav", "Ding.wav", "Point.wav", "Loop.wav"})
        Write(file, TinyWav());
    ASSERT_TRUE(Load());

    struct SSlot
    {
        int group;
        int index;
        const char* file;  // lower-cased
        bool looped;
    };
    // For doors the file of the side wins over the common one: the left side takes DoorClsL.wav
    // although DoorCls.wav exists, and the right side, which has no file of its own, gets
    // DoorCls.wav.
    const SSlot filled[] = {
        {CTrain::Motor, 0, "motor0.wav", true},
        {CTrain::Motor, 14, "motor14.wav", true},
        {CTrain::Run, 7, "run7.wav", true},
        {CTrain::Flange, 0, "flange0.wav", true},
        {CTrain::DoorLeftOpen, 0, "dooropn.wav", false},     // no DoorOpnL.wav
        {CTrain::DoorLeftClose, 0, "doorclsl.wav", false},
        {CTrain::DoorRightOpen, 0, "dooropnr.wav", false},
        {CTrain::DoorRightClose, 0, "doorcls.wav", false},   // no DoorClsR.wav
        {CTrain::AirBrakeRelease, 0, "air.wav", false},
        {CTrain::AirBrakeReleaseFull, 0, "airzero.wav", false},
        {CTrain::Klaxon, 2, "klaxon2.wav", false},
        {CTrain::Buzzer, 0, "leave.wav", false},
        {CTrain::Lamp, 0, "ding.wav", false},
        {CTrain::SwitchSound, 0, "point.wav", true},
        {CTrain::Noise, 0, "loop.wav", true},
    };
    for (const SSlot& slot : filled)
    {
        SCOPED_TRACE(slot.file);
        EXPECT_TRUE(SlotHolds(*train, slot.group, slot.index, Logged(slot.file)));
        EXPECT_EQ(SoundLooped(*train, slot.group, slot.index), slot.looped);
    }
    // The default motor sounds stop at Motor14.wav.
    EXPECT_EQ(train->GetSound(CTrain::Motor, 15), nullptr);
    // Counting against the table also shows that slots whose default file is absent, such as Run 0
    // to 6, stay empty.
    EXPECT_EQ(FilledSoundSlots(*train), int(std::size(filled)));
    // Absent default files, such as Run0.wav, are not reported.
    EXPECT_TRUE(LoggedMessages().empty());
}
