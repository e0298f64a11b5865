// The settings window: the menu's real window driven through the pointer, and a window built
// in code for the language list's edge cases.
#include "ui/PauseWindow.h"

#include "core/GPGSManager.h"
#include "core/Vibra.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/WindowsRig.h"
#include "ui/AudioManager.h"
#include "ui/ToggleSlider.h"

namespace uitest {
namespace {

using rivertow::DataManager;
using rivertow::PauseWindow;

// Counts the store's saves (its save event is one-shot, so the counter re-arms itself).
struct SaveCounter {
    // The event callback holds a pointer to this counter, so the counter must stay where it is in
    // memory; the fixture keeps it behind a unique_ptr.
    DataManager* d;
    int saves = 0;
    explicit SaveCounter(DataManager* store) : d(store) { arm(); }
    // The callback adds itself again each time it fires. Without that, the count would stop at 1
    // and the test that expects four saves would fail.
    void arm() {
        d->onSaveData.Add([this] {
            ++saves;
            arm();
        });
    }
};

class SettingsMenuTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        // The texts and the language are ready before the scene loads, so its labels can find them
        // when they wake.
        ASSERT_TRUE(engine::Localization::Load(MenuDataDir()));
        engine::Localization::SetLanguage("en");
        // The three settings are chosen to be told apart. 0.4 is neither off nor full volume, so a
        // window that wrote its switch state back while opening would change it to 1 and be
        // noticed.
        store = MakeStore([](DataManager& d) {
            d.player.MusicVolume = 0.4f;
            d.player.SoundVolume = 0;
            d.player.isVibra = false;
            // Enough energy, and the low-energy prompt just shown: nothing pops up over the window.
            d.player.Energy = 30;
            d.player.EnergyQuestShowTime = rivertow::DateTime::Now();
        });
        audio = engine::Instantiate("ui/AudioManager")->GetComponent<rivertow::AudioManager>();
        // Counting starts once the store and the audio manager exist but before the scene loads,
        // so a save made by loading the menu would be counted too.
        saves = std::make_unique<SaveCounter>(store);
        rivertow::Scene_manager::isLoading = true;
        ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWindowsTest"));
        Seconds(0.5f);
        window = engine::FindObjectOfType<PauseWindow>(true);
        ASSERT_NE(window, nullptr);
    }
    // Each switch sits in a row named after it, for example MusicToggleRow/MusicToggle. Gives null
    // when the row or the switch is not there.
    engine::Toggle* Switch(const std::string& name) {
        engine::Transform* t = window->transform()->Find(name + "Row/" + name);
        return t ? t->gameObject()->GetComponent<engine::Toggle>() : nullptr;
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing object or text gives a marker string, so a wrong path fails the comparison
        // with a readable message instead of crashing the test.
        return t ? t->text() : "<none>";
    }
    // Opens the window through its menu button, as a player would, and gives it time to finish
    // opening.
    void OpenSettings() {
        ClickPath("MenuWindows/General/SettingsButton");
        Seconds(0.4f);
    }
    DataManager* store = nullptr;
    rivertow::AudioManager* audio = nullptr;
    std::unique_ptr<SaveCounter> saves;
    PauseWindow* window = nullptr;
};

TEST_F(SettingsMenuTest, SwitchesShowTheSaveWithoutSavingIt) {
    OpenSettings();
    EXPECT_TRUE(window->isInit);
    // A volume above zero shows as on, so 0.4 gives a switch that is on; the sound volume of 0
    // gives one that is off.
    EXPECT_TRUE(Switch("MusicToggle")->isOn());
    EXPECT_FALSE(Switch("SoundToggle")->isOn());
    EXPECT_FALSE(Switch("VibraToggle")->isOn());
    EXPECT_EQ(saves->saves, 0) << "loading the switches saves nothing";
    EXPECT_FLOAT_EQ(store->player.MusicVolume, 0.4f) << "the saved music volume is kept as it was";
}

TEST_F(SettingsMenuTest, EachSwitchsKnobSlidesToItsStateWhileTimeStandsStill) {
    OpenSettings();
    // The window has stopped game time, so the slides below can only finish if they run on real
    // time.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    const char* rows[] = {"MusicToggleRow/MusicToggle", "SoundToggleRow/SoundToggle",
                          "VibraToggleRow/VibraToggle"};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        const std::string path = std::string("MenuWindows/Settings/") + row;
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr);
        auto* slider = go->GetComponent<rivertow::ToggleSlider>();
        ASSERT_NE(slider, nullptr) << "the switch slides";
        // Reads the position anew on each call, so the same helper serves before and after the
        // click.
        auto knobAt = [&] { return slider->Slider->anchoredPosition(); };
        // The state before the click. It is not read again, which is why the last check of the
        // loop has the two positions swapped.
        const bool on = go->GetComponent<engine::Toggle>()->isOn();
        EXPECT_EQ(knobAt().x, on ? slider->onPosition.x : slider->offPosition.x) << "the saved state";
        // Makes sure the two ends differ; if they were equal, the position checks would pass with
        // a knob that did not move.
        EXPECT_GT(slider->onPosition.x, slider->offPosition.x);
        ClickPath(path);
        Seconds(0.4f);
        EXPECT_EQ(knobAt().x, on ? slider->offPosition.x : slider->onPosition.x) << "flipped";
    }
}

