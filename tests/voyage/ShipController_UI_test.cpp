/*
 * Drives the real HUD prefab against a tug put together in the test and reads back what the player
 * would see. Signals run both ways: pointer and keys go through the panel's buttons to the tug,
 * while events of the tug, its ShipUI and its rope go to the texts, dials and lamps. HudPrefabTest
 * needs the order HUD, tug, setShip, because setShip is what joins the two. One test checks the
 * health text comparison without a HUD, and the last two fixtures load the HUD through scene data
 * to check links by path and registration.
 */
#include "voyage/ShipController_UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/DataManager.h"
#include "core/GyroscopeIndicator.h"
#include "core/SceneConteiner.h"
#include "platform/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/CameraRig.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "simulation/ShipUI.h"
#include "support/HudRig.h"
#include "ui/ButtonV2.h"
#include "voyage/Arrow_indicator.h"
#include "voyage/Bust_indicator.h"
#include "voyage/CMSwipeCam.h"
#include "voyage/CameraCollider.h"
#include "voyage/DistToFinish.h"
#include "voyage/ProgressBar.h"
#include "voyage/Vertical_slider.h"

using namespace engine;
using namespace rivertow;

namespace {

// A small tolerance per channel, for colours reached by a fade, where the last float digits may
// differ.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// The HUD prefab as the gameplay scene includes it, with a tug spawned after it.
class HudPrefabTest : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        hud = Engine::Get().Instantiate("voyage/Hud");
        ASSERT_NE(hud, nullptr);
        // Read before the first frame, so it tells about instantiating the prefab alone and not
        // about errors logged later.
        loadErrors = Log::CapturedContains("", LogLevel::Error);
        Step(2);
        panel = Find<ShipController_UI>("HudCanvas/ControlPanel");
        ASSERT_NE(panel, nullptr);

        tugGo = GameObject::Create("Tug");
        // The tug stays inactive until its temperature limits, ShipUI and rope are in place, so
        // they are there when it wakes. The limits 60 and 100 are the ones behind the
        // thermometer's numbers in the gauge test.
        tugGo->SetActive(false);
        tug = tugGo->AddComponent<ShipController>();
        tug->minTemp = 60;
        tug->maxTemp = 100;
        shipUI = tugGo->AddComponent<ShipUI>();
        GameObject* ropeGo = GameObject::Create("Rope", tugGo->transform());
        ropeGo->SetActive(false);  // the rope's own set-up is not needed for its events
        rope = ropeGo->AddComponent<CableComponent>();
        tug->Rope = rope;
        tugGo->SetActive(true);
        Step(1);
        // What the spawner does once the tug exists.
        panel->setShip(tug);
        Step(2);
    }
    template <class T>
    T* Find(const std::string& path) const {
        // Null means either that the path leads nowhere or that the object lacks the component, so
        // one check against null covers both.
        Transform* t = hud->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    Vector2 Centre(const std::string& path) const {
        // A missing path gives a point away from the buttons, so the test fails on its expectation
        // and not on a null pointer.
        Transform* t = hud->transform()->Find(path);
        return t ? RectTransform::Of(t->gameObject())->screenRect().center() : Vector2{-1, -1};
    }
    // Moves the pointer first and then holds the button down for one frame. It stays down until
    // Release, which lets a test check what happens during the hold.
    void Press(const std::string& path) {
        InputFeed::MouseMove(Centre(path));
        InputFeed::MouseButton(0, true);
        Step(1);
    }
    void Release() {
        InputFeed::MouseButton(0, false);
        Step(1);
    }

    GameObject* hud = nullptr;
    bool loadErrors = false;
    ShipController_UI* panel = nullptr;
    GameObject* tugGo = nullptr;
    ShipController* tug = nullptr;
    ShipUI* shipUI = nullptr;
    CableComponent* rope = nullptr;
};

