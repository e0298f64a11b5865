/*
 * Runs the gold offers that are paid for by watching videos. GoldWindow swaps the panels when the
 * ad service reports country "ru" and hands the data store to each item. An item keeps its
 * progress in the stored record and derives its view from it, so a watched video, a claim and a
 * reset each change the record, save it and then call SetState. A click leads either to an ad,
 * whose callback counts the video, or to the claim, which starts the rest; Update counts that rest
 * down and resets the offer at its end.
 */
#include "progression/GoldWindow.h"

#include "core/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AppLovinBase.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

void GoldUIItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_ID", m_ID)
        .field("m_RewardText", m_RewardText)
        .field("m_ProgressText", m_ProgressText)
        .field("m_TimerText", m_TimerText)
        .field("m_Progress", m_Progress)
        .field("m_AdsButton", m_AdsButton)
        .field("m_ProgressObject", m_ProgressObject)
        .field("m_ClaimBtnObject", m_ClaimBtnObject);
}

// The record is looked up again on each call instead of being kept as a pointer. The result is
// null without a store or when m_ID is out of range: with 3 offers, positions 0 to 2 are valid and
// 3 gives null. Callers must test it before use.
DM_AdsGold* GoldUIItem::GetGoldData() const {
    DataManager* d = m_Data.get();
    if (!d || m_ID < 0 || m_ID >= static_cast<int>(d->AdsGold.size())) return nullptr;
    return &d->AdsGold[static_cast<std::size_t>(m_ID)];
}

void GoldUIItem::Init(DataManager* _data) {
    m_Data = _data;
    DM_AdsGold* g = GetGoldData();
    if (!g) {
        engine::Log::Errorf("GoldUIItem: gold offer position {} is outside the offer list", m_ID);
        return;
    }
    // Init runs again whenever SetGoldState is called, so bound_ keeps a second listener off the
    // button; with two, one click would be handled twice.
    if (engine::Button* b = m_AdsButton.get(); b && !bound_) {
        bound_ = true;
        b->onClick.AddListener(engine::Delegate<>(this, &GoldUIItem::AdsButtonClick));
    }
    // Only a rest that is over starts the offer again; no rest stored keeps the videos watched.
    if (g->RecoverTime.IsSet() && g->RecoverTime < DateTime::Now()) ResetReward();
    SetState();
}

// Three views exclude each other: the progress object while videos are still due, the claim object
// once progress reaches 1, and the timer while RecoverTime is set. A set RecoverTime wins over
// full progress, because a claimed offer keeps its video count until the reset.
void GoldUIItem::SetState() {
    DM_AdsGold* g = GetGoldData();
    if (!g) return;
    if (engine::Text* t = m_RewardText.get()) t->set_text(std::to_string(g->RewardValue));
    if (engine::Text* t = m_ProgressText.get()) t->set_text(g->GetProgressText());
    const float progress = g->GetProgress();
    if (engine::Slider* s = m_Progress.get()) s->set_value(progress);
    // With a slider, availability follows the value read back from it after the set; without one,
    // the record's progress decides.
    const float shown = m_Progress ? m_Progress->value() : progress;
    m_ResetTime = g->RecoverTime;
    m_IsRewardAvailable = shown >= 1;
    m_IsRewardClaimed = g->RecoverTime.IsSet();
    if (engine::GameObject* o = m_ProgressObject.get())
        o->SetActive(!m_IsRewardAvailable && !m_IsRewardClaimed);
    if (engine::GameObject* o = m_ClaimBtnObject.get())
        o->SetActive(m_IsRewardAvailable && !m_IsRewardClaimed);
    // The timer must be switched before the button below is updated, since the button's state
    // reads the timer object's activeSelf.
    if (engine::Text* t = m_TimerText.get()) t->gameObject()->SetActive(m_IsRewardClaimed);
    if (engine::Button* b = m_AdsButton.get())
        b->set_interactable(!(m_TimerText && m_TimerText->gameObject()->activeSelf()) && !m_IsRewardClaimed);
}

void GoldUIItem::AdsButtonClick() {
    if (m_IsRewardClaimed) return;
    if (m_IsRewardAvailable)
        ClaimReward();
    else
        ShowAds();
}

