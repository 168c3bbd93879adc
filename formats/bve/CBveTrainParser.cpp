// The load sequence of a BVE train folder and its "Train.dat": pieces ended
// by ',' or a line feed, '#' headers, values applied per section.
#include "formats/bve/CBveTrainParser.h"

#include "formats/bve/BveTrainWorld.h"

#include <cstdint>

namespace {

// Pieces that name the file format; dropped wherever they stand.
const char* const kFormatIdentifiers[] = {"BVE2000000", "BVE2060000", "OpenBve"};

constexpr float kMillimetre = 0.001f;  // m per mm
constexpr float kPercent = 0.01f;      // factor per percent

// The whole piece must match, ignoring ASCII case, so a longer piece that merely contains an
// identifier is kept as a header or value.
bool IsFormatIdentifier(const String& piece)
{
    for (const char* identifier : kFormatIdentifiers)
        if (piece.Equals(identifier, 0))
            return true;
    return false;
}

}  // namespace

// ParseTrainSection compares whole headers, so the "#" row matches only a lone '#', never an
// unknown "#Name". A row with a null apply swallows its values without a message, while a header
// not listed here reports "Invalid class." once it has values.
const CBveTrainParser::STrainSection CBveTrainParser::kTrainSections[] = {
    {"#Acceleration", &CBveTrainParser::ApplyAcceleration},  // 8 rows of 5 traction parameters
    {"#Performance", &CBveTrainParser::ApplyDeceleration},   // value 0: deceleration, km/h/s
    {"#Deceleration", &CBveTrainParser::ApplyDeceleration},  // the same
    {"#Delay", &CBveTrainParser::ApplyDelay},                // power and brake delays, s
    {"#Move", &CBveTrainParser::ApplyMove},                  // jerks and cylinder rates
    {"#Brake", &CBveTrainParser::ApplyBrake},                // value 2: air brake speed, km/h
    {"#Pressure", &CBveTrainParser::ApplyPressure},          // cylinder service and emergency maxima
    {"#Handle", &CBveTrainParser::ApplyHandle},              // power and brake notch counts
    {"#Cockpit", &CBveTrainParser::ApplyCockpit},            // driver's eye, mm
    {"#Cab", &CBveTrainParser::ApplyCockpit},                // the same
    {"#Car", &CBveTrainParser::ApplyCar},                    // car counts and length
    {"#Device", nullptr},                                    // not used
    {"#Motor_P1", &CBveTrainParser::ApplyPowerMotor},        // power motor table
    {"#Motor_P2", &CBveTrainParser::ApplyPowerMotor},        // the same table
    {"#Motor_B1", &CBveTrainParser::ApplyBrakeMotor},        // brake motor table
    {"#Motor_B2", &CBveTrainParser::ApplyBrakeMotor},        // the same table
    {"#", nullptr},                                          // an empty header
};

void CBveTrainParser::ResetReading()
{
    CSimpleParser::ResetReading();
    section.Clear();
    values.Release();
}

bool CBveTrainParser::Load(const char* folder, CTrain* target)
{
    if (!target)
        return false;
    train = target;
    section.Clear();
    values.Release();
    // Cleared for each load so that a train without a cockpit section does not take over the cab
    // position of the train read before.
    cabX = cabZ = cabY = 0.0f;
    // BuildMotorCurves reads every slot, including those no motor section wrote, so the tables
    // need their full 16 * 1000 entries before any reading starts.
    for (Array<float>* table : {&powerVolume, &powerPitch, &brakeVolume, &brakePitch})
    {
        table->Release();
        table->Resize(kMotorSounds * kMotorRows);
    }

    String file;
    file.Format("%s\\Train.dat", folder ? folder : "");
    if (!Open(file.GetBuffer()))
    {
        CParser::Error(GetOpenFailure());
        return false;
    }
    ReadTrainFile();
    Close();
    // Runs once after the whole file, because several motor sections can write into the same
    // table.
    BuildMotorCurves();

    file.Format("%s\\Sound.cfg", folder ? folder : "");
    if (Open(file.GetBuffer()))
    {
        ReadConfigFile(&CBveTrainParser::ParseSoundLine, "Version 1.0");
        Close();
    }
    else
        LoadDefaultSounds();

    // Read after "Train.dat", since its car and coupler lines look up by number the cars that
    // ApplyCar has added.
    file.Format("%s\\Extensions.cfg", folder ? folder : "");
    if (Open(file.GetBuffer()))
    {
        ReadConfigFile(&CBveTrainParser::ParseExtensionsLine, nullptr);
        Close();
    }
    return true;
}

