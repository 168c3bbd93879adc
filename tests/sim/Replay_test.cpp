// Leaving a run and starting another at the same place: the second run's
// scene is culled as the first one's was, although the camera's view window
// has not moved since the first run ended.
#include "SimFixture.h"

#include "world/ObjectInstance.h"
#include "world/SceneManager.h"

namespace {

class ReplayTest : public SimTest
{
protected:
    // A run from a stop within the cell of the origin, where the sky is
    // created before the first frame moves it beside the camera.
    bool SkyShownAfterStartingARun()
    {
        CTrack* track = AddTrack(1000);
        AddStation(track, 20, 0, 0, 100000);
        CTrain* train = AddTrain(track);
        Trains().SetPlayerTrain(train);
        Controller().StartAtStop(0);
        Controller().SetRunning(true);
        for (int frame = 0; frame < 3; ++frame)
            Controller().Update(1.0f / 30.0f);
        const CObjectInstance* sky = SceneManager::Instance().GetSkyInstance();
        return sky != nullptr && sky->IsShown();
    }

    // What the in-game menu does on leaving a run.
    void LeaveTheRun()
    {
        Controller().SetRunning(false);
        Controller().ResetGame();
    }
};

TEST_F(ReplayTest, EveryRunAtTheSameStopShowsTheSky)
{
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        EXPECT_TRUE(SkyShownAfterStartingARun());
        LeaveTheRun();
    }
}

}  // namespace
