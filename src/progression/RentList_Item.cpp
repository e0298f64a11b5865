/*
 * Drives one rent row. Set stores the station and ship numbers, and the later steps fetch the live
 * record through rent() and do nothing when it returns null. A routine calls UpdateValue once a
 * second while the row is active, and UpdateValue also refreshes the reduce block. Video rewards
 * change the live record, save it and redraw the row. End removes the rent, pays the gold, frees
 * the ship and tells its listeners last.
 */
#include "progression/RentList_Item.h"

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/NumberFormat.h"
#include "services/AppLovinBase.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}
void ShowPicture(engine::Image* image, const std::string& sprite) {
    if (image) image->set_sprite(sprite);
}
}  // namespace

void RentList_Item::Reflect(engine::FieldVisitor& v) {
    v.field("NameShip", NameShip)
        .field("InvestSilver", InvestSilver)
        .field("ProfitGold", ProfitGold)
        .field("FuelCost", FuelCost)
        .field("TimerText", TimerText)
        .field("ProgressProfit", ProgressProfit)
        .field("AdsReduceText", AdsReduceText)
        .field("FlagBG", FlagBG)
        .field("IconShip", IconShip)
        .field("ProfitSlider", ProfitSlider)
        .field("AdsReduceProgress", AdsReduceProgress)
        .field("ProgressPanel", ProgressPanel)
        .field("ButtonPanel", ButtonPanel)
        .field("ReduceContainer", ReduceContainer)
        .field("ReturnButton", ReturnButton)
        .field("AdsReturnButton", AdsReturnButton)
        .field("ReduceTimeButton", ReduceTimeButton)
        .field("isDisableProgressOnDone", isDisableProgressOnDone)
        .field("isDestroyOnDone", isDestroyOnDone);
}

void RentList_Item::Awake() {
    engine::Ref<RentList_Item> self(this);
    if (ReturnButton)
        ReturnButton->onClick.AddListener([self] {
            if (self) self->End();
        });
    if (AdsReturnButton)
        AdsReturnButton->onClick.AddListener([self] {
            if (self) self->AdsEnd();
        });
    if (ReduceTimeButton)
        ReduceTimeButton->onClick.AddListener([self] {
            if (self) self->ReduseTimeByAds();
        });
}

// The ship number is compared as well, because a station can be rented again: a row made for ship
// 7 gets null once the station's rent is for ship 9. The pointer is good only until the list of
// rents changes, so callers fetch it anew instead of storing it.
DM_rent* RentList_Item::rent() const {
    if (!_data || stantion_ < 0) return nullptr;
    DM_rent* r = _data->getRent(stantion_);
    return r && r->id_data == shipId_ ? r : nullptr;
}

void RentList_Item::Set(const DM_rent& r, DataManager* _d) {
    _data = _d;
    if (!_data) return;
    _ship = _data->getShip(r.id_data);
    if (!_ship) {
        engine::Log::Warningf("RentList_Item: the rent at station {} names ship {}, which has no record",
                              r.id_stantion, r.id_data);
        return;
    }
    stantion_ = r.id_stantion;
    shipId_ = r.id_data;
    // One row can serve several rents in turn, as in the station's pane, so the hidden mark starts
    // afresh.
    reduceHidden_ = false;
    ShowPicture(FlagBG.get(), _ship->GetFlag());
    ShowPicture(IconShip.get(), _ship->getIcon());
    SetText(NameShip.get(), _ship->getName());
    SetText(InvestSilver.get(), std::to_string(r.InvestSilver));
    SetText(ProfitGold.get(), std::to_string(r.ProfitGold));
    SetText(FuelCost.get(), std::to_string(r.FuelCost));
    // The old routine is stopped first, so that a second Set does not leave two of them refreshing
    // the same row. An inactive row starts none here; OnEnable does it later.
    if (UpdaterCor) StopCoroutine(UpdaterCor);
    UpdaterCor = {};
    if (gameObject()->activeInHierarchy()) UpdaterCor = StartCoroutine(updater());
    // The argument may be a copy, as when StartRent passes its local record, so the buttons follow
    // the record in the list.
    DM_rent* live = rent();
    if (ReturnButton) ReturnButton->set_interactable(live && live->getProgress() >= 1);
    if (AdsReturnButton) AdsReturnButton->set_interactable(live && !live->is2xProfit);
    UpdateValue();
}

void RentList_Item::OnEnable() {
    if (rent() && !UpdaterCor) UpdaterCor = StartCoroutine(updater());
}

// The handle has to be cleared, or OnEnable would take the routine for running and the timer would
// stand still.
void RentList_Item::OnDisable() {
    UpdaterCor = {};  // the engine stops a disabled component's routines
}

