// SEAM: stand-in implementations; see ReaderSeam.h.
#include "formats/own/seam/ReaderSeam.h"

#include "engine/file/VFileAccessManager.h"

namespace {

// A stand-in load succeeds when the file manager can open the file.
bool Loadable(const String& path)
{
    IVFileInStream* stream = Vision::File.Open(path.GetBuffer());
    if (stream == nullptr)
        return false;
    stream->Close();
    return true;
}

String Lowered(const String& path)
{
    String lower(path);
    lower.MakeLower();
    return lower;
}

template <typename T>
int IndexOf(const Array<T*>& list, const T* item)
{
    for (int i = 0; item != nullptr && i < list.GetCount(); ++i)
        if (list[i] == item)
            return i;
    return -1;
}

template <typename T>
void DeleteAll(Array<T*>& list)
{
    for (T* item : list)
        delete item;
    list.Release();
}

}  // namespace

SceneManager& SceneManager::Instance()
{
    static SceneManager manager;
    return manager;
}

void SceneManager::Unload()
{
    DeleteAll(textures);
    DeleteAll(objects);
    DeleteAll(sounds);
}

VTextureObject* SceneManager::LoadTexture(const String& path, int flags)
{
    const String lower = Lowered(path);
    for (VTextureObject* texture : textures)
        if (texture->flags == flags && texture->path.Equals(lower.GetBuffer(), 0))
            return texture;
    if (!Loadable(lower))
        return nullptr;
    VTextureObject* texture = new VTextureObject;
    texture->path = lower;
    texture->flags = flags;
    textures.PushBack(texture);
    return texture;
}

int SceneManager::GetTextureIndex(VTextureObject* texture) const { return IndexOf(textures, texture); }

VTextureObject* SceneManager::GetTexture(int index) const
{
    return index < 0 || index >= textures.GetCount() ? nullptr : textures[index];
}

CObject* SceneManager::LoadObject(const String& path)
{
    const String lower = Lowered(path);
    for (CObject* object : objects)
        if (object->path.Equals(lower.GetBuffer(), 0))
            return object;
    if (!Loadable(lower))
        return nullptr;
    CObject* object = new CObject;
    object->path = lower;
    objects.PushBack(object);
    return object;
}

int SceneManager::GetObjectIndex(CObject* object) const { return IndexOf(objects, object); }

CSound* SceneManager::LoadSound(const String& path, int flags, bool looped)
{
    const String lower = Lowered(path);
    if (!looped)
        for (CSound* sound : sounds)
            if (!sound->looped && sound->flags == flags && sound->path.Equals(lower.GetBuffer(), 0))
                return sound;
    if (!Loadable(lower))
        return nullptr;
    CSound* sound = new CSound;
    sound->path = lower;
    sound->flags = flags;
    sound->looped = looped;
    sounds.PushBack(sound);
    return sound;
}

CSound* SceneManager::GetSound(int index) const
{
    return index < 0 || index >= sounds.GetCount() ? nullptr : sounds[index];
}

int SceneManager::GetSoundIndex(CSound* sound) const { return IndexOf(sounds, sound); }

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
    const char* text = language >= 0 && language < kLanguageCount ? FindText(language, key) : nullptr;
    return text ? text : FindText(0, key);
}

void CTrainCar::AddBody(CObject* object)
{
    if (object)
        bodies.PushBack(object);
}

CTrain::CTrain(const String& trainName) : name(trainName) {}

CTrain::~CTrain() { DeleteAll(cars); }

CTrainCar* CTrain::AddCar() { return cars.PushBack(new CTrainCar); }

CTrainCar* CTrain::GetCar(int i) const { return i < 0 || i >= cars.GetCount() ? nullptr : cars[i]; }

void CTrain::SetNotchAcceleration(int row, float a0, float a1, float v1, float v2, float e)
{
    if (row >= 0 && row < kAccelRows)
        accelTable[row] = SAccelRow{a0, a1, v1, v2, e};
}

bool CTrain::SetSound(int group, int index, CSound* sound)
{
    if (sound == nullptr || group < 0 || group >= kSoundGroups || index < 0 || index >= kSoundIndices)
        return false;
    soundSlots[group][index] = sound;
    return true;
}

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

void TrainManager::Clear() { DeleteAll(trains); }

CTrain* TrainManager::CreateTrain(const String& name) { return trains.PushBack(new CTrain(name)); }

String CMoxMapParser::lastPath;
Array<String> CMoxMapParser::lastDefines;
int CMoxMapParser::loads = 0;

bool CMoxMapParser::Load(const char* mapPath, const Array<String>& defines)
{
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
