/*
 * Runs a spin from the button press to the payout. CheckData refreshes the roll counters, and
 * SetWheelState shows the free button, the video button or the timer. StartSpin first draws the
 * winner into m_WinSlot, then turns the wheel at once for a free spin or from an advert callback
 * for a paid one; when the turn completes, ApplyReward pays that slot. Until m_Data is set,
 * CheckData, SetWheelState and StartSpin return early. The flags spinning_ and waitAds_ keep a
 * second press out while a turn or an advert is pending.
 */
#include "progression/WheelOfFortune.h"

#include <string>

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/AppLovinBase.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
constexpr float kSlotDegrees = 60;
// Must stay below half of kSlotDegrees: with 29 of 30 degrees the pointer stops at least one
// degree inside the winning slot, never on a border.
constexpr float kLandingSpread = 29;  // degrees either side of a slot's middle
const char* const kPlacement = "wheel_of_fortune_roll";
}  // namespace

void WheelSlotPreset::Reflect(engine::FieldVisitor& v) {
    v.field("SlotType", SlotType)
        .field("DropChance", DropChance)
        .field("Reward", Reward)
        .field("FlagTemplate", FlagTemplate)
        .field("RewardSlot", RewardSlot);
}

void WheelSlotPreset::SetRewardText() const {
    // A slot without a RewardSlot can still win and pay; it just has no text to fill.
    if (!RewardSlot) return;
    if (auto* t = RewardSlot->gameObject()->GetComponentInChildren<engine::Text>(true))
        t->set_text("+" + std::to_string(Reward));
}

void WheelPreset::Reflect(engine::FieldVisitor& v) {
    v.field("PresetType", PresetType).field("Slots", Slots);
}

// Run-time members such as m_WinSlot, m_Data and the spin flags are not visited, so they begin at
// their defaults.
void WheelOfFortune::Reflect(engine::FieldVisitor& v) {
    v.field("m_Presets", m_Presets)
        .field("m_AnimationCurve", m_AnimationCurve)
        .field("m_AnimationTime", m_AnimationTime)
        .field("m_MinSpinCount", m_MinSpinCount)
        .field("m_WheelContainer", m_WheelContainer)
        .field("m_FreeRollButton", m_FreeRollButton)
        .field("m_AdsRollButton", m_AdsRollButton)
        .field("m_TimerText", m_TimerText)
        .field("m_TimerContainer", m_TimerContainer)
        .field("m_OpenButton", m_OpenButton)
        .field("m_FlagsButton", m_FlagsButton)
        .field("PromptPriority", PromptPriority);
}

void WheelOfFortune::MyAwake() {
    // The store may still be loading when the start-up list runs: wait for it like every other
    // component instead of reading a store that is not there yet.
    engine::Ref<WheelOfFortune> self(this);
    DataManager::getInstance([self](DataManager* d) {
        WheelOfFortune* w = self.get();
        if (!w || !d) return;
        w->m_Data = d;
        // MyAwake may run again on the same object; a second set of listeners would call StartSpin
        // twice for each press.
        if (!w->bound_) {
            w->bound_ = true;
            if (w->m_FreeRollButton)
                w->m_FreeRollButton->onClick.AddListener([self] {
                    if (self) self->StartSpin(WheelType::Free);
                });
            if (w->m_AdsRollButton)
                w->m_AdsRollButton->onClick.AddListener([self] {
                    if (self) self->StartSpin(WheelType::Ads);
                });
        }
        w->CheckData();
        DM_WheelOfFortune& wheel = d->WheelOfFortune;
        // A new player meets the menu in the main tutorial: nothing opens over its steps.
        if (d->Tutorial.isTutorial()) return;
        // IsAutoOpen is tested before it is set, so a start that finds it false only raises it and
        // leaves the window for a later start.
        if (wheel.IsAutoOpen && wheel.IsFreeRoll()) {
            if (IPromptQueue* q = IPromptQueue::Instance(); q && w->m_OpenButton) {
                w->m_OpenButton->Init(WindowManager::instance.get());
                q->AddWindowToOpen(w->m_OpenButton.get(), w->PromptPriority);
            }
        } else {
            wheel.IsAutoOpen = true;  // in memory: the next start of a wheel in this run may queue it
        }
    });
}

