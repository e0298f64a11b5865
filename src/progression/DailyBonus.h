#pragma once
// The daily bonus: once the main tutorial is over, the first start of the menu on a new
// calendar day queues the panel of the current day of the designer's day table (prompt queue,
// priority 3). The give button, the auto-claim after 10 s of the panel being shown, or any
// close of the panel claims that day exactly once: the reward is credited, the day stamped,
// the streak advanced and saved. A claim on the calendar day after the previous one continues
// the streak; more than one day missed starts the table again at its first day.
//
// A device clock set back before the last claim counts as no time passed: nothing is offered
// and nothing restarts until the clock passes the claimed day again.
//
// The same start grants the flag boosters once per player (3 per slot to a player who had
// played before the grant existed, 1 to a new one) and stamps the first session.
#include <vector>

#include "core/DateTime.h"
#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/StoreButtonGold.h"

namespace rivertow {

class DataManager;
class WindowButton;

// One day of the table.
class DailyBonusButton : public engine::Component {
  public:
    enum class BonusButtonState { Close = 0, Prev = 1, Current = 2 };
    using ResourceType = StoreButtonGold::ResourceType;

    engine::Ref<engine::Image> Icon;
    ResourceType Type = ResourceType::Silver;
    int Count = 0;
    int BoxId = 0;  // box record position for the Box type
    BonusButtonState State = BonusButtonState::Close;
    std::vector<engine::Ref<engine::GameObject>> CurrentDayObjs, PrevDayObjs;
    engine::Ref<engine::Text> CountText;  // the day's amount on its card (optional)

    // Credits this day's reward to the store and saves. A box id outside the box list is
    // logged and credits nothing. Returns whether anything was credited.
    bool ApplyBonus(DataManager& data);
    void setState(BonusButtonState state);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

class DailyBonus : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> IconReward;
    engine::Ref<engine::Text> CountReward;
    std::vector<engine::Ref<DailyBonusButton>> Bonuses;
    engine::Ref<engine::Button> GiveButton;
    engine::Ref<WindowButton> m_ResourcesButton;  // opens the fuel port; optional
    float AutoClaimSeconds = 10;                  // game seconds of the panel shown
    int PromptPriority = 3;
    int MaxDaysAway = 100;  // a longer absence starts over without a reward

    engine::Ref<DataManager> _data;

    // Start-up entry of the scene's start-up list.
    void MyAwake();
    void Init(DataManager* dm);
    void showRewards();
    // The give button: claims the day shown (once per shown panel).
    void GiveClick();
    // Any close of the panel: a due day is claimed first, so closing never loses the reward.
    void CloseDailyBonusPanel();
    void OpenStantionMenu();
    // A debug entry: shows the panel with the next day.
    void testShow();

    bool IsDue() const { return due_; }
    bool IsClaimed() const { return claimed_; }
    float AutoClaimLeft() const { return autoLeft_; }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void Claim();
    void StartAutoClaim();
    engine::Routine AutoClaim();
    engine::Coroutine autoRoutine_;
    bool due_ = false;      // a day is offered by the panel shown in this scene
    bool claimed_ = false;  // ... and has been claimed
    bool bound_ = false;
    float autoLeft_ = 0;
};

// Energy granted whenever its own timer has run out (DM_player::DailyBonusTimer), through the
// bank, saved at once.
class EnergyPerDay : public engine::Component {
  public:
    int Energy = 20;
    int hours = 24;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // Grants when the timer has run out; returns whether it did.
    bool Check(DataManager& data);
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::DailyBonusButton::BonusButtonState> {
    static constexpr std::array<const char*, 3> names{"Close", "Prev", "Current"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::DailyBonusButton::BonusButtonState)
