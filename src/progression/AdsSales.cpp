/*
 * Runs the shop packs that are paid for by watching ads. AdsSales initialises its items and shows
 * up to two of them, chosen by which packs are claimed. A tap on an item opens the quest window,
 * whose callback either claims the reward or shows an ad; a watched ad raises the pack's
 * ShowedCount, saves and redraws the item. The progress lives in the DataManager's pack list,
 * shared by all items, so Init has to hand an item its DataManager before anything else works.
 */
#include "progression/AdsSales.h"

#include "core/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/StoreQuestWindow.h"
#include "services/AppLovinBase.h"
#include "ui/CurrencyManager.h"

namespace rivertow {

void AdsSaleUIItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_ID", m_ID)
        .field("m_AdsButton", m_AdsButton)
        .field("m_ProgressObject", m_ProgressObject)
        .field("m_ClaimBtnObject", m_ClaimBtnObject)
        .field("m_ProgressText", m_ProgressText)
        .field("m_PackName", m_PackName)
        .field("m_Progress", m_Progress)
        .field("m_Icon", m_Icon);
}

// m_ID is a position in AdsPacks, not the pack's own ID, which InitPacks compares. The result
// points into the list, so the methods here fetch it anew and do not keep it.
DM_AdsPack* AdsSaleUIItem::GetPackData() const {
    DataManager* d = m_Data.get();
    if (!d || m_ID < 0 || m_ID >= static_cast<int>(d->AdsPacks.size())) return nullptr;
    return &d->AdsPacks[static_cast<std::size_t>(m_ID)];
}

void AdsSaleUIItem::Init(DataManager* _data, AdsSales* _parentScript) {
    m_Data = _data;
    m_ParentScript = _parentScript;
    if (!GetPackData())
        engine::Log::Errorf("AdsSaleUIItem: pack position {} is outside the pack list; the item stays hidden",
                            m_ID);
    if (engine::Button* b = m_AdsButton.get()) {
        // InitPacks calls Init again on each enable and after some claims; without clearing, one
        // tap would run AdsButtonClick several times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(engine::Delegate<>(this, &AdsSaleUIItem::AdsButtonClick));
    }
    SetState();
}

void AdsSaleUIItem::SetState() {
    DM_AdsPack* pack = GetPackData();
    if (!pack) return;
    if (engine::Text* t = m_ProgressText.get()) t->set_text(pack->GetProgressText());
    if (engine::Text* t = m_PackName.get()) t->set_text(pack->getName());
    const float progress = pack->GetProgress();
    if (engine::Slider* s = m_Progress.get()) s->set_value(progress);
    // Read back from the slider when there is one, so the objects shown below and the claim flag
    // follow the bar's value. At 1 or more the claim object replaces the progress object.
    const float shown = m_Progress ? m_Progress->value() : progress;
    m_IsRewardAvailable = shown >= 1;
    if (engine::GameObject* g = m_ProgressObject.get()) g->SetActive(shown < 1);
    if (engine::GameObject* g = m_ClaimBtnObject.get()) g->SetActive(!(shown < 1));
}

void AdsSaleUIItem::AdsButtonClick() {
    DM_AdsPack* pack = GetPackData();
    StoreQuestWindow* q = StoreQuestWindow::instance();
    if (!pack || !q) return;
    const float shown = m_Progress ? m_Progress->value() : pack->GetProgress();
    // The window may call back after this item is destroyed, so the callback holds a handle and
    // checks it rather than capturing this.
    engine::Ref<AdsSaleUIItem> self(this);
    q->Open(m_Icon.get(), m_PackName ? m_PackName->text() : pack->getName(), pack->Rewards, shown >= 1,
            [self] {
                if (AdsSaleUIItem* i = self.get()) i->QuestWindowCallback();
            });
}

void AdsSaleUIItem::QuestWindowCallback() {
    // The flag is the one left by the last SetState, not the value passed to the window on
    // opening.
    if (m_IsRewardAvailable)
        ClaimReward();
    else
        ShowAds();
}

void AdsSaleUIItem::ShowAds() {
    DM_AdsPack* pack = GetPackData();
    // One ad at a time per item. A claimed disposable pack takes no more ads, while a repeatable
    // one does, though its IsClaimed stays true after the first claim.
    if (m_IsWaitAds || !pack || (pack->IsClaimed && pack->IsDisposable)) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    // Set before the ad is requested: if a callback ran at once, setting it afterwards would leave
    // the item waiting for good.
    m_IsWaitAds = true;
    const std::string placement = "shop_pack_" + std::to_string(m_ID);
    engine::Ref<AdsSaleUIItem> self(this);
    auto shown = [self] {
        if (AdsSaleUIItem* i = self.get()) i->AdsShowed();
    };
    auto failed = [self] {
        if (AdsSaleUIItem* i = self.get()) i->m_IsWaitAds = false;
    };
    // An interstitial that is ready is preferred, with a rewarded ad otherwise; both use the same
    // callbacks, so either counts as one view. A failure only ends the wait and adds no progress.
    if (ads->isInterReady()) {
        ads->SetInterCallback(shown, failed, nullptr);
        ads->ShowInterstitialAd(placement, true, false);
    } else {
        ads->ShowRewardAd(shown, failed, placement);
    }
}

