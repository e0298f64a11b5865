// The animated button: the press and release look (on real time), the sound of each kind of
// click, and the look that follows the button's usable flag.
#include "ui/btnTween.h"

#include "platform/audio/AudioSystem.h"
#include "support/WindowsRig.h"
#include "ui/AudioManager.h"
#include "ui/ButtonExtensions.h"

namespace uitest {
namespace {

using rivertow::btnTween;

// The fixture builds a purchase button of 300 by 120 with an image, a label and a badge tagged
// noTween, and gives it a preset made in code. The tests press it with simulated mouse input and
// read back its scale, its colours and the clips recorded by the audio system. Every kind of sound
// has a clip of its own, so the name of the clip tells which kind was chosen.
class btnTweenTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore();
        audio = engine::Instantiate("ui/AudioManager")->GetComponent<rivertow::AudioManager>();
        preset.Duration = 0.1f;
        preset.ScaleToDown = 0.8f;
        preset.ColorDown = {0.5f, 0.5f, 0.5f, 1};
        preset.ClickSound = engine::AudioClips::Find("click");
        preset.PurchaiseSound = engine::AudioClips::Find("test_purchase");
        preset.UpgradeSound = engine::AudioClips::Find("test_upgrade");
        preset.UnavaibleSound = engine::AudioClips::Find("test_unavailable");
        // The two volumes differ, so the volume of the last effect shows whether the unavailable
        // sound used its own setting.
        preset.Volume = 0.9f;
        preset.UnavaibleVolume = 0.3f;

        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Buy", canvas->transform());
        // Held inactive while the children, the preset and the sound type are added, since the
        // component takes its starting look from them.
        go->SetActive(false);
        engine::RectTransform::Of(go)->set_sizeDelta({300, 120});
        image = go->AddComponent<engine::Image>();
        image->set_color({1, 0, 0, 1});
        button = go->AddComponent<engine::Button>();
        auto* label = engine::GameObject::Create("Label", go->transform());
        text = label->AddComponent<engine::Text>();
        text->set_text("Buy");
        auto* badge = engine::GameObject::Create("Badge", go->transform());
        badge->set_tag("noTween");
        badgeImage = badge->AddComponent<engine::Image>();
        // The badge has a colour of its own, so a tween that ignored the tag would visibly change
        // it.
        badgeImage->set_color({0, 1, 0, 1});
        engine::RectTransform::Of(badge)->set_sizeDelta({10, 10});
        tween = go->AddComponent<btnTween>();
        tween->preset = &preset;
        tween->SoundType = btnTween::TypeSound::Purchais;
        go->SetActive(true);
        // The component sets itself up with a short delay, so a press before these frames would
        // meet an unfinished button.
        Step(2);  // the set-up after 1/60 s
    }
    // Returns the clips played since the last call and clears the record, so each check sees just
    // its own part of the test. One-shot plays are left out.
    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> out;
        for (const auto& p : engine::AudioSystem::Get()->plays())
            if (!p.oneShot) out.push_back(p.clip);
        engine::AudioSystem::Get()->ClearRecord();
        return out;
    }
    float Scale() const { return tween->transform()->localScale().x; }
    void PressAt() {
        // The UI is brought up to date first, so that the centre is read from the button's current
        // rectangle.
        engine::UISystem::Current()->Update();
        engine::InputFeed::MouseMove(engine::RectTransform::Find(tween->gameObject())->screenRect().center());
        engine::InputFeed::MouseButton(0, true);
        Step();
    }
    void Release() {
        engine::InputFeed::MouseButton(0, false);
        Step();
    }

    rivertow::btnTweenSettings preset;
    rivertow::DataManager* store = nullptr;
    rivertow::AudioManager* audio = nullptr;
    engine::Image* image = nullptr;
    engine::Image* badgeImage = nullptr;
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
    btnTween* tween = nullptr;
};

TEST_F(btnTweenTest, PressAndReleaseAnimateOnRealTime) {
    ASSERT_TRUE(tween->sensor);
    EXPECT_FALSE(tween->sensor->gameObject()->activeSelf());
    // The sensor is 2.5 times the button: 300 x 2.5 = 750 and 120 x 2.5 = 300. It is active only
    // during the press.
    EXPECT_EQ(engine::RectTransform::Find(tween->sensor->gameObject())->sizeDelta(),
              engine::Vector2(750, 300));
    engine::Time::set_timeScale(0);  // a window that stops game time
    PressAt();
    // Twice the preset's 0.1 s, so the tween has ended if it runs on real time. On game time it
    // would not have started to move.
    Seconds(0.2f);
    EXPECT_NEAR(Scale(), 0.8f, 1e-4);
    EXPECT_EQ(image->color(), preset.ColorDown);
    EXPECT_EQ(text->color(), preset.ColorDown);
    EXPECT_EQ(badgeImage->color(), engine::Color(0, 1, 0, 1)) << "noTween keeps its colour";
    EXPECT_TRUE(tween->sensor->gameObject()->activeSelf());

    Release();
    Seconds(0.2f);
    EXPECT_NEAR(Scale(), 1, 1e-4);
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(tween->sensor->gameObject()->activeSelf());
    // The record covers the whole press and release, so a single entry means that the sound played
    // once.
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"test_purchase"});
}

