/*
 * Draws the port pane from the player record and the fuel generator, and turns its buttons into a
 * generation run or a video reward. Init must come first, since it supplies the data store without
 * which the other methods return early; it also subscribes to bank changes. Open then draws the
 * pane, listens to the generator's ticks and turns on the per-frame check of the video windows,
 * until Close stops both. Both videos end in payVideo, which updates the same record fields that
 * CheckAdsData reads. The gauge at the end works apart from the pane and draws just the numbers it
 * is given.
 */
#include "map/FuelController.h"

#include <algorithm>

#include "core/DataManager.h"
#include "map/GenerateFuelEnegry.h"
#include "map/StantionWindow.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "services/AppLovinBase.h"
#include "ui/CurrencyManager.h"
#include "ui/ProgressBarSliders.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

namespace {
// These helpers accept null, so a scene may leave a reference unset and the rest of the pane is
// still drawn.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}
std::string Counter(int left, int of) {
    return std::to_string(left) + "/" + std::to_string(of);
}
}  // namespace

void FuelController::Reflect(engine::FieldVisitor& v) {
    v.field("m_FuelGenerationButton", m_FuelGenerationButton)
        .field("buttonActivateFuel", buttonActivateFuel)
        .field("buttonTimerFuel", buttonTimerFuel)
        .field("m_FuelNotice", m_FuelNotice)
        .field("fuelSlider", fuelSlider)
        .field("FuelTimer", FuelTimer)
        .field("SliderTextFuel", SliderTextFuel)
        .field("CountActivateFuel", CountActivateFuel)
        .field("FuelDescription", FuelDescription)
        .field("m_FuelADSButton", m_FuelADSButton)
        .field("m_EnergyAdsButton", m_EnergyAdsButton)
        .field("FuelAdsTimer", FuelAdsTimer)
        .field("EnergyAdsTimer", EnergyAdsTimer)
        .field("m_FuelAttemptCount", m_FuelAttemptCount)
        .field("m_EnergyAttemptCount", m_EnergyAttemptCount)
        .field("m_FuelRewardText", m_FuelRewardText)
        .field("m_EnergyRewardText", m_EnergyRewardText)
        .field("m_FuelMaxCount", m_FuelMaxCount)
        .field("m_EnergyMaxCount", m_EnergyMaxCount)
        .field("stantionWindow", stantionWindow);
}

void FuelController::Awake() {
    // Kept before the first draw, because SetButtons overwrites the text and the "%value%" marker
    // would be lost for later draws with another count.
    if (FuelDescription) description_ = FuelDescription->text();
    // Without the start button no listener is added, not even for the video buttons; Init makes
    // the same test before it subscribes.
    if (!m_FuelGenerationButton) return;
    m_FuelGenerationButton->onClick.AddListener([self = engine::Ref<FuelController>(this)] {
        if (self) self->StartFuelTimer();
    });
    if (m_FuelADSButton)
        m_FuelADSButton->onClick.AddListener([self = engine::Ref<FuelController>(this)] {
            if (self) self->BuyFuelAds();
        });
    if (m_EnergyAdsButton)
        m_EnergyAdsButton->onClick.AddListener([self = engine::Ref<FuelController>(this)] {
            if (self) self->BuyEnegryAds();
        });
}

void FuelController::OnDestroy() {
    if (_data) _data->player.OnBankUpdate.RemoveOwner(this);
}

void FuelController::Init(DataManager* d, StantionWindow* s) {
    _data = d;
    // The store is taken on each call, but the rest runs once, so a repeated Init does not
    // subscribe to the bank a second time.
    if (!m_FuelGenerationButton || !d || initialised_) return;
    initialised_ = true;
    CheckAdsData();
    stantionWindow = s;
    d->player.OnBankUpdate.Add(this, &FuelController::bankChanged);
    m_EnergyMaxCount = d->PortEnergyAdsMaxCount;
    m_FuelMaxCount = d->PortFuelAdsMaxCount;
}

void FuelController::bankChanged() {
    // The redraw waits a moment instead of running inside the bank event, so the code that changed
    // the bank can finish its own updates first. The pane may be gone by then, hence the checked
    // Ref.
    Invoke(
        [self = engine::Ref<FuelController>(this)] {
            if (self) self->Open();
        },
        0.01f);
}

