// The shipped lock hint in the real voyage scene: when the tug stops at the entrance gate the
// hint's slide shows the spotlight, lit on the lock button the player has to press next.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "simulation/ShipController.h"
#include "support/GameplayRig.h"
#include "tutorial/BlackoutShader.h"
#include "tutorial/TutorialBlackout.h"
#include "voyage/Gateway.h"

namespace {

using rivertow::TutorialBlackout;

// Plays the Gameplay scene up to the entrance gate and checks where the spotlight is drawn. The
// plan, the tutorial progress and the track are changed before the scene loads, so that it starts
// from them. The tug is then driven until the gate reports a stop, which brings up the hint's
// slide. Finally the spot in the overlay's draw item is compared with the button's position.
class TutorialLockSpotlightTest : public rigs::RigTest<voyagescene::GameplayRig> {};

TEST_F(TutorialLockSpotlightTest, TheLockHintLightsTheGateButton) {
    voyagescene::VoyagePlan plan;
    plan.fuel = 400;
    StartGameplay(77, plan);
    data->player.MaxFuel = 400;
    // Open 0 with close -1 is the state of a branch with no slide closed yet, so its first slide
    // is due.
    auto& lockBranch = data->Tutorial.Branches.at(3);  // the lock's own branch, not yet seen
    lockBranch.isComplited = false;
    lockBranch.CurSlideOpen = 0;
    lockBranch.CurSlideClose = -1;
    auto& parts = data->player.Track.Parts;
    parts[0].Distance = 900;
    parts[0].ToChangeDistance = 300;
    parts[0].isGatewayToUp = true;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
    rivertow::ShipController* tug = nullptr;
    // The condition also stores the tug it finds, and waits for isInit because the object can
    // exist before it is ready to be driven.
    ASSERT_GE(
        StepUntil([&] { return (tug = engine::FindObjectOfType<rivertow::ShipController>()) && tug->isInit; },
                  600),
        0);
    auto* gate = engine::SceneRegistry::Of(nullptr).Find<rivertow::Gateway>();
    ASSERT_NE(gate, nullptr);
    int stopped = 0;
    // Added before the tug moves, so that the stop cannot be missed.
    gate->onStopLeftGate.Add([&] { ++stopped; });
    engine::GameObject* tutorial = engine::GameObject::Find("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    engine::Transform* found = tutorial->transform()->Find("TutorialCanvas/Blackout");
    ASSERT_NE(found, nullptr);
    engine::GameObject* blackout = found->gameObject();
    EXPECT_FALSE(blackout->activeSelf()) << "dark only while the hint is shown";

    // Runs for at most 9000 frames and ends at the first stop. Power is set again in each frame
    // that allows manual control, and left alone in the others.
    for (int i = 0; i < 60 * 150 && stopped == 0; ++i) {
        if (tug->ManualControll()) tug->set_UIPower(1);
        Step();
    }
    ASSERT_GT(stopped, 0) << "tug at " << tug->GeneralX();
    Seconds(3);  // the lock buttons slide in, the spot fades in
    ASSERT_TRUE(blackout->activeSelf());
    auto* b = blackout->GetComponent<TutorialBlackout>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currentStep(), 0) << "lit on the entrance gate's button";

    auto* button = engine::GameObject::Find("Hud/HudCanvas/ControlPanel/LockButtons/GateOpen");
    ASSERT_NE(button, nullptr);
    // Read after the wait, because the button moves while it slides in and an earlier position
    // would not match the spot.
    const engine::Vector3 at = button->transform()->position();
    const engine::DrawItem* drawn = nullptr;
    for (const auto& it : engine::Renderer::Get()->frame().items())
        if (it.source == blackout->path()) drawn = &it;
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->material, nullptr);
    const auto spot = rivertow::BlackoutShader::SpotOf(*drawn->material, {0, 0, 0, 0});
    EXPECT_NEAR(spot.center.x, at.x, 2);
    EXPECT_NEAR(spot.center.y, at.y, 2);
    EXPECT_GT(spot.radii.x, 100) << "the spot takes in the whole button";
}

}  // namespace