TEST_F(btnTweenTest, ClickOnAnUnusableButtonPlaysTheUnavailableSound) {
    button->set_interactable(false);
    // The component follows the button's flag from frame to frame, so it needs this one to see the
    // change.
    Step();
    ClickPath("Canvas/Buy");
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"test_unavailable"});
    ASSERT_FALSE(audio->m_EffectsList.empty());
    EXPECT_FLOAT_EQ(audio->m_EffectsList.back()->volume(), 0.3f);
    EXPECT_NEAR(Scale(), 1, 1e-6) << "an unusable button does not shrink";

    // The button is still unusable, but while the main tutorial runs the click plays the sound of
    // its own type instead of the unavailable one.
    store->Tutorial.Branches.resize(1);  // the main tutorial runs
    ClickPath("Canvas/Buy");
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"test_purchase"});
}

TEST_F(btnTweenTest, LookFollowsTheUsableFlagExceptRightAfterARelease) {
    button->set_interactable(false);
    Step();
    EXPECT_EQ(image->color(), preset.ColorDown);
    // An unusable button takes the pressed colour but keeps its full size.
    EXPECT_NEAR(Scale(), 1, 1e-6);
    button->set_interactable(true);
    Step();
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 1));

    ClickPath("Canvas/Buy");
    button->set_interactable(false);  // right after the release, while it grows back
    // The button is still growing back from the release, so the new flag must not repaint it yet.
    // After 0.3 s, longer than the 0.1 s tween, the colour catches up.
    Step(3);
    EXPECT_NE(image->color(), preset.ColorDown);
    Seconds(0.3f);
    EXPECT_EQ(image->color(), preset.ColorDown);
}

TEST_F(btnTweenTest, PlayDefaultSoundSwitchesToThePlainClickUntilEnabledAgain) {
    rivertow::ButtonExtensions::PlayDefaultSound(button, false);
    ClickPath("Canvas/Buy");
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"click"});
    // Switching the object off and on ends the override, and the sound set in SoundType is used
    // again. The two frames let the set-up run once more.
    tween->gameObject()->SetActive(false);
    tween->gameObject()->SetActive(true);
    Step(2);
    ClickPath("Canvas/Buy");
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"test_purchase"});
}

TEST_F(btnTweenTest, MissingPresetIsReported) {
    auto* go = engine::GameObject::Create("NoPreset");
    go->AddComponent<engine::Button>();
    go->AddComponent<btnTween>();
    // The error comes from the delayed set-up, so it is not in the log before these frames. It
    // names the object, so that the button can be found.
    Step(2);
    EXPECT_TRUE(
        engine::Log::CapturedContains("Не указан пресет на кнопке NoPreset", engine::LogLevel::Error));
}

TEST_F(btnTweenTest, PresetsComeFromTheDataFolder) {
    const rivertow::btnTweenSettings* p = rivertow::btnTweenSettings::Find("Default");
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->ScaleToDown, 0);
    ASSERT_NE(p->ClickSound, nullptr);
    EXPECT_EQ(p->ClickSound->id, "click");
    // An unknown name gives null and not a default preset, so the caller has to check the result.
    EXPECT_EQ(rivertow::btnTweenSettings::Find("NoSuchPreset"), nullptr);
}

// A copy takes the very preset of its original; a preset made by code has no key, and a copy
// of it (as its key would give back) has none.
TEST_F(btnTweenTest, ACopyTakesThePresetItsOriginalNames) {
    const rivertow::btnTweenSettings* shipped = rivertow::btnTweenSettings::Find("Default");
    ASSERT_NE(shipped, nullptr);
    const rivertow::btnTweenSettings* made = &preset;
    // The shipped preset must come back as the same pointer, not as an equal copy. The one made in
    // code cannot be found by a key, so its copy ends with null.
    for (const rivertow::btnTweenSettings* p : {shipped, made}) {
        tween->preset = p;
        // The second round copies the same original again, to show that the first copy did not
        // change the preset it holds.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            engine::GameObject* copy = engine::Instantiate(tween->gameObject());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetComponent<btnTween>()->preset, p == shipped ? shipped : nullptr);
            engine::Object::DestroyImmediate(copy);
        }
    }
}

}  // namespace
}  // namespace uitest