void CBveTrainParser::ReadTrainFile()
{
    while (!IsEOF())
    {
        String piece(ReadLine(','));
        CutComment(piece);
        // A row ending in ',' leaves an empty piece before the line feed: "1,2," gives "1", "2"
        // and "". Dropping it keeps the value numbers the Apply methods rely on.
        if (piece.IsEmpty() || IsFormatIdentifier(piece))
            continue;
        if (piece[0] == '#')
        {
            // A header closes the section before it, so the gathered values are applied while
            // section still holds the old name, and only then are both replaced.
            ParseTrainSection();
            values.Release();
            section = piece;
        }
        else
            values.PushBack(piece);
    }
    // No header follows the last section, so its values are applied here.
    ParseTrainSection();
}

void CBveTrainParser::ParseTrainSection()
{
    if (values.IsEmpty())
        return;
    for (const STrainSection& known : kTrainSections)
    {
        if (!section.Equals(known.name, 0))
            continue;
        if (known.apply)
            (this->*known.apply)();
        return;
    }
    Error("Invalid class.");
}

// A short section is still applied in full, its missing values as 0: "#Delay" with two values sets
// both brake delays to 0.
float CBveTrainParser::FloatValue(int k) const
{
    return k < values.GetCount() ? values[k].ToFloat() : 0.0f;
}

int CBveTrainParser::IntValue(int k) const
{
    return k < values.GetCount() ? values[k].ToInt() : 0;
}

void CBveTrainParser::ApplyAcceleration()
{
    for (int row = 0; row < 8; ++row)
    {
        // Row 2, for example, takes values 10 to 14; a full table has 40 values.
        const int k = row * 5;
        train->SetNotchAcceleration(row, FloatValue(k), FloatValue(k + 1), FloatValue(k + 2), FloatValue(k + 3),
                                    FloatValue(k + 4));
    }
}

void CBveTrainParser::ApplyDeceleration()
{
    train->SetDeceleration(FloatValue(0));
}

void CBveTrainParser::ApplyDelay()
{
    train->SetPowerDelay(FloatValue(0), FloatValue(1));
    train->SetBrakeDelay(FloatValue(2), FloatValue(3));
}

void CBveTrainParser::ApplyMove()
{
    train->SetPowerJerk(FloatValue(0), FloatValue(1));
    train->SetBrakeJerk(FloatValue(2), FloatValue(3));
    train->SetCylinderDelta(FloatValue(4), FloatValue(5));
}

void CBveTrainParser::ApplyBrake()
{
    train->SetAirBrakeSpeed(FloatValue(2));
}

void CBveTrainParser::ApplyPressure()
{
    train->SetCylinderMax(FloatValue(0), FloatValue(1));
}

void CBveTrainParser::ApplyHandle()
{
    // A count below one means the file gives none: eight notches.
    const int power = IntValue(1);
    const int brake = IntValue(2);
    // A missing count reads 0 and so becomes eight too. Without any handle values this method is
    // not called and the train keeps its own counts.
    train->SetPowerNotchCount(power < 1 ? 8 : power);
    train->SetBrakeNotchCount(brake < 1 ? 8 : brake);
}

void CBveTrainParser::ApplyCockpit()
{
    // The file's order is x, height, then position along the car; 1500 becomes 1.5 m. ApplyCar
    // copies these into the cars it makes, so a cockpit section read later does not move them.
    cabX = FloatValue(0) * kMillimetre;
    cabY = FloatValue(1) * kMillimetre;
    cabZ = FloatValue(2) * kMillimetre;
}

