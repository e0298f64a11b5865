// The port pane built in code over the port rig, with the advertising facade on the scripted
// channel SDK: the start button and its two views, the three-hour video windows of fuel and
// energy, the amount a video pays at the port's level, and the fuel gauge.
#include "map/FuelController.h"

#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "platform/GameObject.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/ui/RectTransform.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/PortRig.h"
#include "ui/ProgressBarSliders.h"

namespace maptest {
namespace {

using namespace rivertow;

// Wires a pane by hand with just the parts the tests read. Tests either click its buttons or write
// the player and port records directly; after a direct write they call Open so that the pane draws
// the new values.
class PortPane : public rigs::PortPaneTest {
  protected:
    void SetUp() override {
        StartPortWithAds();

        auto* go = engine::GameObject::Create("Pane");
        // The object stays inactive until its references are filled in, so the component does not
        // start up with them empty. The pane pointer must be set before the Make helpers run,
        // since they parent their objects to it.
        go->SetActive(false);
        pane = go->AddComponent<FuelController>();
        pane->m_FuelGenerationButton = MakeButton("Start");
        pane->m_FuelADSButton = MakeButton("FuelVideo");
        pane->m_EnergyAdsButton = MakeButton("EnergyVideo");
        pane->buttonActivateFuel = engine::GameObject::Create("Idle", go->transform());
        pane->buttonTimerFuel = engine::GameObject::Create("Running", go->transform());
        pane->m_FuelNotice = engine::GameObject::Create("Notice", go->transform());
        pane->CountActivateFuel = MakeText("Count");
        pane->FuelDescription = MakeText("Description");
        // The placeholder text has to be in place before Init and Open, which draw the pane with
        // the number put in.
        pane->FuelDescription->set_text("%value% runs a day");
        pane->FuelAdsTimer = MakeText("FuelAdsTimer");
        pane->EnergyAdsTimer = MakeText("EnergyAdsTimer");
        pane->m_FuelAttemptCount = MakeText("FuelAttempts");
        pane->m_EnergyAttemptCount = MakeText("EnergyAttempts");
        pane->m_FuelRewardText = MakeText("FuelReward");
        pane->m_EnergyRewardText = MakeText("EnergyReward");
        go->SetActive(true);
        pane->Init(store, nullptr);
        pane->Open();
    }
    engine::Button* MakeButton(const std::string& name) {
        auto* b = engine::GameObject::Create(name, pane->transform());
        engine::RectTransform::Of(b);
        return b->AddComponent<engine::Button>();
    }
    engine::Text* MakeText(const std::string& name) {
        auto* t = engine::GameObject::Create(name, pane->transform());
        engine::RectTransform::Of(t);
        return t->AddComponent<engine::Text>();
    }
    // Reads the object's own active flag, whatever its parents' state. The overload for texts asks
    // the object that carries the text.
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g->activeSelf(); }
    static bool Shown(const engine::Ref<engine::Text>& t) { return t->gameObject()->activeSelf(); }