// Before the store has arrived there is nothing to refresh; the callback in MyAwake calls
// CheckData itself.
void WheelOfFortune::OnEnable() {
    if (m_Data) CheckData();
}

// Clearing tick_ here matters as much as stopping the coroutine: SetWheelState starts a new one on
// the next enable only if the handle is empty.
void WheelOfFortune::OnDisable() {
    StopTick();
}

void WheelOfFortune::CheckData() {
    if (!m_Data) return;
    m_Data->WheelOfFortune.ResetRolls();
    // A refresh can come in the middle of a turn, and setting the angle to 0 then would fight the
    // tween. After a turn the wheel rests on the winner until the next CheckData.
    if (!spinning_) ResetWheel();
    SetWheelState();
}

void WheelOfFortune::ResetWheel() {
    if (m_WheelContainer) m_WheelContainer->transform()->set_localAngle(0);
}

const WheelPreset* WheelOfFortune::FindPreset(WheelType type) const {
    for (const auto& p : m_Presets)
        if (p.PresetType == type) return &p;
    return nullptr;
}

// Exactly one of three states holds: a free roll, a paid roll, or waiting on the timer. A free
// roll hides the paid one, and StartSpin tests the same conditions, so the two must change
// together.
void WheelOfFortune::SetWheelState() {
    if (!m_Data) return;
    const DM_WheelOfFortune& wheel = m_Data->WheelOfFortune;
    const bool free = wheel.IsFreeRoll();
    const bool paid = !free && wheel.IsRollAvailable();
    if (m_FreeRollButton) m_FreeRollButton->gameObject()->SetActive(free);
    if (m_AdsRollButton) m_AdsRollButton->gameObject()->SetActive(paid);
    const bool timer = !free && !paid;
    if (m_TimerContainer) m_TimerContainer->SetActive(timer);
    if (timer) {
        // One tick, however often the state is refreshed.
        if (!tick_ && isActiveAndEnabled()) {
            ++tickStarts_;
            tick_ = StartCoroutine(TimerTick());
        }
    } else {
        StopTick();
    }
    // Both wheels share the same kind of slot texts, so the amounts are rewritten on each refresh.
    // While the timer runs, the paid table's amounts are shown.
    if (const WheelPreset* p = FindPreset(free ? WheelType::Free : WheelType::Ads))
        for (const auto& s : p->Slots) s.SetRewardText();
}

// Rewrites the countdown once per frame. When it reaches zero, the counters are refreshed and the
// state is worked out again, which brings the button back without a reopened window.
engine::Routine WheelOfFortune::TimerTick() {
    while (m_Data) {
        const TimeSpan left = m_Data->WheelOfFortune.RollTimer();
        if (left > TimeSpan::Zero()) {
            if (m_TimerText) TextMeshExtensions::SetTimer(m_TimerText.get(), left);
            co_await engine::NextFrame();
            continue;
        }
        m_Data->WheelOfFortune.ResetRolls();
        // The handle is emptied before SetWheelState, which would otherwise call StopCoroutine on
        // the routine that is still running here, or refuse to start a new tick because one seems
        // to exist.
        tick_ = {};
        SetWheelState();
        co_return;
    }
    tick_ = {};
}

void WheelOfFortune::StopTick() {
    if (tick_) StopCoroutine(tick_);
    tick_ = {};
}

// Walks the running sum of the chances. With chances 0.5, 0.3 and 0.2, a draw of 0.6 misses [0,
// 0.5) and falls in [0.5, 0.8), so slot 1 wins. The order of the slots fixes the ranges, and a
// slot with chance 0 has an empty range.
int WheelOfFortune::PickSlot(const std::vector<WheelSlotPreset>& slots, float r) {
    if (slots.empty()) return -1;
    float sum = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (r >= sum && r < sum + slots[i].DropChance) return static_cast<int>(i);
        sum += slots[i].DropChance;
    }
    // Reached when the chances add up to less than the draw, through rounding or a table that sums
    // below 1; the last slot takes the remainder.
    return static_cast<int>(slots.size()) - 1;
}

