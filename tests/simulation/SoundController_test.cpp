/*
 * Checks that the tug's sounds follow the player's setting, the time scale, the camera zoom and
 * the events of the tug, throttle and winch. The fixture wires seven sources to one
 * SoundController, and the tests then change an input, run time where a glide or a per-frame
 * update needs it, and read the sources' volume, pitch and playing state. The panel and camera are
 * registered before Init, and the tug is handed to it directly. After a breakdown the controller
 * is paused and ignores winch events.
 */
#include "simulation/SoundController.h"

#include "core/DataManager.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

// The instruments as the sounds see them: a throttle button.
class ThrottlePanel : public engine::Component, public IShipControllerUIPanel {
  public:
    engine::Event<bool> throttle;
    bool IsCoolingSliderActive() const override { return true; }
    engine::Event<bool>* ThrottleButton() override { return &throttle; }
};

// Zoom runs from 2, fully in, to 10, fully out. The tests invoke the changed event themselves in
// place of a moving camera.
class ZoomCamera : public engine::Component, public IGameplayCamera {
  public:
    engine::Event<float> changed;
    engine::Vector2 OrtoLimits() const override { return {2, 10}; }
    engine::Event<float>& OrtoChanged() override { return changed; }
};

struct SoundsTest : SimFixture {
    DataManager* data = nullptr;
    simtest::BodilessTug tug;
    SoundController* sounds = nullptr;
    ThrottlePanel* panel = nullptr;
    ZoomCamera* camera = nullptr;
    engine::AudioSource *engineSrc = nullptr, *cooling = nullptr, *click = nullptr, *over = nullptr,
                        *winchLong = nullptr, *winchShort = nullptr, *turbo = nullptr;

    engine::AudioSource* Source(engine::GameObject* parent, const char* name, const char* clip, bool loop) {
        auto* a = engine::GameObject::Create(name, parent->transform())->AddComponent<engine::AudioSource>();
        // Nothing plays by itself, so a source found playing was started by the controller or by
        // the test.
        a->playOnAwake = false;
        a->loop = loop;
        a->set_clip(clip);
        return a;
    }

    void SetUp() override {
        SimFixture::SetUp();
        data = MakeStore();
        // Set before Init, which takes the engine's clip from the ship's data.
        data->ships[0].engineSound = "audio/engine_1";
        panel = engine::GameObject::Create("Panel")->AddComponent<ThrottlePanel>();
        engine::SceneRegistry::Of(panel).Register<IShipControllerUIPanel>(panel);
        camera = engine::GameObject::Create("Camera")->AddComponent<ZoomCamera>();
        engine::SceneRegistry::Of(camera).Register<IGameplayCamera>(camera);
        tug = simtest::MakeBodilessTug(0);
        auto* go = engine::GameObject::Create("ShipSounds");
        sounds = go->AddComponent<SoundController>();
        engineSrc = Source(go, "Engine", "audio/engine_1", true);
        cooling = Source(go, "Cooling", "cooling", true);
        click = Source(go, "Switch", "toggle_switch", false);
        over = Source(go, "Over", "winch_over", true);
        winchLong = Source(go, "Long", "winch_long", true);
        winchShort = Source(go, "Short", "winch_short", true);
        turbo = Source(go, "Turbo", "turbo", true);
        sounds->EngineSource = engineSrc;
        sounds->CoollingSource = cooling;
        sounds->ToggleSwitchSource = click;
        sounds->WinchOver = over;
        sounds->WinchLong = winchLong;
        sounds->WinchShort = winchShort;
        sounds->TurboSource = turbo;
        // The engine idles at 0.8 and reaches 1.6 at full throttle.
        sounds->Pitch = {0.8f, 1.6f};
        sounds->Init(data, tug.ship);
        Seconds(1.1f);  // past the start-up second
    }
};

TEST_F(SoundsTest, VolumesFollowTheSettingTheTimeScaleAndTheZoom) {
    ASSERT_TRUE(sounds->isInit);
    EXPECT_TRUE(engineSrc->isPlaying());
    EXPECT_EQ(engineSrc->clip(), engine::AudioClips::Find("audio/engine_1"));
    // The engine volume is sound x time scale x zoom factor, and the factor falls from 0.4 to 0.1
    // across the zoom range. Zoom 6 is half way from 2 to 10, so it gives 0.4 - 0.5 x 0.3 = 0.25.
    struct Case {
        float sound, timeScale, zoom, engine;
        const char* what;
    } cases[] = {
        {1, 1, 2, 0.4f, "fully zoomed in: maxKVolume"},
        {1, 1, 10, 0.1f, "fully zoomed out: minKVolume"},
        {1, 1, 6, 0.25f, "half way"},
        {1, 0.5f, 2, 0.2f, "slow motion halves it"},
        {1, 0, 2, 0, "a paused game is silent"},
    };
    for (const Case& c : cases) {
        data->player.SoundVolume = c.sound;
        engine::Time::set_timeScale(c.timeScale);
        camera->changed.Invoke(c.zoom);
        // The volumes are worked out per frame, so the new setting and time scale show only after
        // one.
        Frames(1);
        EXPECT_NEAR(engineSrc->volume(), c.engine, 1e-5f) << c.what;
        EXPECT_NEAR(over->volume(), c.engine, 1e-5f) << c.what;
        // The winch sources play at an eleventh of the engine's volume: 0.4 becomes about 0.036.
        EXPECT_NEAR(winchLong->volume(), c.engine / 11, 1e-5f) << c.what;
        EXPECT_NEAR(winchShort->volume(), c.engine / 11, 1e-5f) << c.what;
    }
    engine::Time::set_timeScale(1);
    data->player.SoundVolume = 0;
    // Started by hand so that turning the sound off has a second source to stop.
    cooling->Play();
    Frames(1);
    EXPECT_FALSE(engineSrc->isPlaying()) << "sound off stops the engine";
    EXPECT_FALSE(cooling->isPlaying());
    data->player.SoundVolume = 1;
    Frames(1);
    EXPECT_TRUE(engineSrc->isPlaying()) << "and sound on starts it again";
}

