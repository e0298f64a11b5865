/*
 * Decides at start-up whether the current stage's reward is due, fills the reward rows, and pays
 * the reward out on a claim. MyAwake waits for the data, then either runs SetUp or goes straight
 * to the fuel port check, which SetUp also ends with. A watched video changes m_RewardCoef and the
 * shown numbers, while the payment itself happens in ClaimButtonClick through StageClaim. The
 * claimed_ flag and the coefficient together keep taps and late video callbacks from paying twice.
 */
#include "progression/StageCompletePopUp.h"

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "map/StageClaim.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "services/AppLovinBase.h"
#include "services/Review.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

// ---- RewardUIItem ----

void RewardUIItem::Reflect(engine::FieldVisitor& v) {
    v.field("RewardObject", RewardObject)
        .field("ValueText", ValueText)
        .field("RewardType", RewardType)
        .field("RewardIcon", RewardIcon)
        .field("RewardValue", RewardValue);
}

void RewardUIItem::SetRewardValue(int rewardValue) {
    RewardValue = rewardValue;
    if (ValueText) TextMeshExtensions::SetNumericText(ValueText.get(), RewardValue, false, "+");
}

// Multiplies the value already held, so two calls with 2 would turn 50 into 200; the check in
// OnAdsReward keeps it to one.
void RewardUIItem::AdsReward(int coef) {
    RewardValue *= coef;
    if (ValueText) TextMeshExtensions::SetNumericText(ValueText.get(), RewardValue, true, "+", 0.15f, 0.45f);
}

// ---- StageCompletePopUp ----

void StageCompletePopUp::Reflect(engine::FieldVisitor& v) {
    v.field("m_ClaimButton", m_ClaimButton)
        .field("m_AdsButton", m_AdsButton)
        .field("m_Items", m_Items)
        .field("m_BoxIcons", m_BoxIcons)
        .field("m_UiContainer", m_UiContainer)
        .field("m_PortButton", m_PortButton)
        .field("m_ReviewWindow", m_ReviewWindow)
        .field("HideDelay", HideDelay);
}

void StageCompletePopUp::MyAwake() {
    // Once the data has arrived, a repeated start-up call does nothing, so the prompt is not
    // queued again.
    if (m_Data) return;
    engine::Ref<StageCompletePopUp> self(this);
    DataManager::getInstance([self](DataManager* d) {
        StageCompletePopUp* p = self.get();
        if (!p || !d) return;
        p->m_Data = d;
        // The station or its level may be null here; IsShowPopUp then answers false and SetUp,
        // which dereferences both, is not reached.
        p->m_StantionData = d->getStantion(d->id_stantion_aes);
        p->m_CurrentLevel = p->m_StantionData ? p->m_StantionData->getLevel() : nullptr;
        if (p->IsShowPopUp())
            p->SetUp();
        else
            p->OpenStantionForGeneration();
    });
}

bool StageCompletePopUp::IsShowPopUp() const {
    if (!m_StantionData || !m_CurrentLevel) return false;
    return !m_CurrentLevel->rewards.isClaim &&
           StageClaim::SupplyOf(*m_StantionData, *m_CurrentLevel).Complete();
}

void StageCompletePopUp::SetUp() {
    // The claim uses this saved number, so it pays the stage the player was shown even if the
    // station's current level changes meanwhile.
    level_ = m_StantionData->GetConvertedCurLevel();
    if (!bound_) {
        bound_ = true;
        engine::Ref<StageCompletePopUp> self(this);
        if (m_ClaimButton)
            m_ClaimButton->onClick.AddListener([self] {
                if (self) self->ClaimButtonClick();
            });
        if (m_AdsButton)
            m_AdsButton->onClick.AddListener([self] {
                if (self) self->AdsButtonClick();
            });
    }
    const auto& r = m_CurrentLevel->rewards;
    // A row whose stage reward is zero, or whose type has no case below, is hidden.
    for (auto& item : m_Items) {
        int value = 0;
        std::string icon;
        switch (item.RewardType) {
            case BankType::Silver:
                value = r.Silver;
                break;
            case BankType::Gold:
                value = r.Gold;
                break;
            case BankType::Energy:
                value = r.Energy;
                break;
            case BankType::Box:
                value = r.countBox;
                // Box is an index into m_BoxIcons. With three pictures, 2 picks the last one,
                // while 3 or -1 leaves icon empty and the row keeps the sprite it has.
                if (r.Box >= 0 && r.Box < static_cast<int>(m_BoxIcons.size()))
                    icon = m_BoxIcons[static_cast<std::size_t>(r.Box)];
                break;
            default:
                break;
        }
        SetItemState(item, value, value > 0, icon);
    }
    // Queued with 0, whereas the fuel port uses 2. Without a queue just the reward prompt is
    // dropped; the rating prompt and the port check below still run.
    if (IPromptQueue* q = IPromptQueue::Instance(); q && m_UiContainer)
        q->AddWindowToOpen(m_UiContainer.get(), 0);
    else
        engine::Log::Warning(
            "StageCompletePopUp: no prompt queue in this scene; the stage reward is not shown");
    if (m_ReviewWindow) m_ReviewWindow->ShowReviewWindow();
    OpenStantionForGeneration();
}