engine::Routine RentList_Item::updater() {
    for (;;) {
        UpdateValue();
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void RentList_Item::UpdateValue() {
    DM_rent* r = rent();
    if (!r) return;
    const float progress = r->getProgress();
    if (TimerText) TextMeshExtensions::SetTimer(TimerText.get(), r->getLeftTime());
    float shown = progress;
    if (ProfitSlider) {
        ProfitSlider->set_value(progress);
        // Read back from the slider, so the gold text and the panels agree with the bar even if
        // the slider adjusts the value. At 0.5 of 300 gold the text is 150/300.
        shown = ProfitSlider->value();
    }
    SetText(ProgressProfit.get(), engine::FormatNumber(static_cast<double>(shown) * r->ProfitGold, "N0") +
                                      "/" + std::to_string(r->ProfitGold));
    if (isDisableProgressOnDone) Show(ProgressPanel.get(), shown < 1);
    Show(ButtonPanel.get(), shown >= 1);
    // The collect button goes by the unadjusted progress, the same test that End applies.
    if (ReturnButton) ReturnButton->set_interactable(progress >= 1);
    SetReduceTimeUI();
}

void RentList_Item::SetReduceTimeUI() {
    DM_rent* r = rent();
    if (!r) return;
    SetText(AdsReduceText.get(), std::to_string(r->ReducedHours) + "/" + std::to_string(kMaxReducedHours));
    // The cast keeps the fraction: 2 of 3 hours gives about 0.67, where whole-number division
    // would give 0.
    if (AdsReduceProgress)
        AdsReduceProgress->set_value(static_cast<float>(r->ReducedHours) / kMaxReducedHours);
    const bool done = ProfitSlider ? ProfitSlider->value() >= 1 : r->getProgress() >= 1;
    // Once hidden, the reduce block stays hidden for this rent.
    if (r->ReducedHours >= kMaxReducedHours || done) reduceHidden_ = true;
    Show(ReduceContainer.get(), !reduceHidden_);
}

void RentList_Item::ReduseTimeByAds() {
    DM_rent* r = rent();
    if (!r || r->ReducedHours >= kMaxReducedHours) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("RentList_Item: no advertising facade; the reduce video is not offered");
        return;
    }
    engine::Ref<RentList_Item> self(this);
    auto reward = [self] {
        if (self) self->ReduceRentTime();
    };
    // When no reward video is ready, an interstitial that is ready takes its place and gives the
    // same reward.
    if (!ads->isRewardReadyBool && ads->isInterReady()) {
        ads->SetInterCallback(reward, nullptr, nullptr);
        ads->ShowInterstitialAd("reduce_rent_time", true, false);
        return;
    }
    ads->ShowRewardAd(reward, nullptr, "reduce_rent_time");
}

void RentList_Item::ReduceRentTime() {
    DM_rent* r = rent();
    // Checked again, because the rent may have been collected or the limit reached while the video
    // played.
    if (!r || r->ReducedHours >= kMaxReducedHours) return;
    r->ReduceTimeByAds();
    _data->SaveData();
    SetReduceTimeUI();
    UpdateValue();
}

void RentList_Item::AdsEnd() {
    DM_rent* r = rent();
    if (!r || r->is2xProfit) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("RentList_Item: no advertising facade; the end video is not offered");
        return;
    }
    engine::Ref<RentList_Item> self(this);
    ads->ShowRewardAd(
        [self] {
            if (self) self->endVideoReward();
        },
        nullptr, "rent_end");
}

void RentList_Item::endVideoReward() {
    DM_rent* r = rent();
    // The bonus applies once per rent, however many rewards arrive.
    if (!r || r->is2xProfit) return;
    // The gold rises by a tenth, whatever the flag's name suggests, and the fraction is dropped:
    // 105 becomes 115.5 and is stored as 115.
    r->ProfitGold = static_cast<int>(r->ProfitGold * kEndVideoFactor);
    r->is2xProfit = true;
    SetText(ProfitGold.get(), std::to_string(r->ProfitGold));
    if (AdsReturnButton) AdsReturnButton->set_interactable(false);
    _data->SaveData();
    UpdateValue();
}

void RentList_Item::End() {
    DM_rent* r = rent();
    if (!r || r->getProgress() < 1) return;
    // Copied out first, since removeRent takes away the record that r points to.
    const int gold = r->ProfitGold;
    const int station = stantion_;
    // Pay only for a rent that really leaves the list: a second collect finds nothing.
    if (!_data->removeRent(station)) return;
    // From here rent() returns null, so a late video reward or a second press finds nothing to act
    // on.
    stantion_ = -1;
    if (CurrencyManager* flights = CurrencyManager::Instance())
        flights->AnimateCurrency(
            ReturnButton ? ReturnButton->transform()->position() : transform()->position(), BankType::Gold);
    _data->player.AddGold(gold);
    if (DM_ship* ship = _data->getShip(shipId_)) ship->isBusy = false;
    if (DM_stantion* st = _data->getStantion(station)) st->isRentComplited = false;
    if (UpdaterCor) StopCoroutine(UpdaterCor);
    UpdaterCor = {};
    if (ReturnButton) ReturnButton->set_interactable(false);
    if (AdsReturnButton) AdsReturnButton->set_interactable(false);
    // The delay lets the rest of this method, with the save and the event, run on a live row.
    if (isDestroyOnDone) engine::Object::Destroy(gameObject(), kDestroyDelay);
    _data->SaveData();
    // Raised last, because RentController::EndRent hides this row and counts on the rent being
    // settled.
    onCollected.Invoke();
}

REGISTER_COMPONENT(RentList_Item) {
    t.method("ReduseTimeByAds", &RentList_Item::ReduseTimeByAds)
        .method("AdsEnd", &RentList_Item::AdsEnd)
        .method("End", &RentList_Item::End);
}

}  // namespace rivertow