TEST_F(SettingsMenuTest, OpeningStopsTimeAndFlippedSwitchesAreSavedAndHeard) {
    OpenSettings();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the open window stops game time";
    // Collects each value the volume event sends, in order, so both missing and extra events show
    // up.
    std::vector<float> heard;
    store->player.OnVolumeChange.Add([&](float v) { heard.push_back(v); });

    ClickPath("MenuWindows/Settings/MusicToggleRow/MusicToggle");
    EXPECT_FALSE(Switch("MusicToggle")->isOn());
    EXPECT_FLOAT_EQ(store->player.MusicVolume, 0);
    EXPECT_FLOAT_EQ(audio->m_MusicVolume, 0) << "the mixer follows at once";
    ClickPath("MenuWindows/Settings/MusicToggleRow/MusicToggle");
    EXPECT_FLOAT_EQ(store->player.MusicVolume, 1) << "on again is full volume, not the old 0.4";
    ClickPath("MenuWindows/Settings/SoundToggleRow/SoundToggle");
    EXPECT_FLOAT_EQ(store->player.SoundVolume, 1);
    EXPECT_FLOAT_EQ(audio->m_SoundVolume, 1);
    ClickPath("MenuWindows/Settings/VibraToggleRow/VibraToggle");
    EXPECT_TRUE(store->player.isVibra);
    EXPECT_TRUE(rivertow::Vibra::isEnabled());
    // Music off sends 0, music on sends 1 and sound on sends 1. The vibration switch sends no
    // volume event.
    EXPECT_EQ(heard, (std::vector<float>{0, 1, 1}));
    // Two music flips, one sound flip and one vibration flip.
    EXPECT_EQ(saves->saves, 4) << "every flip saves, also while time stands still";

    // The saved state holds the switches: a fresh load reads them back.
    const std::string saved = engine::PlayerPrefs::GetString("save");
    // Looks in the saved text itself, so a value changed only in memory would not pass. The start
    // of the text is printed on failure.
    EXPECT_NE(saved.find("\"MusicVolume\":1"), std::string::npos) << saved.substr(0, 200);

    ClickPath("MenuWindows/Settings/CloseButton");
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "closing lets time run again";
}

TEST_F(SettingsMenuTest, CloseLeavesTimeToTheVoyageCountdown) {
    // Any component stands for the countdown: only its presence is looked at.
    auto* countdown = engine::GameObject::Create("Countdown")->AddComponent<engine::Canvas>();
    window->m_TimerScript = engine::Ref<engine::Component>(countdown);
    window->Open();
    window->Close();
    // Open stopped the time. With the countdown set, Close leaves it at 0.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the countdown restarts time itself";
    window->m_TimerScript = {};
    // Closing once more without the countdown sets the time scale back to 1, so the reference
    // alone makes the difference.
    window->Close();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SettingsMenuTest, LanguageButtonsSwitchTheWholeMenu) {
    EXPECT_EQ(TextAt("MenuWindows/General/PlayButton/Label"), "Play");
    OpenSettings();
    EXPECT_EQ(TextAt("MenuWindows/Settings/Language/English/Label"), "English");
    EXPECT_EQ(TextAt("MenuWindows/Settings/Language/Russian/Label"), "Русский");
    // This is a position in the window's own language list, not a language code: English is 0 and
    // Russian is 1.
    EXPECT_EQ(window->curLang, 0);
    ClickPath("MenuWindows/Settings/Language/Russian");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(window->curLang, 1);
    // The window updates the name within the click itself, so this is checked before the step that
    // the other labels need.
    EXPECT_EQ(TextAt("MenuWindows/Settings/Language/Name"), "Русский");
    Step();  // labels catch up on their next frame
    EXPECT_EQ(TextAt("MenuWindows/General/PlayButton/Label"), "Играть");
    EXPECT_EQ(TextAt("MenuWindows/Settings/Title"), "Настройки");
    EXPECT_EQ(engine::PlayerPrefs::GetString(engine::Localization::kLanguageKey), "ru")
        << "the language service keeps the choice";
    ClickPath("MenuWindows/Settings/Language/English");
    Step();
    EXPECT_EQ(TextAt("MenuWindows/General/PlayButton/Label"), "Play");
}