void CBveTrainParser::ApplyCar()
{
    // Summed wide: two counts near the int32 limit must not wrap.
    const int64_t count = int64_t(IntValue(1)) + int64_t(IntValue(3));
    const float length = FloatValue(4);
    if (count < 1)
        return;
    // A count no train has would only exhaust memory.
    if (count > kMaxCars)
    {
        Error("Invalid car index.");
        return;
    }
    // The driver's place is measured from the car's front end: with cabZ -1 m and a 20 m car it
    // lies 9 m ahead of the centre.
    const float front = cabZ + length / 2;
    for (int i = 0; i < count; ++i)
    {
        CTrainCar* car = train->AddCar();
        car->SetLength(length);
        car->SetAxles(length / 2, length / 2);
        // Tested before the last-car case, so the car of a one-car train gets the forward cab.
        if (i == 0)
            car->SetDriverPosition(cabX, front, cabY);
        else if (i == count - 1)
            car->SetDriverPosition(-cabX, -front, -cabY);  // the last car's cab faces backward, its height too
        else
            car->SetDriverPosition(0.0f, 0.0f, cabY);
    }
}

void CBveTrainParser::ApplyPowerMotor()
{
    ApplyMotorTable(powerVolume, powerPitch);
}

void CBveTrainParser::ApplyBrakeMotor()
{
    ApplyMotorTable(brakeVolume, brakePitch);
}

void CBveTrainParser::ApplyMotorTable(Array<float>& volume, Array<float>& pitch)
{
    // Each row is three values: sound index, pitch, volume. An incomplete last row is dropped by
    // the division.
    int rows = values.GetCount() / 3;
    if (rows > kMotorRows)
        rows = kMotorRows;
    for (int row = 0; row < rows; ++row)
    {
        // Tested unsigned, so -1 and every other negative index mean silence.
        const unsigned sound = static_cast<unsigned>(values[row * 3].ToInt());
        if (sound >= unsigned(kMotorSounds))
            continue;
        // Each sound owns a block of 1000 rows: sound 2, row 5 is slot 2005. Rows skipped above
        // still count, so a row's place keeps standing for its speed.
        const int slot = int(sound) * kMotorRows + row;
        pitch[slot] = values[row * 3 + 1].ToFloat() * kPercent;
        volume[slot] = values[row * 3 + 2].ToFloat() * kPercent;
    }
}

void CBveTrainParser::BuildMotorCurves()
{
    for (int sound = 0; sound < kMotorSounds; ++sound)
        for (int row = 0; row < kMotorRows; ++row)
        {
            const int slot = sound * kMotorRows + row;
            // Row 250 stands for 50 km/h, and the last row for 199.8 km/h.
            const float speed = float(row) * kMotorRowSpeed;
            train->AddMotorPoint(0, sound, {speed, powerVolume[slot], powerPitch[slot]});
            train->AddMotorPoint(1, sound, {speed, brakeVolume[slot], brakePitch[slot]});
        }
}

// The result of parseLine is ignored, so a syntax error costs only its own line.
void CBveTrainParser::ReadConfigFile(bool (CBveTrainParser::*parseLine)(const String&), const char* skipped)
{
    while (!IsEOF())
    {
        String text(ReadLine());
        CutComment(text);
        if (text.IsEmpty() || (skipped && text.Equals(skipped, 0)))
            continue;
        // The header keeps its brackets, which the key tables and SectionNumber's offsets count
        // on.
        if (text[0] == '[')
            section = text;
        else
            (this->*parseLine)(text);
    }
}

void CBveTrainParser::CutComment(String& text)
{
    const int comment = text.FindFirstOf(";");
    if (comment < String::kNotFoundFirst)
        text.Keep(0, comment);
    // Trimmed after the cut, so "20 ; length" becomes "20" and a line holding only a comment
    // becomes empty, which the callers drop.
    text.Trim();
}

int CBveTrainParser::SectionNumber(int from) const
{
    // For "[Car3]" the caller passes 4, just past "[Car", and gets 3; "[Coupler12]" with 8 gives
    // 12.
    return String(section, from, section.FindFirstOf("]")).ToInt();
}

String CBveTrainParser::FolderPath(const String& name) const
{
    String path;
    path.Format("%s\\%s", GetDirectory(), name.GetBuffer());
    return path;
}