void StageCompletePopUp::SetItemState(RewardUIItem& item, int value, bool isActive, const std::string& icon) {
    if (item.RewardObject) item.RewardObject->SetActive(isActive);
    // The value is set on hidden rows too, so a later AdsReward multiplies this stage's number and
    // not a leftover one.
    item.SetRewardValue(value);
    if (!icon.empty() && item.RewardIcon) item.RewardIcon->set_sprite(icon);
}

void StageCompletePopUp::AdsButtonClick() {
    // A coefficient other than 1 means a video has already been rewarded, so no further one is
    // started.
    if (claimed_ || m_RewardCoef != 1) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("StageCompletePopUp: no advertising facade; the video is not offered");
        return;
    }
    engine::Ref<StageCompletePopUp> self(this);
    // The prompt may be destroyed while the video plays, so the callback checks its reference
    // before using it.
    ads->ShowRewardAd(
        [self] {
            if (self) self->OnAdsReward();
        },
        nullptr, "stage_ads_multiplier");
}

void StageCompletePopUp::OnAdsReward() {
    // A second reward (another tap's video, a late callback) or one after the claim pays nothing.
    if (claimed_ || m_RewardCoef != 1) return;
    // This coefficient is what the claim pays with; the loop below just changes the numbers on
    // screen.
    m_RewardCoef = 2;
    for (auto& item : m_Items) item.AdsReward(m_RewardCoef);
    if (m_AdsButton) m_AdsButton->gameObject()->SetActive(false);
}

void StageCompletePopUp::ClaimButtonClick() {
    // A level_ below 0 means SetUp has not run, so there is no stage to pay.
    if (claimed_ || !m_Data || !m_StantionData || level_ < 0) return;
    // Set before paying, so a second tap or a late video reward finds the prompt closed. It stays
    // set when Claim refuses.
    claimed_ = true;
    if (m_ClaimButton) m_ClaimButton->set_interactable(false);
    if (m_AdsButton) m_AdsButton->set_interactable(false);
    if (!StageClaim::Claim(*m_Data, *m_StantionData, level_, m_RewardCoef)) {
        // Claimed elsewhere since the prompt decided to show (the stages window): nothing to pay.
        if (m_UiContainer) m_UiContainer->SetActive(false);
        return;
    }
    // The payment is already made, so this is decoration: hidden rows and boxes are left out, and
    // a missing manager costs the player nothing.
    if (CurrencyManager* cm = CurrencyManager::Instance())
        for (auto& item : m_Items)
            if (item.RewardObject && item.RewardObject->activeSelf() && !item.IsBoxes() && item.RewardIcon)
                cm->AnimateCurrency(item.RewardIcon->transform()->position(), item.RewardType);
    // The delayed step holds the container itself, so it needs nothing from this object when it
    // runs.
    engine::Ref<engine::GameObject> ui = m_UiContainer;
    Invoke(
        [ui] {
            if (ui) ui->SetActive(false);
        },
        HideDelay, true);
}

void StageCompletePopUp::OpenStantionForGeneration() {
    if (!m_Data || !m_PortButton) return;
    const DM_player& p = m_Data->player;
    // With Fuel at 30 the port is offered if the port fuel tutorial is complete; from 50 up that
    // no longer matters. A running tutorial, a set StartTimerFuel or a CountStartFuel below 1
    // still blocks it.
    const bool fuelOk = p.Fuel >= 50 || m_Data->Tutorial.IsPortFuelTutorComplete();
    if (!fuelOk || m_Data->Tutorial.isTutorial() || p.StartTimerFuel.IsSet() || p.CountStartFuel < 1) return;
    m_PortButton->Init(WindowManager::instance.get());
    if (IPromptQueue* q = IPromptQueue::Instance()) q->AddWindowToOpen(m_PortButton.get(), 2);
}

REGISTER_COMPONENT(StageCompletePopUp) {
    t.method("MyAwake", &StageCompletePopUp::MyAwake)
        .method("ClaimButtonClick", &StageCompletePopUp::ClaimButtonClick)
        .method("AdsButtonClick", &StageCompletePopUp::AdsButtonClick);
}

}  // namespace rivertow