TEST_F(HudPrefabTest, LoadsCleanlyAndRegistersThePanel) {
    EXPECT_FALSE(loadErrors);
    // The panel is looked up by its interface, the way code that does not know the concrete class
    // would find it.
    EXPECT_EQ(engine::SceneRegistry::Of(nullptr).Find<IShipControllerUIPanel>(), panel);
    EXPECT_NE(Find<CMSwipeCam>("CameraRig/VirtualCamera"), nullptr);
    auto* bar = Find<ProgressBar>("HudCanvas/ControlPanel/RopeBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parts.size(), 8u);
    EXPECT_EQ(bar->Colors.size(), 8u);
    // The pieces the voyage set-up and the result screen bind by path.
    EXPECT_NE(Find<DistToFinish>("HudCanvas/TopPanel/Distance"), nullptr);
    EXPECT_NE(Find<GyroscopeIndicator>("HudCanvas/TopPanel/Tilt"), nullptr);
    EXPECT_NE(Find<ProgressBar>("HudCanvas/TopPanel/LoadBar"), nullptr);
    EXPECT_NE(Find<CameraCollider>("CameraRig/CameraBounds"), nullptr);
}

TEST_F(HudPrefabTest, ThrottleAndTurboButtonsDriveTheTugByPointer) {
    const float offsetBefore =
        Find<CMSwipeCam>("CameraRig/VirtualCamera")->CMcamera->framing.trackedObjectOffset.x;
    Press("HudCanvas/ControlPanel/ForceButton");
    EXPECT_TRUE(panel->ForceButton->isPressed);
    EXPECT_GT(tug->UIPower(), 0);
    // Dragging from a button does not pan the camera.
    InputFeed::MouseMove(Centre("HudCanvas/ControlPanel/ForceButton") + Vector2(-300, 0));
    // The pointer is now 300 away from the button but was never released. The drag still belongs
    // to the button, so the camera's offset must stay as it was before the press.
    Step(2);
    EXPECT_FLOAT_EQ(Find<CMSwipeCam>("CameraRig/VirtualCamera")->CMcamera->framing.trackedObjectOffset.x,
                    offsetBefore);
    Release();
    EXPECT_FALSE(panel->ForceButton->isPressed);

    // Turbo lasts only as long as this button is held.
    Press("HudCanvas/ControlPanel/RopeButton");
    EXPECT_TRUE(tug->isTurboEnable);
    Release();
    EXPECT_FALSE(tug->isTurboEnable);
}

TEST_F(HudPrefabTest, KeyboardKeysWorkTheSameButtons) {
    // Key down and key up are fed in separate frames so that both changes are noticed. Space acts
    // as the turbo button and W as the throttle.
    InputFeed::Key(KeyCode::Space, true);
    Step(1);
    EXPECT_TRUE(tug->isTurboEnable);
    InputFeed::Key(KeyCode::Space, false);
    Step(1);
    EXPECT_FALSE(tug->isTurboEnable);
    InputFeed::Key(KeyCode::W, true);
    Step(1);
    EXPECT_GT(tug->UIPower(), 0);
    InputFeed::Key(KeyCode::W, false);
    Step(1);
    EXPECT_TRUE(panel->ForceButton->isPressed == false);
}

TEST_F(HudPrefabTest, ThrottleHeldDuringAPauseIsSentWhenTimeRuns) {
    Time::set_timeScale(0);
    Press("HudCanvas/ControlPanel/ForceButton");
    EXPECT_TRUE(panel->ForceButton->isPressed);
    // Frames still run at time scale zero, so the button registers the press, but no power reaches
    // the tug. Once time runs, the hold alone has to be enough, with no second press.
    EXPECT_FLOAT_EQ(tug->UIPower(), 0);
    Time::set_timeScale(1);
    Step(1);
    EXPECT_GT(tug->UIPower(), 0);
    Release();
}

TEST_F(HudPrefabTest, GaugesFollowTheTug) {
    // The text is cut to one decimal, while the arrow gets the full 73.24.
    shipUI->onHealsChange.Invoke(73.24f);
    EXPECT_EQ(panel->ShipHealsText->text(), "73.2");
    EXPECT_FLOAT_EQ(panel->Heals_arrow->Value, 73.24f);

    // Temperature zones from the tug's limits.
    EXPECT_FLOAT_EQ(panel->Termometr_arrow->MaxValue, 120);
    EXPECT_FLOAT_EQ(panel->Termometr_arrow->OverheatMinValue, 90);
    // 95 is past the overheat mark of 90 though still below the tug's maximum of 100, so the lamp
    // already turns red.
    shipUI->onTemperatureChange.Invoke(95);
    EXPECT_EQ(panel->Termometr_arrow->m_LampImageOn->color(), panel->Termometr_arrow->m_RedColor);

    // The boost dial starts at 1 and follows the turbo count.
    EXPECT_FLOAT_EQ(panel->Bust_indicator_->Value, 1);
    // The event is raised directly, so the dial is tested without running the turbo.
    tug->onTurboCountChange.Invoke(0.25f);
    EXPECT_FLOAT_EQ(panel->Bust_indicator_->Value, 0.25f);
    panel->SetWaveZones(0.5f);
    EXPECT_TRUE(panel->Bust_indicator_->ZoneImage->gameObject()->activeSelf());
}

TEST_F(HudPrefabTest, RopeLampStaysWhiteInTheFirstThreeSegments) {
    ProgressBar* bar = panel->RopeBrake_indicator.get();
    // With eight segments, 0.4 gives 3.2, rounds to 3 and lands on index 2, still white. 0.45
    // gives 3.6, rounds to 4 and lands on index 3, the first coloured one. An empty bar has index
    // -1 and is white too.
    struct Case {
        float strain;
        int segment;
        bool white;
    } cases[] = {{0.1f, 0, true}, {0.4f, 2, true}, {0.45f, 3, false}, {0.95f, 7, false}, {0.0f, -1, true}};
    for (const auto& c : cases) {
        rope->onUpdateBreakForce.Invoke(c.strain);
        // The wait outlasts the lamp's fade of 0.25 seconds, so the colour read is the final one.
        Wait(0.3f);
        EXPECT_EQ(bar->GetProgressId(), c.segment) << c.strain;
        // White cases never index Colors, which matters for the empty bar: -1 cast to an unsigned
        // size would be far out of range.
        const Color want = c.white ? Color::white() : bar->Colors[static_cast<std::size_t>(c.segment)];
        EXPECT_TRUE(Near(panel->m_RopeLampOn->color(), want)) << c.strain;
    }
    rope->onBlink.Invoke(true);
    EXPECT_TRUE(bar->isBlinking());
    rope->onBlink.Invoke(false);
    EXPECT_FALSE(bar->isBlinking());
}

TEST(ShipHealsTextTest, ValuesSaidToShowOneTextFormatAlike) {
    // Health falling as damage takes it, step by step, through many tenths and their edges.
    int alike = 0;
    // SameHealsText makes a one-sided promise: true must mean equal texts, while false claims
    // nothing. The starts cover three-digit and larger values, values under one and some close to
    // a rounding edge.
    for (float start : {100.0f, 73.25f, 45.9734f, 10.05f, 0.3f, 1234.56f, 9999.0f}) {
        // Holds the last value whose text would have been written. It moves on only after a false
        // answer, so later values are compared with an older one and small steps add up.
        float shown = start;
        // Two units at 0.0013 a step is roughly 1500 steps for most starts. The 0.3 start ends
        // earlier, at zero.
        for (float h = start; h > start - 2.0f && h > 0; h -= 0.0013f) {
            if (ShipController_UI::SameHealsText(h, shown)) {
                ++alike;
                EXPECT_EQ(FormatNumber(h, "N1"), FormatNumber(shown, "N1")) << h << " " << shown;
            } else {
                shown = h;
            }
        }
    }
    // Without this count, a function that always answered false would pass the loop above.
    EXPECT_GT(alike, 5000);  // most steps within a tenth are recognised
    // The first two pairs really differ in text: 73.24 shows 73.2 and 73.26 shows 73.3. Most of
    // the others are equal pairs that still get false: zero, a negative, a very large value, and
    // 99.95, which sits on the edge between 99.9 and 100.0. NaN and infinity must never count as
    // alike.
    struct Case {
        float a, b;
    } differ[] = {{73.24f, 73.26f},
                  {0.04f, 0.06f},
                  {-1.0f, -1.0f},
                  {0.0f, 0.0f},
                  {1e5f, 1e5f},
                  {std::nanf(""), 50.0f},
                  {50.0f, std::numeric_limits<float>::infinity()},
                  {99.95f, 99.95f}};
    for (const Case& c : differ)
        EXPECT_FALSE(ShipController_UI::SameHealsText(c.a, c.b)) << c.a << " " << c.b;
}

TEST_F(HudPrefabTest, HealthTextShowsEveryReportedHealth) {
    std::vector<float> reports;
    // Steps of 0.0137 give about seven reports per tenth, so many reports in a row leave the text
    // unchanged and some change it.
    for (float h = 100; h > 97; h -= 0.0137f) reports.push_back(h);
    // These add jumps, values at a rounding edge, health close to zero and the same value twice in
    // a row.
    for (float h : {97.05f, 97.04f, 42.0f, 0.05f, 0.04f, 100.0f, 100.0f}) reports.push_back(h);
    for (float h : reports) {
        shipUI->onHealsChange.Invoke(h);
        ASSERT_EQ(panel->ShipHealsText->text(), FormatNumber(h, "N1")) << h;
    }
    // Something else wrote over the text: the next report puts the health back.
    panel->ShipHealsText->set_text("?");
    // The last report was also 100, so comparing with the last reported value alone would leave
    // the "?" standing. The text actually shown has to count as well.
    shipUI->onHealsChange.Invoke(100.0f);
    EXPECT_EQ(panel->ShipHealsText->text(), "100.0");
}

TEST_F(HudPrefabTest, RopeLampShowsWhatARestartedTweenOnEveryReportWould) {
    ProgressBar* bar = panel->RopeBrake_indicator.get();
    Image* lamp = panel->m_RopeLampOn.get();
    // A second lamp driven the plain way: a new tween to the segment's colour on every report.
    Image* plain = GameObject::Create("PlainLamp", lamp->transform()->parent())->AddComponent<Image>();
    // Both lamps start from one colour, so a later difference can only come from how they are
    // driven.
    plain->set_color(lamp->color());
    Tween plainTween;
    auto report = [&](float strain) {
        // The event goes first because it updates the bar, and the segment is read from the bar
        // right after.
        rope->onUpdateBreakForce.Invoke(strain);
        const int i = bar->GetProgressId();
        Color to = Color::white();
        // A full bar reports 8, one past the last segment, so the upper limit keeps the index
        // valid and such a report aims at white.
        if (i > 2 && i < static_cast<int>(bar->parts.size()))
            to = bar->parts[static_cast<std::size_t>(i)]->color();
        // The old tween is ended first; otherwise two would write to the same lamp. Each new one
        // starts from the current colour, so with a report every frame the lamp covers only one
        // frame's share of the remaining way and never finishes in 0.25 seconds. A single tween
        // left running would be visibly faster.
        plainTween.Kill();
        plainTween = DOColor(plain, to, 0.25f);
        plainTween.SetEase(Ease::Linear);
    };
    // The phases cover a steady target, a lamp painted black while its target stays white, a
    // change of segment, several reports within one frame, and a new target set after only ten
    // frames, in the middle of a fade.
    struct Phase {
        float strain;
        int frames, reportsPerFrame;
        bool overwrite;  // something else writes the lamp first
    } phases[] = {{0.1f, 40, 1, false}, {0.1f, 30, 1, true},   {0.95f, 60, 1, false}, {0.95f, 20, 3, false},
                  {0.1f, 60, 2, false}, {0.45f, 10, 1, false}, {0.1f, 90, 1, false}};
    int frame = 0;
    for (const Phase& ph : phases) {
        if (ph.overwrite) {
            lamp->set_color(Color::black());
            plain->set_color(Color::black());
        }
        for (int f = 0; f < ph.frames; ++f, ++frame) {
            for (int r = 0; r < ph.reportsPerFrame; ++r) report(ph.strain);
            Step(1);
            // The comparison is exact and made on every frame, so the whole course of the fade has
            // to match and not just its end.
            ASSERT_EQ(lamp->color(), plain->color()) << "frame " << frame << " strain " << ph.strain;
        }
    }
}

TEST_F(HudPrefabTest, CoolingLeverWaitsForTheTemperatureLesson) {
    // SetUp bound the tug with no finished lesson available, so the lever starts disabled.
    EXPECT_FALSE(panel->WaterSlider->enabled());
    EXPECT_FALSE(panel->IsCoolingSliderActive());

    GameObject* go = GameObject::Create("Store");
    go->SetActive(false);
    auto* data = go->AddComponent<DataManager>();
    data->dataFile = "";
    go->SetActive(true);
    Step(1);
    // Index 10 is the lesson that unlocks the lever, so the list needs at least eleven entries.
    data->Tutorial.Branches.resize(11);
    data->Tutorial.Branches[10].isComplited = true;
    // Finishing the lesson does not by itself reach the panel in this test; binding the ship again
    // makes it look at the lessons anew.
    panel->setShip(tug);
    EXPECT_TRUE(panel->WaterSlider->enabled());
    EXPECT_TRUE(panel->IsCoolingSliderActive());
    PointerEventData e;
    panel->WaterSlider->OnPointerDown(e);
    EXPECT_FLOAT_EQ(tug->CollingSystem, 1);
}

TEST_F(HudPrefabTest, LockButtonsSlideInAndOut) {
    RectTransform* down = panel->RectWaterDown.get();
    RectTransform* up = panel->RectWaterUp.get();
    RectTransform* gate = panel->RectGateOpen.get();
    EXPECT_FALSE(down->gameObject()->activeSelf());
    EXPECT_FALSE(up->gameObject()->activeSelf());
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    // Zero is the hidden height the button slides from.
    EXPECT_FLOAT_EQ(down->anchoredPosition().y, 0);

    // With true, the water-down and gate buttons appear while water-up stays hidden.
    panel->enableGatewayButtons(true);
    EXPECT_TRUE(down->gameObject()->activeSelf());
    EXPECT_FALSE(up->gameObject()->activeSelf());
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    Wait(0.7f);
    EXPECT_NEAR(down->anchoredPosition().y, panel->startAnchorWDown.y, 1e-3);
    // Shows that the slide was a real one: if the resting height were zero as well, the check
    // before this would pass without any movement.
    EXPECT_GT(panel->startAnchorWDown.y, 0);

    int opened = 0;
    // The counter shows that the G key goes through the same event as a pointer press, once per
    // key press.
    panel->GateOpenButton->onDown.AddListener(Delegate<>([&] { ++opened; }));
    InputFeed::Key(KeyCode::G, true);
    Step(1);
    InputFeed::Key(KeyCode::G, false);
    Step(1);
    EXPECT_EQ(opened, 1);

    panel->disableGatewayButtons();
    Wait(0.7f);
    // The buttons are switched off after sliding out, hence the wait before this check.
    EXPECT_FALSE(down->gameObject()->activeSelf());
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    // Closing also removes the listeners, so the ones added for one lock do not fire at the next.
    // Here it also drops the lambda that refers to the local counter.
    EXPECT_EQ(panel->GateOpenButton->onDown.listenerCount(), 0u);
}

TEST_F(HudPrefabTest, RebindingDoesNotDoubleTheListeners) {
    // SetUp has already bound the tug once, so this makes three bindings in all. A count of one
    // means each setShip removes its earlier listeners, on the buttons as well as on the ship's
    // events; otherwise one press or report would be handled three times.
    panel->setShip(tug);
    panel->setShip(tug);
    EXPECT_EQ(panel->ForceButton->onDown.listenerCount(), 1u);
    EXPECT_EQ(shipUI->onHealsChange.listenerCount(), 1u);
    EXPECT_EQ(tug->onTurboCountChange.size(), 1u);
}

TEST_F(HudPrefabTest, GlowPulsesOnlyWhenEnabled) {
    Image* glow = panel->m_GlowGate.get();
    // The gate button starts hidden, so it is shown by hand for its glow to be animated.
    panel->RectGateOpen->gameObject()->SetActive(true);
    panel->AnimateGlowImage(glow, true);
    Wait(0.7f);
    EXPECT_GT(glow->color().a, 0.1f);
    panel->AnimateGlowImage(glow, false);
    // Switching the pulse off must bring the alpha all the way back to zero, and not leave it at
    // whatever point the pulse had reached.
    Wait(1.5f);
    EXPECT_FLOAT_EQ(glow->color().a, 0);
}

}  // namespace

