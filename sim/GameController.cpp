#include "sim/GameController.h"

#include "core/LogManager.h"
#include "engine/app/VTimer.h"
#include "gui/GUIManager.h"
#include "sim/SimWorld.h"
#include "sim/Train.h"
#include "sim/TrainManager.h"
#include "world/SceneSettings.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// The settings block goes to disk as it lies in memory; the file is little-endian.
static_assert(std::endian::native == std::endian::little, "Settings.dat is written from a little-endian block");

namespace
{
const char kSettingsFile[] = "Settings.dat";
// Far beyond any slider setting; more would make every cell of the world visible.
constexpr float kMaxVisibility = 10000.0f;  // m
}

GameController& GameController::Instance()
{
    static GameController controller{};
    return controller;
}

bool GameController::LoadSettings(SSettings* out)
{
    // A save killed before it was done leaves its temporary file beside
    // the settings; the next start clears them away.
    Vision::File.RemoveUnfinishedWrites(kSettingsFile);
    // Only the block is read, whatever the file's size.
    std::vector<unsigned char> bytes;
    if (!Vision::File.ReadHead(kSettingsFile, bytes, sizeof(SSettings)))
        return false;
    // A short file is a broken one; mixing its bytes with the old block
    // would make settings nobody chose.
    if (bytes.size() != sizeof(SSettings))
        return false;
    SSettings block;
    std::memcpy(&block, bytes.data(), sizeof(block));
    // Both values index tables and size the view window further on.
    if (block.language < 0 || block.language > 2)
        block.language = 0;
    if (!std::isfinite(block.visibility) || block.visibility <= 0.0f || block.visibility > kMaxVisibility)
        block.visibility = kDefaultVisibility;
    *out = block;
    return true;
}

void GameController::SaveSettings(const SSettings* in)
{
    IVFileOutStream* stream = Vision::File.Create(kSettingsFile);
    bool saved = stream != nullptr;
    if (saved)
    {
        saved = stream->Write(in, sizeof(*in)) == static_cast<int>(sizeof(*in));
        // Close keeps the old file when anything failed, so it runs either way.
        saved = stream->Close() && saved;
    }
    if (!saved)
        std::fprintf(stderr, "Settings could not be saved to \"%s\"; the file is left as it was.\n", kSettingsFile);
}

void GameController::Notify(EResetStep step) const
{
    if (resetObserver != nullptr)
        resetObserver(step);
}

bool GameController::Reset()
{
    settings.language = 0;
    settings.gyroView = 1;
    settings.visibility = kDefaultVisibility;
    running = false;
    const bool guiStarted = GUIManager::Instance().Init();
    Notify(StepGUIInit);
    ResetCameraScoreAndManagers();
    return guiStarted;
}

void GameController::ResetGame()
{
    ResetCameraScoreAndManagers();
}

void GameController::ResetCameraScoreAndManagers()
{
    cameraMode = Cab;
    cameraBlend = 1.0f;
    cameraCar = 0;
    orbitAngle = 0.2f;
    orbitHeight = 4.0f;
    lookYaw = 0.0f;
    lookPitch = 0.0f;
    lookForward = hkvVec3();
    lookDragging = false;

    score = SScore{};
    clockStart = 0.0f;
    clockBase = 0.0f;

    // Trains point into tracks, tracks into rails and all into scene
    // resources: clear in that order, then re-create.
    TrainManager::Instance().Clear();
    Notify(StepTrainClear);
    TrackManager::Instance().Clear();
    Notify(StepTrackClear);
    RailManager::Instance().Clear();
    Notify(StepRailClear);
    SceneManager::Instance().Unload();
    Notify(StepSceneUnload);
    LogManager::Instance().Clear();
    Notify(StepLogClear);

    TrainManager::Instance().Init();
    Notify(StepTrainInit);
    TrackManager::Instance().Init();
    Notify(StepTrackInit);
    RailManager::Instance().Init();
    Notify(StepRailInit);
    SceneManager::Instance().Init();
    Notify(StepSceneInit);

    GUIManager::Instance().LoadLanguage();
    Notify(StepLoadLanguage);
}

void GameController::Update(float dt)
{
    if (!running)
        return;
    TrainManager::Instance().Update(dt);
    UpdateCamera(dt);
    UpdateScore(dt);
    SceneManager::Instance().Update(dt);
    GUIManager::Instance().Update(dt);
}

void GameController::SetRunning(bool value)
{
    running = value;
    const float now = Vision::GetTimer()->GetTime();
    if (value)
    {
        VFmodManager::GlobalManager().SetPauseAll(false);
        clockStart = now;
    }
    else
    {
        VFmodManager::GlobalManager().SetPauseAll(true);
        clockBase += now - clockStart;
    }
}

float GameController::GetPlayTime() const
{
    return clockBase + (Vision::GetTimer()->GetTime() - clockStart);
}

void GameController::StartAtStop(int i)
{
    CTrain* player = TrainManager::Instance().GetPlayerTrain();
    if (player == nullptr)
        return;
    const CTrain::SStop* stop = player->GetStop(i);
    if (stop == nullptr)
        return;
    const int arrival = stop->arrival;
    TrainManager::Instance().ForEachOtherTrain(arrival);
    // The clock is set before the player's train so that the train's run
    // state, read by the display in this very frame, times the stop from it.
    clockStart = Vision::GetTimer()->GetTime();
    clockBase = static_cast<float>(arrival);
    player->StartAtStop(i);
    score = SScore{};
}