void FuelController::Open() {
    if (!_data) return;
    // A pane that is not shown yet draws itself when it is.
    if (!gameObject()->activeInHierarchy()) {
        openPending_ = true;
        return;
    }
    openPending_ = false;
    SetButtons();
    setSliderText();
    if (GenerateFuelEnegry* gen = GenerateFuelEnegry::instance()) {
        // Open runs again after bank changes and after a start, so the old subscription is removed
        // first; otherwise each tick would call UpdateFuelTimer once per Open.
        gen->onFuel.Remove(this, &FuelController::UpdateFuelTimer);
        gen->onFuel.Add(this, &FuelController::UpdateFuelTimer);
    }
    refreshing_ = true;
    CheckAdsData();
}

void FuelController::OnEnable() {
    // Carries out an Open that came while the pane was inactive. Open clears the flag itself once
    // it gets as far as drawing.
    if (openPending_) Open();
}

void FuelController::Close() {
    if (GenerateFuelEnegry* gen = GenerateFuelEnegry::instance())
        gen->onFuel.Remove(this, &FuelController::UpdateFuelTimer);
    refreshing_ = false;
}

void FuelController::Update() {
    if (refreshing_) CheckAdsData();
}

// Redraws all that depends on the run and the port level. The set start time alone decides between
// timer view and start view, so the record must be up to date before the call.
void FuelController::SetButtons() {
    if (!_data) return;
    const DM_player& p = _data->player;
    GenerateFuelEnegry* gen = GenerateFuelEnegry::instance();
    if (!gen) engine::Log::Warning("FuelController: no fuel generator runs; the port cannot start a run");
    const bool running = p.StartTimerFuel.IsSet();
    Show(buttonTimerFuel.get(), running);
    Show(buttonActivateFuel.get(), !running);
    // Button and notice share this condition: with no run going but 0 starts left, the start view
    // is shown with its button disabled and its notice hidden.
    const bool canStart = !running && p.CountStartFuel > 0 && gen;
    if (m_FuelGenerationButton) m_FuelGenerationButton->set_interactable(canStart);
    Show(m_FuelNotice.get(), canStart);
    if (fuelSlider && fuelSlider->slider1) fuelSlider->slider1->set_value(gen ? gen->getProgressFuel() : 0);
    if (gen) TextMeshExtensions::SetTimer(FuelTimer.get(), gen->spanAllFuel);
    const int perDay = gen ? gen->FuelActivationCount : 0;
    SetText(CountActivateFuel.get(), Counter(p.CountStartFuel, perDay));
    if (FuelDescription) {
        std::string text = description_;
        const std::string key = "%value%";
        // The search resumes where the number was just put in. Digits cannot contain the marker,
        // so the loop ends after the last one: with 3 runs a day, "%value% of %value%" becomes "3
        // of 3".
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), std::to_string(perDay));
        FuelDescription->set_text(text);
    }
    const DM_stantion* port = _data->getStantion(_data->id_stantion_port);
    // A port at converted level 2 gives 2 * 10 + 50 = 70; a port without a record counts as level
    // 0 and gives 50. payVideo computes the amount again, so a level gained since this draw is
    // paid.
    RewardCount = VideoReward(port ? port->GetConvertedCurLevel() : 0);
    SetText(m_FuelRewardText.get(), "+" + std::to_string(RewardCount));
    SetText(m_EnergyRewardText.get(), "+" + std::to_string(RewardCount));
}

void FuelController::setSliderText() {
    if (GenerateFuelEnegry* gen = GenerateFuelEnegry::instance())
        SetText(SliderTextFuel.get(), std::to_string(gen->getRewardFuel(-1)));
}

void FuelController::UpdateFuelTimer(TimeSpan time) {
    // RewardTimer clears a finished start before it raises the event, so when the negative time
    // arrives here SetButtons already finds no run and shows the start view. Ordinary ticks take
    // the short path below and touch just the timer and the slider.
    GenerateFuelEnegry* gen = GenerateFuelEnegry::instance();
    // A run that has just ended goes back to the start view at once, as a new one does.
    if (!gen || time >= TimeSpan::FromMinutes(gen->CountMinutes) || time < TimeSpan::Zero()) {
        SetButtons();
        return;
    }
    TextMeshExtensions::SetTimer(FuelTimer.get(), time);
    if (fuelSlider && fuelSlider->slider1) fuelSlider->slider1->set_value(gen->getProgressFuel());
}