// Checks the press against the saved state, draws the winner, then turns the wheel directly or
// asks for an advert. No roll is spent here: ApplyReward does that after the turn, so a failed
// advert costs the player nothing.
void WheelOfFortune::StartSpin(WheelType _presetType) {
    if (!m_Data || spinning_ || waitAds_) return;
    const DM_WheelOfFortune& wheel = m_Data->WheelOfFortune;
    // A press that reaches a button the state no longer offers spends nothing.
    if (_presetType == WheelType::Free ? !wheel.IsFreeRoll()
                                       : (wheel.IsFreeRoll() || !wheel.IsRollAvailable()))
        return;
    const WheelPreset* preset = FindPreset(_presetType);
    const int win = preset ? PickSlot(preset->Slots, engine::Random::value()) : -1;
    if (win < 0) {
        engine::Log::Warning("WheelOfFortune: no slots for this spin; the wheel does not turn");
        return;
    }
    // Points into m_Presets, so that vector and its Slots must not be resized or replaced until
    // ApplyReward has run.
    m_WinSlot = &preset->Slots[static_cast<std::size_t>(win)];
    if (_presetType == WheelType::Free) {
        AnimateWheel();
        return;
    }
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("WheelOfFortune: no advertising facade; the paid spin is not offered");
        return;
    }
    // Raised before the request, because the facade can report a failure during the call itself,
    // and that report has to find the flag set in order to clear it.
    waitAds_ = true;
    engine::Ref<WheelOfFortune> self(this);
    auto spin = [self] {
        WheelOfFortune* w = self.get();
        if (!w || !w->waitAds_) return;  // one spin per video
        // Cleared before the turn starts; from there spinning_ takes over the job of refusing
        // presses.
        w->waitAds_ = false;
        w->AnimateWheel();
    };
    auto failed = [self] {
        if (self) self->waitAds_ = false;
    };
    // The interstitial stands in when the rewarded video is marked not ready. Here spin is the
    // close callback, so the wheel turns after the advert has gone; with a rewarded video it is
    // the reward callback.
    if (!ads->isRewardReadyBool && ads->isInterReady()) {
        ads->SetInterCallback(nullptr, failed, spin);
        ads->ShowInterstitialAd(kPlacement, true, false);
    } else {
        ads->ShowRewardAd(spin, failed, kPlacement);
    }
}

void WheelOfFortune::SetButtons(bool interactable) {
    if (m_FreeRollButton) m_FreeRollButton->set_interactable(interactable);
    if (m_AdsRollButton) m_AdsRollButton->set_interactable(interactable);
}

// Turns the wheel to the winner already held in m_WinSlot; the random part below only moves the
// stopping point within that slot.
void WheelOfFortune::AnimateWheel() {
    if (!m_WinSlot || !m_WheelContainer) return;
    SetButtons(false);
    spinning_ = true;
    // The slot's place among its siblings gives its number on the wheel, so reordering those
    // objects in the scene changes where the wheel stops. The order in the Slots table plays no
    // part in this.
    const int k = m_WinSlot->RewardSlot ? m_WinSlot->RewardSlot->transform()->GetSiblingIndex() : 0;
    const float j = engine::Random::Range(-kLandingSpread, kLandingSpread);
    engine::Transform* tr = m_WheelContainer->transform();
    const float current = tr->localAngle();
    // The current angle is added here and cancels out in the tween's target, so the stop does not
    // depend on where the wheel stood. With 10 turns, k = 2 and j = 5, the target is -3600 + 120 -
    // 5 = -3485, which looks like 115 degrees.
    const float angle =
        static_cast<float>(m_MinSpinCount) * 360.0f - static_cast<float>(k) * kSlotDegrees + j + current;
    engine::Ref<WheelOfFortune> self(this);
    // FastBeyond360 lets the tween run through the full turns; a shortest-path rotation would drop
    // them and make only the last part of a turn.
    spin_ =
        engine::Tweens::DOLocalRotate(tr, current - angle, m_AnimationTime, engine::RotateMode::FastBeyond360)
            .SetEase(m_AnimationCurve)
            .SetLink(this)
            .OnComplete([self] {
                WheelOfFortune* w = self.get();
                if (!w) return;
                // Paid while spinning_ is still set, so a press cannot start another spin before
                // the roll is marked as used.
                w->ApplyReward();
                w->spinning_ = false;
                w->SetButtons(true);
            });
}