void GoldUIItem::ShowAds() {
    DM_AdsGold* g = GetGoldData();
    // m_IsWaitAds is raised by ShowFirstAvailable and lowered by its callbacks, so no further ad
    // is requested while that one is pending.
    if (m_IsWaitAds || !g || m_IsRewardAvailable) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    // Designer or remote data may list fewer video kinds than the videos it asks for.
    AdsVideoType kind = AdsVideoType::Reward;
    // ShowedCount doubles as the index of the next video: after 2 watched videos, entry 2 of the
    // sequence is used, which is the third video. Past the end of the list the kind stays Reward.
    if (g->ShowedCount >= 0 && g->ShowedCount < static_cast<int>(g->AdsVideoSequence.size())) {
        kind = g->AdsVideoSequence[static_cast<std::size_t>(g->ShowedCount)];
    } else {
        engine::Log::Errorf(
            "GoldUIItem: gold offer {} lists no video kind for video {}; a rewarded video is used", g->ID,
            g->ShowedCount + 1);
    }
    // The countdown pauses while an ad is requested; both the shown and the failed callback switch
    // it on again.
    m_IsUpdateTimer = false;
    const std::string placement = "shop_gold_" + std::to_string(m_ID);
    // The ad answers later, when this item may be gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    engine::Ref<GoldUIItem> self(this);
    auto shown = [self] {
        if (GoldUIItem* i = self.get()) i->AdsShowed();
    };
    auto failed = [self] {
        if (GoldUIItem* i = self.get()) i->m_IsUpdateTimer = true;
    };
    // An interstitial that is not ready falls through to the rewarded video, and if that is not
    // ready either, to ShowFirstAvailable.
    if (kind == AdsVideoType::Interstitial && ads->isInterReady()) {
        ads->SetInterCallback(shown, failed, nullptr);
        ads->ShowInterstitialAd(placement, true, false);
        return;
    }
    if (!ads->isRewardReadyBool) {
        ShowFirstAvailable();
        return;
    }
    ads->ShowRewardAd(shown, failed, placement);
}

// Takes a ready interstitial even where the sequence asked for a rewarded video, and it counts as
// a watched video all the same. With no interstitial ready, a rewarded ad is requested anyway and
// the outcome is left to the callbacks.
void GoldUIItem::ShowFirstAvailable() {
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    m_IsWaitAds = true;
    const std::string placement = "shop_gold_" + std::to_string(m_ID);
    engine::Ref<GoldUIItem> self(this);
    auto shown = [self] {
        if (GoldUIItem* i = self.get()) i->AdsShowed();
    };
    auto failed = [self] {
        if (GoldUIItem* i = self.get()) {
            i->m_IsUpdateTimer = true;
            i->m_IsWaitAds = false;
        }
    };
    if (ads->isInterReady()) {
        ads->SetInterCallback(shown, failed, nullptr);
        ads->ShowInterstitialAd(placement, true, false);
    } else {
        ads->ShowRewardAd(shown, failed, placement);
    }
}

void GoldUIItem::AdsShowed() {
    DM_AdsGold* g = GetGoldData();
    if (g) {
        g->ShowedCount += 1;
        m_Data->SaveData(true);
        SetState();
    }
    // Both flags are restored even without a record, or the item would stay blocked after the ad.
    m_IsUpdateTimer = true;
    m_IsWaitAds = false;
}

// Does not test whether the offer is due; AdsButtonClick does that before calling.
void GoldUIItem::ClaimReward() {
    DM_AdsGold* g = GetGoldData();
    if (!g) return;
    if (CurrencyManager* f = CurrencyManager::Instance())
        f->AnimateCurrency(transform()->position(), BankType::Gold);
    m_Data->player.AddGold(g->RewardValue);
    // Storing the end of the rest is also what marks the offer as claimed. With DelayHours 4, a
    // claim at 10:00 stores 14:00, and SetState then shows the timer and disables the button.
    g->RecoverTime = DateTime::Now().Add(TimeSpan::FromHours(g->DelayHours));
    m_Data->SaveData(true);
    SetState();
}

void GoldUIItem::ResetReward() {
    DM_AdsGold* g = GetGoldData();
    if (!g) return;
    // Clearing the time and the count belong together: the time ends the claimed state, the count
    // takes progress back to the start.
    g->RecoverTime = DateTime();
    g->ShowedCount = 0;
    m_Data->SaveData(true);
    SetState();
}

void GoldUIItem::Update() {
    if (!m_IsUpdateTimer || !m_IsRewardClaimed) return;
    const DateTime now = DateTime::Now();
    m_DeltaSpan = m_ResetTime - now;
    if (m_TimerText) TextMeshExtensions::SetTimer(m_TimerText.get(), m_DeltaSpan);
    // m_ResetTime is SetState's copy of RecoverTime. The reset clears m_IsRewardClaimed through
    // SetState, so the next Update returns early and the reset runs once per rest.
    if (m_ResetTime < now) ResetReward();
}

void GoldWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_Items", m_Items).field("m_PurchaseGold", m_PurchaseGold).field("m_AdsGold", m_AdsGold);
}

void GoldWindow::Awake() {
    m_Data = DataManager::instance;
    SetGoldState();
}

void GoldWindow::SetGoldState() {
    const AppLovinBase* ads = AppLovinBase::Instance();
    // Without the ad service, or in another country, both panels stay as they are and no item is
    // initialised.
    if (!ads || !ads->IsCurrentCountry("ru")) return;
    if (m_PurchaseGold) m_PurchaseGold->SetActive(false);
    if (m_AdsGold) m_AdsGold->SetActive(true);
    if (!m_Data) m_Data = DataManager::instance;
    for (auto& it : m_Items)
        if (GoldUIItem* i = it.get()) i->Init(m_Data.get());
}

REGISTER_COMPONENT(GoldUIItem) {
    t.method("AdsButtonClick", &GoldUIItem::AdsButtonClick);
}

REGISTER_COMPONENT(GoldWindow) {
    t.method("SetGoldState", &GoldWindow::SetGoldState);
}

}  // namespace rivertow