// Runs every frame while the pane is open, and brings the record up to date before drawing from
// it. Fuel and energy have separate counts and windows, so one can be locked while the other is
// open.
void FuelController::CheckAdsData() {
    if (!_data) return;
    DM_player& p = _data->player;
    const DateTime now = DateTime::Now();
    // A window that is over (or was never opened) starts afresh.
    if (!p.PortFuelTimer.IsSet() || p.PortFuelTimer < now) {
        // The zero matters to payVideo, which opens a new window when it finds a count of 0.
        p.PortFuelAdsCount = 0;
        p.PortFuelTimer = DateTime();
    }
    if (!p.PortEnergyTimer.IsSet() || p.PortEnergyTimer < now) {
        p.PortEnergyAdsCount = 0;
        p.PortEnergyTimer = DateTime();
    }
    const bool fuelOpen = p.PortFuelAdsCount < m_FuelMaxCount;
    if (m_FuelADSButton) m_FuelADSButton->set_interactable(fuelOpen);
    Show(FuelAdsTimer.get(), !fuelOpen);
    // Shows the videos left, not those watched: with a limit of 3 and 1 paid it reads "2/3". At
    // "0/3" the button is disabled and the countdown to the window's end appears.
    SetText(m_FuelAttemptCount.get(), Counter(m_FuelMaxCount - p.PortFuelAdsCount, m_FuelMaxCount));
    if (!fuelOpen) TextMeshExtensions::SetTimer(FuelAdsTimer.get(), p.PortFuelTimer - now);

    const bool energyOpen = p.PortEnergyAdsCount < m_EnergyMaxCount;
    if (m_EnergyAdsButton) m_EnergyAdsButton->set_interactable(energyOpen);
    Show(EnergyAdsTimer.get(), !energyOpen);
    SetText(m_EnergyAttemptCount.get(), Counter(m_EnergyMaxCount - p.PortEnergyAdsCount, m_EnergyMaxCount));
    if (!energyOpen) TextMeshExtensions::SetTimer(EnergyAdsTimer.get(), p.PortEnergyTimer - now);
}

void FuelController::StartFuelTimer() {
    if (!_data) return;
    const DM_player& p = _data->player;
    GenerateFuelEnegry* gen = GenerateFuelEnegry::instance();
    // A run can start when none is going and a start is left (a second start would throw
    // away the unit of the running one).
    if (!gen || p.StartTimerFuel.IsSet() || p.CountStartFuel <= 0) return;
    // The generator stamps the start and ticks once before it returns, so the Open that follows
    // already draws the running view.
    gen->StartFuelTimer();
    Open();
}

void FuelController::BuyFuelAds() {
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads || !_data) {
        engine::Log::Warning("FuelController: no advertising facade; the fuel video is not offered");
        return;
    }
    engine::Ref<FuelController> self(this);
    // The position is read at the press and captured by value, so the reward animation does not
    // depend on the button still being there when the advert ends.
    const engine::Vector3 from =
        m_FuelADSButton ? m_FuelADSButton->transform()->position() : engine::Vector3{};
    ads->ShowRewardAd(
        [self, from] {
            if (self) self->payVideo(true, from);
        },
        nullptr, "stanstion_fuel");
}

void FuelController::BuyEnegryAds() {
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads || !_data) {
        engine::Log::Warning("FuelController: no advertising facade; the energy video is not offered");
        return;
    }
    engine::Ref<FuelController> self(this);
    const engine::Vector3 from =
        m_EnergyAdsButton ? m_EnergyAdsButton->transform()->position() : engine::Vector3{};
    ads->ShowRewardAd(
        [self, from] {
            if (self) self->payVideo(false, from);
        },
        nullptr, "stanstion_energy");
}