namespace {

// The gameplay scene includes the HUD as a prefab and links into it by path: its start-up
// list calls the panel's MyAwake and the spawner holds the panel and the camera controller.
class HudInSceneTest : public hudtest::HudFixture {};

TEST_F(HudInSceneTest, SceneLinksIntoTheHudResolve) {
    const Json objects = Json::parse(R"([
      {"prefab": "voyage/Hud", "name": "Hud"},
      {"name": "Links", "active": false, "components": [
        {"type": "AwakeList", "Delay": 0.3, "onAwakeDelayed": [
          [{"target": "Hud/HudCanvas/ControlPanel:ShipController_UI", "method": "MyAwake"}]]}]},
      {"name": "Refs", "active": false, "components": [
        {"type": "ProgressBar", "parts": ["Hud/HudCanvas/TopPanel/LoadBar/Seg0:Image"]},
        {"type": "CameraCollider", "_CMSwipeCam": "Hud/CameraRig/VirtualCamera:CMSwipeCam"}]}
    ])");
    // Build returns the top objects in the order of the list, so index 2 is Refs. Links and Refs
    // are inactive: what is tested is resolving the paths, not running the components.
    std::vector<GameObject*> roots;
    const bool built =
        SceneLoader::Build(objects, "inline-gameplay", Engine::Get().activeScene(), nullptr, roots);
    // On failure each captured log line becomes a test failure, so the path that did not resolve
    // shows up in the report.
    if (!built)
        for (const auto& l : Log::Captured()) ADD_FAILURE() << l.text;
    ASSERT_TRUE(built);
    ASSERT_EQ(roots.size(), 3u);
    auto* refs = roots[2]->GetComponent<CameraCollider>();
    ASSERT_NE(refs, nullptr);
    EXPECT_NE(refs->_CMSwipeCam.get(), nullptr);
    // The start-up list's method and the bar's segment are not read back one by one, so a link of
    // theirs that logged an error is caught here.
    EXPECT_FALSE(Log::CapturedContains("", LogLevel::Error));
}

}  // namespace

namespace {

class HudRegistryTest : public hudtest::HudFixture {};

TEST_F(HudRegistryTest, RegistersWhateverTheSceneOrder) {
    // The HUD stands before SceneConteiner, so its panel and cameras wake before the object that
    // is asked for them.
    const Json objects = Json::parse(R"([
      {"prefab": "voyage/Hud", "name": "Hud"},
      {"name": "SceneConteiner", "components": [{"type": "SceneConteiner"}]}
    ])");
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneLoader::Build(objects, "inline-order", Engine::Get().activeScene(), nullptr, roots));
    // The test wakes the objects itself, in list order, which is what makes the order in the data
    // count.
    for (GameObject* r : roots) Engine::Get().awakeAndEnable(r);
    Step(2);
    SceneConteiner* sc = SceneConteiner::Conteiner();
    ASSERT_NE(sc, nullptr);
    EXPECT_NE(sc->CMCamera(), nullptr);
    EXPECT_NE(sc->MainCameraCollider(), nullptr);
    EXPECT_NE(sc->Controller_UI(), nullptr);
}

}  // namespace