TEST_F(SoundsTest, TheEnginePitchGlidesWithTheThrottleAtAnyFrameRate) {
    // Each pass ends back at 0.8, so the second rate starts from the same pitch as the first.
    for (float dt : {1.0f / 30, 1.0f / 144}) {
        panel->throttle.Invoke(true);
        Seconds(0.5f, dt);
        // The glide covers 0.8 in one second, so a frame of 1/30 s moves the pitch by about 0.027.
        // The tolerance of 0.03 leaves room for one such frame.
        EXPECT_NEAR(engineSrc->pitch, 1.2f, 0.03f) << "half way after half the glide, dt " << dt;
        Seconds(0.55f, dt);
        EXPECT_FLOAT_EQ(engineSrc->pitch, 1.6f);
        panel->throttle.Invoke(false);
        Seconds(1.05f, dt);
        EXPECT_FLOAT_EQ(engineSrc->pitch, 0.8f);
    }
    data->player.SoundVolume = 0;
    Frames(1);
    // The pitch was left at 0.8 by the loop, so any glide started here would show.
    panel->throttle.Invoke(true);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(engineSrc->pitch, 0.8f) << "with the sound off the throttle changes no pitch";
}

TEST_F(SoundsTest, TurboGlidesEndAfterTheirTimeWhateverTheFrameRate) {
    // The last step, 0.07, does not divide the half second evenly: seven frames make 0.49 s and
    // the eighth passes the end. The glide must still land exactly on its target.
    for (float dt : {1.0f / 24, 1.0f / 60, 1.0f / 144, 0.07f}) {
        tug.ship->onTurboEnable.Invoke(true);
        EXPECT_TRUE(turbo->isPlaying());
        // A glide can only finish on a frame, so one frame is added to its 0.5 s.
        Seconds(0.5f + dt, dt);
        EXPECT_FLOAT_EQ(turbo->volume(), 1.0f) << "sound 1 x zoom factor 1, dt " << dt;
        EXPECT_FLOAT_EQ(turbo->pitch, 1.0f);
        EXPECT_FALSE(sounds->TurboSmoothVolumeCor) << "the glide has ended";
        tug.ship->onTurboEnable.Invoke(false);
        Seconds(0.5f + dt, dt);
        EXPECT_EQ(turbo->volume(), 0);
        EXPECT_FALSE(turbo->isPlaying()) << "a glide to silence stops the source, dt " << dt;
    }
    turbo->set_volume(0.7f);
    // No frame runs between this call and the check, so with a duration of 0 the target must be
    // set as the coroutine starts.
    sounds->StartCoroutine(sounds->SmoothVolume(turbo, 0.3f, 0));
    EXPECT_FLOAT_EQ(turbo->volume(), 0.3f) << "a glide of no time lands at once";
}

TEST_F(SoundsTest, CoolingClicksAndHissesWinchAndOverloadFollowTheRope) {
    tug.ship->SetCoolingSystem(1);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_TRUE(cooling->isPlaying());
    tug.ship->SetCoolingSystem(0);
    EXPECT_FALSE(cooling->isPlaying());

    using S = CableComponent::Status;
    // The order matters, because each status has to silence what the one before it started:
    // lengthening stops the short sound, and stopping ends the long one.
    struct Case {
        S status;
        bool shortOn, longOn;
    } cases[] = {
        {S::LengthShorting, true, false}, {S::LengthLonging, false, true}, {S::stopped, false, false}};
    for (const Case& c : cases) {
        // The handler is called directly, so no rope or winch is needed.
        sounds->winchStatusChange(c.status);
        EXPECT_EQ(winchShort->isPlaying(), c.shortOn) << static_cast<int>(c.status);
        EXPECT_EQ(winchLong->isPlaying(), c.longOn) << static_cast<int>(c.status);
    }
    sounds->winchOverPower(true);
    EXPECT_TRUE(over->isPlaying());
    sounds->winchOverPower(false);
    EXPECT_FALSE(over->isPlaying());

    // A broken tug: the winch and warning stop and later events are ignored.
    sounds->winchStatusChange(S::LengthLonging);
    tug.ship->set_Heals(0);
    EXPECT_TRUE(sounds->isPause);
    EXPECT_FALSE(winchLong->isPlaying());
    sounds->winchOverPower(true);
    EXPECT_FALSE(over->isPlaying());

    // The breakdown left the controller paused. Clearing that by hand makes the sound setting the
    // only reason for the silence checked next.
    sounds->isPause = false;
    data->player.SoundVolume = 0;
    Frames(1);
    sounds->winchStatusChange(S::LengthShorting);
    EXPECT_FALSE(winchShort->isPlaying()) << "with the sound off the winch stays silent";
    // The click may still be playing from the first switch, so it is stopped to make the check
    // below tell of the new one only.
    click->Stop();
    tug.ship->SetCoolingSystem(1);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_FALSE(cooling->isPlaying());
}

}  // namespace
