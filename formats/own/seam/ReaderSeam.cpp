// SEAM: stand-in implementations; see ReaderSeam.h.
#include "formats/own/seam/ReaderSeam.h"


namespace {

// Empties the list after deleting its items, so that no dead pointer stays in it and a second call
// finds nothing to delete.
template <typename T>
void DeleteAll(Array<T*>& list)
{
    for (T* item : list)
        delete item;
    list.Release();
}

}  // namespace

GUIManager& GUIManager::Instance()
{
    static GUIManager manager;
    return manager;
}

void GUIManager::ClearTexts()
{
    for (Array<SLocalizeText>& table : texts)
        table.Release();
}

void GUIManager::AddText(int table, const String& key, const String& text)
{
    if (table < 0 || table >= kLanguageCount)
        return;
    SLocalizeText& entry = texts[table].PushBack(SLocalizeText());
    entry.key = key;
    entry.text = text;
}

// Needs a table in range and a key that is not null, both checked by GetText. The result points
// into the stored entry, so it lasts only until the table changes.
const char* GUIManager::FindText(int table, const char* key) const
{
    for (const SLocalizeText& entry : texts[table])
        if (entry.key.Equals(key, 1))
            return entry.text.GetBuffer();
    return nullptr;
}

const char* GUIManager::GetText(const char* key) const
{
    if (key == nullptr)
        return nullptr;
    // A language out of range goes straight to English; language 2 searches table 2 first, then
    // table 0.
    const char* text = language >= 0 && language < kLanguageCount ? FindText(language, key) : nullptr;
    return text ? text : FindText(0, key);
}

void CTrainCar::AddBody(CObject* object)
{
    if (object)
        bodies.PushBack(object);
}

CTrain::CTrain(const String& trainName) : name(trainName) {}

// Pointers obtained from AddCar or GetCar end with the train; the bodies the cars refer to are not
// deleted.
CTrain::~CTrain() { DeleteAll(cars); }

CTrainCar* CTrain::AddCar() { return cars.PushBack(new CTrainCar); }

CTrainCar* CTrain::GetCar(int i) const { return i < 0 || i >= cars.GetCount() ? nullptr : cars[i]; }

void CTrain::SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e)
{
    if (row >= 0 && row < kAccelRows)
        accelTable[row] = SAccelRow{a0, a1, v1, v2, e};
}

// An accepted sound replaces the slot's earlier pointer without deleting it; a refused one leaves
// the slot as it was.
bool CTrain::SetSound(int group, int index, CSound* sound)
{
    if (sound == nullptr || group < 0 || group >= kSoundGroups || index < 0 || index >= kSoundIndices)
        return false;
    soundSlots[group][index] = sound;
    return true;
}

// Points are appended unsorted, so a curve keeps the order of the calls.
void CTrain::AddMotorPoint(int kind, int index, const SMotorPoint& point)
{
    if ((kind == 0 || kind == 1) && index >= 0 && index < kSoundIndices)
        motorCurves[kind][index].PushBack(point);
}

int CTrain::SetRoute(CTrack* route, int offset)
{
    track = route;
    routeOffset = offset;
    return route ? route->GetStationCount() : 0;
}

TrainManager& TrainManager::Instance()
{
    static TrainManager manager;
    return manager;
}

// Each train deletes its own cars, so train and car pointers handed out earlier are no longer
// valid after this.
void TrainManager::Clear() { DeleteAll(trains); }

CTrain* TrainManager::CreateTrain(const String& name) { return trains.PushBack(new CTrain(name)); }

String CMoxMapParser::lastPath;
Array<String> CMoxMapParser::lastDefines;
int CMoxMapParser::loads = 0;

bool CMoxMapParser::Load(const char* mapPath, const Array<String>& defines)
{
    // Recorded before the file is opened, so a failed load is counted and leaves its path and
    // defines too.
    ++loads;
    lastPath = mapPath;
    lastDefines = defines;
    if (!Open(mapPath))
    {
        Error("File does not exist.");
        return false;
    }
    Close();
    return true;
}