void AdsSaleUIItem::AdsShowed() {
    DM_AdsPack* pack = GetPackData();
    // Cleared before the pack check, so that a missing pack cannot leave the item waiting.
    m_IsWaitAds = false;
    if (!pack) return;
    pack->ShowedCount += 1;
    m_Data->SaveData(true);
    SetState();
}

// Does not test the progress itself; QuestWindowCallback has done so through m_IsRewardAvailable.
void AdsSaleUIItem::ClaimReward() {
    DM_AdsPack* pack = GetPackData();
    DataManager* d = m_Data.get();
    if (!pack || !d) return;
    CurrencyManager* flights = CurrencyManager::Instance();
    for (const auto& r : pack->Rewards) {
        // Boxes are counted in the box list, not in the bank. A bad position skips that reward
        // alone: the others are still paid and the pack still counts as claimed.
        if (r.CurrencyType == BankType::Box) {
            if (r.BoxID < 0 || r.BoxID >= static_cast<int>(d->Boxes.size())) {
                engine::Log::Errorf(
                    "AdsSaleUIItem: pack {} names box position {}, outside the box list; skipped", pack->ID,
                    r.BoxID);
                continue;
            }
            d->Boxes[static_cast<std::size_t>(r.BoxID)].CountBox += r.Value;
            continue;
        }
        // Only the animation depends on the CurrencyManager; the bank is credited without it.
        if (flights) flights->AnimateCurrency(transform()->position(), r.CurrencyType);
        d->player.AddToBank(r.CurrencyType, r.Value);
    }
    pack->IsClaimed = true;
    // Starts a repeatable pack's count again from zero for its next round.
    pack->ShowedCount = 0;
    d->SaveData(true);
    if (pack->IsDisposable) {
        // A claimed disposable pack may give up its place to the next one, so the whole list is
        // chosen again; that also runs SetState on the items through Init.
        if (AdsSales* parent = m_ParentScript.get()) parent->InitPacks();
    } else {
        SetState();
    }
}

void AdsSales::Reflect(engine::FieldVisitor& v) {
    v.field("m_Items", m_Items);
}

void AdsSales::Awake() {
    m_Data = DataManager::instance;
}

void AdsSales::OnEnable() {
    // Tries again in case the DataManager was not yet set when Awake ran.
    if (!m_Data) m_Data = DataManager::instance;
    if (m_Data) InitPacks();
}

void AdsSales::InitPacks() {
    DataManager* d = m_Data.get();
    if (!d) return;
    // All items are initialised and hidden before any is shown, because the choice below reads
    // their packs through GetPackData, which needs the data from Init.
    for (auto& it : m_Items)
        if (AdsSaleUIItem* i = it.get()) {
            i->Init(d, this);
            i->gameObject()->SetActive(false);
        }
    // Shows the first item whose pack has the wanted ID. The second pack appears only when an item
    // holding the first one finds it claimed; if no item holds the wanted pack, the slot stays
    // empty.
    auto slot = [&](int first, int second) {
        bool firstClaimed = false;
        for (auto& it : m_Items)
            if (AdsSaleUIItem* i = it.get())
                if (const DM_AdsPack* p = i->GetPackData(); p && p->ID == first && p->IsClaimed)
                    firstClaimed = true;
        const int want = firstClaimed ? second : first;
        for (auto& it : m_Items)
            if (AdsSaleUIItem* i = it.get())
                if (const DM_AdsPack* p = i->GetPackData(); p && p->ID == want) {
                    i->gameObject()->SetActive(true);
                    return;
                }
    };
    // With pack 0 claimed and pack 2 not, packs 1 and 2 are shown.
    slot(0, 1);
    slot(2, 3);
}

REGISTER_COMPONENT(AdsSaleUIItem) {
    t.method("AdsButtonClick", &AdsSaleUIItem::AdsButtonClick).method("ShowAds", &AdsSaleUIItem::ShowAds);
}

REGISTER_COMPONENT(AdsSales) {
    t.method("RefreshPacks", &AdsSales::RefreshPacks);
}

}  // namespace rivertow