// Pays the slot, marks the roll as used and saves, in that order, so the save holds both the
// reward and the spent roll. The state is refreshed last, because the buttons depend on what
// RollUsed has changed.
void WheelOfFortune::ApplyReward() {
    if (!m_Data || !m_WinSlot) return;
    using S = WheelSlotPreset::SlotTypeEnum;
    DM_player& p = m_Data->player;
    const WheelSlotPreset& slot = *m_WinSlot;
    BankType bank = BankType::Gold;
    bool currency = true;
    switch (slot.SlotType) {
        case S::Flag1:
        case S::Flag2:
        case S::Flag3: {
            currency = false;
            // The flag types are numbered 0 to 2 and serve directly as indexes into FlagSlots;
            // renumbering the enum would pay the wrong flag.
            const auto i = static_cast<std::size_t>(slot.SlotType);
            if (i < m_Data->FlagSlots.size()) {
                m_Data->FlagSlots[i].AddCount(slot.Reward);
                AnimateFlagReward();
            } else {
                engine::Log::Warningf("WheelOfFortune: no flag slot {0}; the flags are not given", i);
            }
            break;
        }
        case S::Fuel:
            p.AddFuel(static_cast<float>(slot.Reward), false);
            bank = BankType::Fuel;
            break;
        case S::Energy:
            p.AddEnergy(slot.Reward);
            bank = BankType::Energy;
            break;
        case S::Gold:
            p.AddGold(slot.Reward);
            bank = BankType::Gold;
            break;
    }
    // Only the picture of the payout: the amount was added above, so a missing manager or
    // RewardSlot loses no reward.
    if (currency && slot.RewardSlot)
        if (CurrencyManager* cm = CurrencyManager::Instance())
            cm->AnimateCurrency(slot.RewardSlot->transform()->position(), bank);
    m_Data->WheelOfFortune.RollUsed();
    m_Data->SaveData(true);
    SetWheelState();
}

// Flies a copy of the flag picture to the flags button. The count is already added by then, so
// leaving early for a missing reference skips nothing but the show.
void WheelOfFortune::AnimateFlagReward() {
    if (!m_WinSlot || !m_WinSlot->FlagTemplate || !m_WinSlot->RewardSlot || !m_WheelContainer) return;
    // The copy goes under the wheel's parent rather than the wheel, so it does not turn with it.
    engine::Transform* parent = m_WheelContainer->transform()->parent();
    engine::GameObject* go = engine::Instantiate(m_WinSlot->FlagTemplate.get(), parent);
    go->SetActive(true);
    engine::Transform* t = go->transform();
    t->set_position(m_WinSlot->RewardSlot->transform()->position());
    t->set_localScale({0, 0, 0});
    auto* img = go->GetComponent<engine::Image>();
    if (img) img->set_color({1, 1, 1, 0});
    // Read once, so a button that moves during the flight is not followed. Without a button the
    // flag shrinks away on the spot.
    const engine::Vector3 target = m_FlagsButton ? m_FlagsButton->position() : t->position();
    // Append waits for the previous step and Join runs beside it: growth to 1.25 with a fade-in
    // until 0.15 s, back to 1.0 at 0.25 s, a pause until 0.35 s, then flight and shrinking until
    // 0.70 s, when the copy is destroyed.
    engine::Sequence s = engine::Tweens::Sequence();
    s.Append(engine::Tweens::DOScale(t, 1.25f, 0.15f).SetEase(engine::Ease::OutCubic));
    if (img) s.Join(engine::DOFade(img, 1, 0.15f));
    s.Append(engine::Tweens::DOScale(t, 1.0f, 0.1f).SetEase(engine::Ease::InCubic));
    s.AppendInterval(0.1f);
    s.Append(engine::Tweens::DOMove(t, target, 0.35f).SetEase(engine::Ease::OutCubic));
    s.Join(engine::Tweens::DOScale(t, 0.0f, 0.35f).SetEase(engine::Ease::InCubic));
    engine::Ref<engine::GameObject> ref(go);
    s.AppendCallback([ref] {
        if (ref) engine::Object::Destroy(ref.get());
    });
    s.SetLink(go);
}

// MyAwake is not one of the overridden engine callbacks, so the start-up list needs it registered
// under its name.
REGISTER_COMPONENT(WheelOfFortune) {
    t.method("MyAwake", &WheelOfFortune::MyAwake).method("CheckData", &WheelOfFortune::CheckData);
}

}  // namespace rivertow