    FuelController* pane = nullptr;
};

TEST_F(PortPane, TheStartButtonStartsOneRunAndTheRunningViewReplacesIt) {
    DM_player& p = Player();
    EXPECT_TRUE(pane->m_FuelGenerationButton->interactable());
    EXPECT_TRUE(Shown(pane->m_FuelNotice));
    EXPECT_EQ(pane->CountActivateFuel->text(), "3/3");
    EXPECT_EQ(pane->FuelDescription->text(), "3 runs a day");

    // The click uses up one of the day's three runs, so the count goes from 3/3 to 2/3, while the
    // description keeps naming the daily total.
    pane->m_FuelGenerationButton->Click();
    EXPECT_TRUE(p.StartTimerFuel.IsSet());
    EXPECT_TRUE(Shown(pane->buttonTimerFuel));
    EXPECT_FALSE(Shown(pane->buttonActivateFuel));
    EXPECT_FALSE(pane->m_FuelGenerationButton->interactable());
    EXPECT_FALSE(Shown(pane->m_FuelNotice));
    EXPECT_EQ(pane->CountActivateFuel->text(), "2/3");
    EXPECT_EQ(pane->FuelDescription->text(), "3 runs a day") << "the placeholder is kept for later redraws";

    // A start while a run is going would throw its unit away: refused.
    const DateTime start = p.StartTimerFuel;
    Minutes(5);
    // Called directly because the button is locked during a run. Both the start time and the
    // remaining count of 2 must survive the refused call.
    pane->StartFuelTimer();
    EXPECT_EQ(p.StartTimerFuel, start);
    EXPECT_EQ(p.CountStartFuel, 2);

    // The run's end brings the start view back at once.
    Minutes(61);
    // The clock now stands 5 + 61 = 66 minutes after the start, past the end of the run.
    Tick();
    EXPECT_FALSE(p.StartTimerFuel.IsSet());
    EXPECT_TRUE(Shown(pane->buttonActivateFuel));
    EXPECT_TRUE(pane->m_FuelGenerationButton->interactable());

    // With no runs left, the redraw must lock the button, and a direct start must leave the timer
    // unset as well.
    p.CountStartFuel = 0;
    pane->Open();
    EXPECT_FALSE(pane->m_FuelGenerationButton->interactable());
    pane->StartFuelTimer();
    EXPECT_FALSE(p.StartTimerFuel.IsSet());
}

TEST_F(PortPane, EachVideoKindHasItsOwnThreeHourWindow) {
    DM_player& p = Player();
    const float fuel = p.Fuel;
    const int energy = p.Energy;
    EXPECT_EQ(pane->m_FuelAttemptCount->text(), "3/3");
    const DateTime first = DateTime::Now().AddSeconds(2.1);
    for (int i = 0; i < 3; ++i) Watch(pane->m_FuelADSButton.get());
    // Three videos at 50 each, the amount paid at port level 0.
    EXPECT_EQ(p.Fuel, fuel + 150);
    EXPECT_EQ(p.PortFuelAdsCount, 3);
    // PortFuelTimer holds the end of the window, not its start. The tolerance of 1e-3 hours is 3.6
    // seconds.
    EXPECT_NEAR((p.PortFuelTimer - first).TotalHours(), 3, 1e-3) << "the window starts with its first video";
    // A frame passes so that the pane's refresh can lock the button and show the countdown.
    Step();
    EXPECT_FALSE(pane->m_FuelADSButton->interactable());
    EXPECT_TRUE(Shown(pane->FuelAdsTimer));
    EXPECT_EQ(pane->m_FuelAttemptCount->text(), "0/3");
    // The energy video is not touched by the fuel window.
    EXPECT_TRUE(pane->m_EnergyAdsButton->interactable());
    EXPECT_FALSE(Shown(pane->EnergyAdsTimer));
    Watch(pane->m_EnergyAdsButton.get());
    EXPECT_EQ(p.Energy, energy + 50);
    EXPECT_EQ(pane->m_EnergyAttemptCount->text(), "2/3");

    // The first refresh after the window's end unlocks the full count.
    Minutes(3 * 60 - 1);
    // 179 minutes on, the window is still closed; two more bring it to 181. The minute to spare on
    // either side covers the time the videos themselves took, and so also the slightly later start
    // of the energy window.
    Step();
    EXPECT_FALSE(pane->m_FuelADSButton->interactable());
    Minutes(2);
    Step();
    EXPECT_TRUE(pane->m_FuelADSButton->interactable());
    EXPECT_EQ(pane->m_FuelAttemptCount->text(), "3/3");
    EXPECT_FALSE(Shown(pane->FuelAdsTimer));
    EXPECT_EQ(pane->m_EnergyAttemptCount->text(), "3/3")
        << "its window started a little later and is over too";
}

TEST_F(PortPane, AVideoPaysFiftyAndTenPerPortLevelAsTheRecordsCountLevels) {
    // The port has three levels; a stored level past the top counts as the top one.
    const std::pair<int, int> cases[] = {{0, 50}, {1, 60}, {2, 70}, {5, 70}};
    for (const auto& [level, amount] : cases) {
        Port()->currentLevel = level;
        // There are four cases but only three videos to a window, so without this reset the last
        // case would find its button locked.
        Player().PortFuelAdsCount = 0;
        pane->Open();
        EXPECT_EQ(pane->m_FuelRewardText->text(), "+" + std::to_string(amount)) << level;
        EXPECT_EQ(pane->m_EnergyRewardText->text(), "+" + std::to_string(amount)) << level;
        const float before = Player().Fuel;
        Watch(pane->m_FuelADSButton.get());
        EXPECT_EQ(Player().Fuel - before, amount) << level;
    }
}

TEST_F(PortPane, AVideoWithoutItsRewardChangesNothing) {
    // The scripted ad opens and closes without a reward event between. Such a video must not pay,
    // use up an attempt or start the three-hour window.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    const float fuel = Player().Fuel;
    Watch(pane->m_FuelADSButton.get());
    EXPECT_EQ(Player().Fuel, fuel);
    EXPECT_EQ(Player().PortFuelAdsCount, 0);
    EXPECT_FALSE(Player().PortFuelTimer.IsSet());
}

// The gauge gets its numbers as arguments, so the engine alone is enough here, without a store,
// port or ads.
class FuelGauge : public rigs::RigTest<rigs::EngineRig> {};

TEST_F(FuelGauge, TheGaugeShowsTheFuelAgainstTheCapacityAndTheExcess) {
    StartEngine();
    auto* go = engine::GameObject::Create("Gauge");
    engine::RectTransform::Of(go);
    auto* bar = go->AddComponent<FuelProgressBar>();
    for (int i = 0; i < 3; ++i) {
        auto* r =
            engine::RectTransform::Of(engine::GameObject::Create("L" + std::to_string(i), go->transform()));
        // Widths of 100, 200 and 300 tell the rectangles apart, so the size check at the end shows
        // which level's rectangle the bar took.
        r->set_sizeDelta({100.0f * (i + 1), 40});
        r->set_anchoredPosition({0, -10.0f * i});
        bar->Level.emplace_back(r);
    }
    auto* sliderGo = engine::GameObject::Create("Bar", go->transform());
    bar->sliderRect = engine::RectTransform::Of(sliderGo);
    bar->slider = sliderGo->AddComponent<engine::Slider>();
    bar->text = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::Text>();
    bar->addFuel = engine::GameObject::Create("Add", go->transform())->AddComponent<engine::Text>();
    // In the text's color tag this becomes FF0080: 1 gives FF, 0 gives 00, and 0.5 * 255 = 127.5
    // rounds up to 128, which is 80 in hex. The alpha is left out of the tag.
    bar->CurrentFuelColor = {1, 0, 0.5f, 1};

    struct Case {
        int fuel, capacity;
        float slider;
        const char* text;
        const char* excess;
    };
    // Fuel above the capacity is split: 130 of 100 fills the bar and the text to 100 and puts +30
    // in the excess text. At or below the capacity the excess reads a plain 0, without a plus
    // sign.
    const Case cases[] = {
        {130, 100, 100, "<color=#FF0080>100</color>/100", "+30"},
        {40, 100, 40, "<color=#FF0080>40</color>/100", "0"},
        {100, 100, 100, "<color=#FF0080>100</color>/100", "0"},
    };
    for (const Case& c : cases) {
        bar->setLevel(1, c.fuel, c.capacity);
        EXPECT_EQ(bar->slider->value(), c.slider);
        // The slider's maximum is the capacity, so its value is in units of fuel and not a
        // fraction from 0 to 1.
        EXPECT_EQ(bar->slider->maxValue(), c.capacity);
        EXPECT_EQ(bar->text->text(), c.text);
        EXPECT_EQ(bar->addFuel->text(), c.excess);
    }
    // The bar takes the place of the level's rectangle; later ones keep their state.
    EXPECT_EQ(bar->sliderRect->sizeDelta(), (engine::Vector2{200, 40}));
    // At level 1 the rectangle of the lower level 0 is switched off too, not just the one the bar
    // replaces.
    EXPECT_FALSE(bar->Level[0]->gameObject()->activeSelf());
    EXPECT_FALSE(bar->Level[1]->gameObject()->activeSelf());
    EXPECT_TRUE(bar->Level[2]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace maptest
