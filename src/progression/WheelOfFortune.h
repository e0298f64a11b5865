#pragma once
// The wheel of fortune: a few spins per day cycle, first free ones, then spins paid with a
// video, each paid spin at least 5 minutes after the previous one; a day after the first spin
// of a cycle the count starts again (DM_WheelOfFortune keeps the rules and the saved state).
// A spin picks the winning slot by the slots' chances before the wheel turns, turns the wheel
// m_MinSpinCount full turns plus the angle that brings the winner to the pointer (landing
// within ±29 degrees inside the slot), then pays the slot and saves.
//
// The free and the paid wheel have their own slot tables (designer presets). When the scene
// starts with a free spin waiting, the wheel queues its window in the prompt queue.
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class WindowButton;

enum class WheelType { Free = 0, Ads = 1 };

struct WheelSlotPreset {
    enum class SlotTypeEnum { Flag1 = 0, Flag2 = 1, Flag3 = 2, Fuel = 3, Energy = 4, Gold = 5 };

    SlotTypeEnum SlotType = SlotTypeEnum::Gold;
    float DropChance = 0;  // share of 0..1
    int Reward = 0;
    engine::Ref<engine::GameObject> FlagTemplate;   // optional flag picture that flies to the flags button
    engine::Ref<engine::RectTransform> RewardSlot;  // the slot on the wheel: its sibling index is its number

    // "+" and the reward in the slot's text.
    void SetRewardText() const;
    void Reflect(engine::FieldVisitor& v);
};

struct WheelPreset {
    WheelType PresetType = WheelType::Free;
    std::vector<WheelSlotPreset> Slots;
    void Reflect(engine::FieldVisitor& v);
};

class WheelOfFortune : public engine::Component {
  public:
    // Scene data.
    std::vector<WheelPreset> m_Presets;
    engine::AnimationCurve m_AnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float m_AnimationTime = 2;
    int m_MinSpinCount = 10;
    engine::Ref<engine::RectTransform> m_WheelContainer;
    engine::Ref<engine::Button> m_FreeRollButton, m_AdsRollButton;
    engine::Ref<engine::Text> m_TimerText;
    engine::Ref<engine::GameObject> m_TimerContainer;
    engine::Ref<WindowButton> m_OpenButton;
    engine::Ref<engine::Transform> m_FlagsButton;
    int PromptPriority = 4;

    // Run-time.
    const WheelSlotPreset* m_WinSlot = nullptr;
    engine::Ref<DataManager> m_Data;

    // Start-up entry of the scene's start-up list.
    void MyAwake();
    void CheckData();
    void ResetWheel();
    void SetWheelState();
    void StartSpin(WheelType _presetType);
    void AnimateWheel();
    void ApplyReward();
    void AnimateFlagReward();

    // The winning slot of a draw r in 0..1: the first slot whose range [sum, sum + chance)
    // holds r; a draw past the last range takes the last slot. -1 for no slots.
    static int PickSlot(const std::vector<WheelSlotPreset>& slots, float r);
    const WheelPreset* FindPreset(WheelType type) const;

    bool IsSpinning() const { return spinning_; }
    bool IsTicking() const { return static_cast<bool>(tick_); }
    int TickStarts() const { return tickStarts_; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine TimerTick();
    void StopTick();
    void SetButtons(bool interactable);
    engine::Coroutine tick_;
    int tickStarts_ = 0;
    bool spinning_ = false;
    bool waitAds_ = false;
    bool bound_ = false;
    engine::Tween spin_;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::WheelType> {
    static constexpr std::array<const char*, 2> names{"Free", "Ads"};
};
template <>
struct EnumNames<rivertow::WheelSlotPreset::SlotTypeEnum> {
    static constexpr std::array<const char*, 6> names{"Flag1", "Flag2", "Flag3", "Fuel", "Energy", "Gold"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::WheelType)
RT_ENUM_FIELD(rivertow::WheelSlotPreset::SlotTypeEnum)