// A window built in code: three languages, their buttons and two marker sprites.
class LanguageListTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        ASSERT_TRUE(engine::Localization::Load(MenuDataDir()));
        MakeStore();
        // The two marker sprites need no picture: the tests compare their addresses. They belong
        // to the fixture, so the pointers given to a window stay valid for the whole test.
        normal.id = "lang_normal";
        selected.id = "lang_selected";
    }
    // A window whose list is `codes`; built inactive so that its fields are set before it wakes.
    PauseWindow* Build(const std::vector<std::string>& codes, int curLang = 1) {
        auto* go = engine::GameObject::Create("Settings");
        go->SetActive(false);
        auto* w = go->AddComponent<PauseWindow>();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // The shown name is built from the code, for example "Lang ru", so a label filled from
            // the window's list differs from one holding the language's real name.
            w->Langs.push_back({static_cast<int>(i), "Lang " + codes[i], codes[i]});
            auto* b = engine::GameObject::Create("B" + std::to_string(i), go->transform());
            b->AddComponent<engine::Image>();
            w->Buttons.emplace_back(b->AddComponent<engine::Button>());
            engine::GameObject::Create("Label", b->transform())->AddComponent<engine::Text>();
        }
        w->NameLang = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
        w->NormalSprite = &normal;
        w->SelectedSprite = &selected;
        w->curLang = curLang;
        // Added before the window wakes, so a change event raised while it picks its first
        // language would be counted too.
        w->onLangChange.AddListener([this] { ++changes; });
        go->SetActive(true);
        Step();
        return w;
    }
    // Takes a position that must be on the list; the vector access does not check it.
    const engine::Sprite* SpriteOf(PauseWindow* w, int i) {
        return w->Buttons[static_cast<std::size_t>(i)]->GetComponent<engine::Image>()->sprite();
    }
    engine::Sprite normal, selected;
    int changes = 0;
};

TEST_F(LanguageListTest, TheChosenPositionAlwaysNamesAnEntry) {
    // The start value plays the part of a position set in the scene. In each row it is replaced,
    // either by the place of the current language or by 0 when the list does not have it, so a
    // start of -4 or 1 on a one-entry list ends as 0.
    struct Case {
        const char* current;
        std::vector<std::string> codes;
        int start;
        int expected;
    } cases[] = {
        {"ru", {"en", "de", "ru"}, 1, 2},  // the current language's position
        {"en", {"en", "de", "ru"}, 1, 0},
        {"ru", {"en", "de"}, 1, 0},  // no match: the first, not the designer's 1
        {"en", {"ru"}, 1, 0},        // a one-entry list never points past itself
        {"en", {"ru"}, -4, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::Localization::SetLanguage(c.current));
        PauseWindow* w = Build(c.codes, c.start);
        EXPECT_EQ(w->curLang, c.expected) << c.current << " in " << c.codes.size();
        // The name is checked along with the position, since reading the list at a bad position
        // would show here.
        EXPECT_EQ(w->NameLang->text(), "Lang " + c.codes[static_cast<std::size_t>(c.expected)]);
        // The window is removed, and the step lets that take effect, before the next case builds
        // its own.
        engine::Object::Destroy(w->gameObject());
        Step();
    }
}

TEST_F(LanguageListTest, SetLangMarksOneButtonAndIgnoresPositionsOffTheList) {
    engine::Localization::SetLanguage("en");
    PauseWindow* w = Build({"en", "xx", "ru"});
    EXPECT_EQ(w->Buttons[1]->GetComponentInChildren<engine::Text>()->text(), "Lang xx");
    // Moves from position 0 to 2, so one button has to gain the selected sprite and another has to
    // lose it; the middle one shows that the rest stay normal.
    w->setLang(2);
    EXPECT_EQ(w->curLang, 2);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(SpriteOf(w, 2), &selected);
    EXPECT_EQ(SpriteOf(w, 0), &normal);
    EXPECT_EQ(SpriteOf(w, 1), &normal);
    EXPECT_EQ(w->NameLang->text(), "Lang ru");
    // Exactly one event, which also shows that choosing the first language on waking raised none.
    EXPECT_EQ(changes, 1);
    // With three entries, 3 is the first position past the end and catches a limit that is off by
    // one; -1 checks the lower end.
    for (int bad : {3, -1, 100}) w->setLang(bad);
    EXPECT_EQ(w->curLang, 2);
    EXPECT_EQ(changes, 1) << "a position off the list changes nothing";
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "ru");
    // A button click is the same as setLang with its position.
    w->Buttons[0]->Click();
    EXPECT_EQ(w->curLang, 0);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "en");
}

TEST_F(LanguageListTest, ListsOfDifferentLengthsGetNoHandlers) {
    engine::Localization::SetLanguage("en");
    PauseWindow* w = Build({"en", "ru"});
    // Leaves two languages with one button, after the window has already woken with matching
    // lists.
    w->Buttons.pop_back();
    auto* extra = w->Buttons[0].get();
    // The count is compared with its earlier value and not with zero, because the button was given
    // a handler when the window woke.
    const std::size_t before = extra->onClick.listenerCount();
    w->initKeys();
    EXPECT_EQ(extra->onClick.listenerCount(), before);
    // Marking the buttons still works on the shorter list: English is at position 0, and its
    // button is there to take the selected sprite.
    w->setButtons();
    EXPECT_EQ(SpriteOf(w, 0), &selected);
}

}  // namespace
}  // namespace uitest