// Books one watched video of either kind, pays it and saves. The references below select the fuel
// or energy fields, so both kinds follow the same steps.
void FuelController::payVideo(bool fuel, engine::Vector3 from) {
    if (!_data) return;
    DM_player& p = _data->player;
    if (CurrencyManager* flights = CurrencyManager::Instance())
        flights->AnimateCurrency(from, fuel ? BankType::Fuel : BankType::Energy);
    int& count = fuel ? p.PortFuelAdsCount : p.PortEnergyAdsCount;
    DateTime& window = fuel ? p.PortFuelTimer : p.PortEnergyTimer;
    // Must come before the increment: only the first video sets the window's end, and later ones
    // do not extend it. Videos at 12:00 and 13:00 share a window that ends at 15:00.
    if (count == 0) window = DateTime::Now().AddHours(kAdsWindowHours);
    count += 1;
    const DM_stantion* port = _data->getStantion(_data->id_stantion_port);
    RewardCount = VideoReward(port ? port->GetConvertedCurLevel() : 0);
    if (fuel)
        p.AddFuel(static_cast<float>(RewardCount));
    else
        p.AddEnergy(RewardCount);
    if (StantionWindow* w = stantionWindow.get()) w->Open(false);
    // Comes last, so that the count, the window and the reward are stored together.
    _data->SaveData();
}

// Empties the stock of the fuel station and the port, skipping one that has no record. It does not
// save.
void FuelController::SetFuelCountZeroTutorial() {
    if (!_data) return;
    for (int id : {_data->id_stantion_fuel, _data->id_stantion_port})
        if (DM_stantion* st = _data->getStantion(id)) st->Inventory.clear();
}

// ---- FuelProgressBar ----

void FuelProgressBar::Reflect(engine::FieldVisitor& v) {
    v.field("Level", Level)
        .field("sliderRect", sliderRect)
        .field("slider", slider)
        .field("text", text)
        .field("addFuel", addFuel)
        .field("CurrentFuelColor", CurrentFuelColor);
}

// The Level rectangles are templates for the gauge's place. Those up to L are hidden, the gauge
// takes the size and position of number L, and the loop ends there, leaving later ones untouched.
// If L is beyond the list, all are hidden and neither gauge nor texts are updated; a negative L
// uses the first.
void FuelProgressBar::setLevel(int L, int current, int max) {
    for (int i = 0; i < static_cast<int>(Level.size()); ++i) {
        engine::RectTransform* rect = Level[static_cast<std::size_t>(i)].get();
        if (rect) rect->gameObject()->SetActive(false);
        if (i < L) continue;
        if (rect && sliderRect) {
            sliderRect->set_sizeDelta(rect->sizeDelta());
            sliderRect->set_anchoredPosition(rect->anchoredPosition());
        }
        int shown = current;
        if (slider) {
            // The maximum goes in before the value, so the value is set against the new range.
            // Reading it back lets any limit the slider applies show in the text too.
            slider->set_maxValue(static_cast<float>(max));
            slider->set_value(static_cast<float>(current));
            shown = static_cast<int>(slider->value());
        }
        // The surplus over capacity has its own text: 130 of 100 gives "+30", and anything up to
        // 100 gives "0".
        SetText(addFuel.get(), current > max ? "+" + std::to_string(current - max) : std::string("0"));
        auto hex = [](float c) {
            // Clamps, scales to 255 and rounds, always giving the two digits a colour tag needs:
            // 0.2 becomes 51, written "33".
            return fmt::format("{:02X}", static_cast<int>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f));
        };
        SetText(text.get(), "<color=#" + hex(CurrentFuelColor.r) + hex(CurrentFuelColor.g) +
                                hex(CurrentFuelColor.b) + ">" + std::to_string(shown) + "</color>/" +
                                std::to_string(max));
        return;
    }
}

REGISTER_COMPONENT(FuelController) {
    t.method("Open", &FuelController::Open)
        .method("Close", &FuelController::Close)
        .method("StartFuelTimer", &FuelController::StartFuelTimer)
        .method("BuyFuelAds", &FuelController::BuyFuelAds)
        .method("BuyEnegryAds", &FuelController::BuyEnegryAds)
        .method("SetFuelCountZeroTutorial", &FuelController::SetFuelCountZeroTutorial);
}

REGISTER_COMPONENT(FuelProgressBar) {}

}  // namespace rivertow
