/*
 * Offers, counts down and pays a daily reward, and separately grants energy on a timer. Init
 * compares the date of the last claim with the clock, settles CurrentDay, raises due_ and queues
 * the panel. The give button, the countdown and the closing of the panel then meet in Claim, which
 * pays through DailyBonusButton::ApplyBonus and moves the day on. CurrentDay is a position in
 * Bonuses and can stand one past its end between a claim and the next start.
 */
#include "progression/DailyBonus.h"

#include <string>

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

// ---- DailyBonusButton ----

void DailyBonusButton::Reflect(engine::FieldVisitor& v) {
    v.field("Icon", Icon)
        .field("Type", Type)
        .field("Count", Count)
        .field("BoxId", BoxId)
        .field("State", State)
        .field("CurrentDayObjs", CurrentDayObjs)
        .field("PrevDayObjs", PrevDayObjs)
        .field("CountText", CountText);
}

void DailyBonusButton::Awake() {
    if (CountText) CountText->set_text("+" + std::to_string(Count));
}

// Changes the store according to Type and returns false when nothing was credited. Claim does the
// save afterwards, together with the stamp.
bool DailyBonusButton::ApplyBonus(DataManager& data) {
    DM_player& p = data.player;
    switch (Type) {
        case ResourceType::Fuel:
            p.AddFuel(static_cast<float>(Count), true);
            return true;
        case ResourceType::Box:
            // Every position of the box list is a box, the first one included.
            if (BoxId < 0 || BoxId >= static_cast<int>(data.Boxes.size())) {
                engine::Log::Warningf(
                    "daily: the day's box {0} is not in the box list ({1} boxes); nothing given", BoxId,
                    data.Boxes.size());
                return false;
            }
            data.Boxes[static_cast<std::size_t>(BoxId)].CountBox += Count;
            return true;
        case ResourceType::Silver:
            p.AddSilver(Count);
            return true;
        case ResourceType::Gold:
            p.AddGold(Count);
            return true;
        case ResourceType::Energy:
            p.AddEnergy(Count);
            return true;
    }
    return false;
}

// Shows the objects that belong to the state. Close switches both groups off, which is how a day
// still to come looks.
void DailyBonusButton::setState(BonusButtonState state) {
    State = state;
    const bool current = state == BonusButtonState::Current, prev = state == BonusButtonState::Prev;
    for (auto& o : CurrentDayObjs)
        if (o) o->SetActive(current);
    for (auto& o : PrevDayObjs)
        if (o) o->SetActive(prev);
}

// ---- DailyBonus ----

void DailyBonus::Reflect(engine::FieldVisitor& v) {
    v.field("panel", panel)
        .field("IconReward", IconReward)
        .field("CountReward", CountReward)
        .field("Bonuses", Bonuses)
        .field("GiveButton", GiveButton)
        .field("m_ResourcesButton", m_ResourcesButton)
        .field("AutoClaimSeconds", AutoClaimSeconds)
        .field("PromptPriority", PromptPriority)
        .field("MaxDaysAway", MaxDaysAway);
}

void DailyBonus::MyAwake() {
    engine::Log::Debug("daily: start");
    engine::Ref<DailyBonus> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self && d) self->Init(d);
    });
}

void DailyBonus::Init(DataManager* dm) {
    if (!dm) return;
    _data = dm;
    // Init can run more than once, and a second listener on the button would be added each time
    // without this flag.
    if (!bound_ && GiveButton) {
        bound_ = true;
        engine::Ref<DailyBonus> self(this);
        GiveButton->onClick.AddListener([self] {
            if (self) self->GiveClick();
        });
    }
    // Stands before the returns below, so the fuel prompt is considered even on a start without a
    // bonus.
    OpenStantionMenu();
    DM_player& p = dm->player;
    const bool stamped = p.LastSession.IsSet();
    const DateTime last = p.LastSession.Date();
    const DateTime now = DateTime::Now();
    engine::Log::Debug("daily: " + engine::SceneManager::GetActiveScene().name + " ++++++++++");

    // Has to run before FirstSession is stamped below: an unset first session is what tells a new
    // player, who gets 1 per slot, from an earlier one, who gets 3.
    if (!p.IsFlagsAccrued) {
        const int add = p.FirstSession.IsSet() ? 3 : 1;
        for (auto& slot : dm->FlagSlots) slot.AddCount(add);
        p.IsFlagsAccrued = true;
        dm->SaveData(true);
    }
    if (!p.FirstSession.IsSet()) {
        p.FirstSession = now;
        dm->SaveData(true);
    }
    // No reward on these starts, just a stamp of today. Starts during the tutorial move the stamp
    // along, so the first bonus can come on the day after the last of them.
    if (dm->Tutorial.isTutorial() || !stamped || last.AddDays(MaxDaysAway) < now) {
        p.LastSession = DateTime::Today();
        dm->SaveData(true);
        return;
    }
    engine::Log::Debug(fmt::format("daily: last {0}, day {1}, {2:.2f} days since", last.ToString(),
                                   p.CurrentDay, (now - last).TotalDays()));
    if (last > DateTime::Today()) {
        // The device clock is before the day of the last claim: no time has passed for the
        // bonus. Nothing is offered and the streak stays, so moving the clock back and forth
        // neither pays twice nor costs the player the streak.
        engine::Log::Info("daily: the device clock is before the last claim (" + last.ToString() +
                          "); no bonus until it passes that day");
        return;
    }
    if (Bonuses.empty()) {
        engine::Log::Warning("daily: the day table is empty; no bonus");
        return;
    }
    if (p.CurrentDay < 0) {
        engine::Log::Warningf("daily: the saved day {0} is not a day of the table; starting at day 0",
                              p.CurrentDay);
        p.CurrentDay = 0;
    }
    // The stamp carries no time of day, so this counts calendar days. After a claim on Monday, any
    // time on Tuesday goes on with the streak, while Wednesday after midnight is past the two days
    // and begins at day 0.
    if (last.AddDays(2) < now) {
        p.CurrentDay = 0;  // a day was missed: the table starts again
    } else if ((now - last).TotalDays() >= 1) {
        // Claim steps past the end after the last day. With seven days, claiming day 6 leaves 7,
        // which becomes 0 here on the next day.
        if (p.CurrentDay >= static_cast<int>(Bonuses.size())) p.CurrentDay = 0;
    } else {
        return;  // the same calendar day as the last claim
    }
    // Both flags are set before the panel can appear, since Claim refuses to pay unless a day is
    // due and unclaimed.
    due_ = true;
    claimed_ = false;
    showRewards();
    if (panel) {
        if (IPromptQueue* q = IPromptQueue::Instance())
            q->AddWindowToOpen(panel.get(), PromptPriority);
        else
            panel->SetActive(true);
    }
    StartAutoClaim();
}

// Marks the days before CurrentDay as past and the later ones as closed, and copies the current
// day's icon and amount to the large display. A missing entry is skipped but keeps its position,
// so the days after it do not shift.
void DailyBonus::showRewards() {
    if (!_data) return;
    const int day = _data->player.CurrentDay;
    for (int i = 0; i < static_cast<int>(Bonuses.size()); ++i) {
        DailyBonusButton* b = Bonuses[static_cast<std::size_t>(i)].get();
        if (!b) continue;
        if (i < day) {
            b->setState(DailyBonusButton::BonusButtonState::Prev);
        } else if (i == day) {
            b->setState(DailyBonusButton::BonusButtonState::Current);
            if (IconReward && b->Icon) IconReward->set_sprite(b->Icon->sprite());
            if (CountReward) CountReward->set_text("+" + std::to_string(b->Count));
        } else {
            b->setState(DailyBonusButton::BonusButtonState::Close);
        }
    }
}

void DailyBonus::StartAutoClaim() {
    // A countdown still running from an earlier Init is stopped first, as two of them would both
    // reduce autoLeft_ and halve the time.
    if (autoRoutine_) StopCoroutine(autoRoutine_);
    autoLeft_ = AutoClaimSeconds;
    autoRoutine_ = StartCoroutine(AutoClaim());
}

engine::Routine DailyBonus::AutoClaim() {
    // Counts only while the panel is on screen: a prompt queued behind others waits its turn.
    while (autoLeft_ > 0) {
        co_await engine::NextFrame();
        if (panel && panel->activeInHierarchy()) autoLeft_ -= engine::Time::deltaTime();
    }
    // The handle is cleared before Claim, which would otherwise stop the very routine it is being
    // called from.
    autoRoutine_ = {};
    Claim();
}

void DailyBonus::GiveClick() {
    Claim();
}

void DailyBonus::Claim() {
    // The button, the countdown and the closing may all arrive for one panel. The first raises
    // claimed_ before anything is paid or hidden, and the others end here.
    if (!due_ || claimed_ || !_data) return;
    claimed_ = true;
    DM_player& p = _data->player;
    if (p.CurrentDay >= 0 && p.CurrentDay < static_cast<int>(Bonuses.size()))
        if (DailyBonusButton* b = Bonuses[static_cast<std::size_t>(p.CurrentDay)].get())
            b->ApplyBonus(*_data);
    if (autoRoutine_) StopCoroutine(autoRoutine_);
    autoRoutine_ = {};
    if (panel) panel->SetActive(false);
    // The reward, the stamp and the next day reach the save together: a crash can neither
    // pay a day without stamping it nor stamp it unpaid.
    p.LastSession = DateTime::Today();
    p.CurrentDay += 1;
    due_ = false;
    _data->SaveData(true);
    engine::Log::Debug("daily: Следующий день добавили");
}

// Once the day is claimed, or when none was due, this merely stops the countdown and hides the
// panel.
void DailyBonus::CloseDailyBonusPanel() {
    if (due_ && !claimed_) {
        Claim();
        return;
    }
    if (autoRoutine_) StopCoroutine(autoRoutine_);
    autoRoutine_ = {};
    if (panel) panel->SetActive(false);
}

void DailyBonus::OpenStantionMenu() {
    if (!_data || !m_ResourcesButton) return;
    const DM_player& p = _data->player;
    // The prompt is meant for a player past the tutorial who has no fuel timer running and a
    // positive CountStartFuel.
    if (_data->Tutorial.isTutorial() || p.StartTimerFuel.IsSet() || p.CountStartFuel <= 0) return;
    m_ResourcesButton->Init(WindowManager::instance.get());
    if (IPromptQueue* q = IPromptQueue::Instance()) q->AddWindowToOpen(m_ResourcesButton.get(), 2);
}

void DailyBonus::testShow() {
    if (!_data || Bonuses.empty()) return;
    DM_player& p = _data->player;
    // showRewards reads the day from the player record, so the next day is put there briefly and
    // the real one restored. On the last of seven days, position 6, the preview shows position 0.
    // The due_ flag is not touched.
    const int keep = p.CurrentDay;
    p.CurrentDay = p.CurrentDay + 1 >= static_cast<int>(Bonuses.size()) ? 0 : p.CurrentDay + 1;
    showRewards();
    p.CurrentDay = keep;
    if (panel) panel->SetActive(true);
}

// ---- EnergyPerDay ----

void EnergyPerDay::Reflect(engine::FieldVisitor& v) {
    v.field("Energy", Energy).field("hours", hours);
}

void EnergyPerDay::Awake() {
    engine::Ref<EnergyPerDay> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self && d) self->Check(*d);
    });
}

bool EnergyPerDay::Check(DataManager& data) {
    DM_player& p = data.player;
    const DateTime now = DateTime::Now();
    if (!p.DailyBonusTimer.IsSet()) {
        // The first start only sets the timer: a new record starts with its own energy. The
        // timer reaches the save with the next save; losing it only moves the first grant.
        p.DailyBonusTimer = now.AddHours(hours);
        return false;
    }
    // The timer holds the moment of the next grant, and an equal time is still too early.
    if (!(p.DailyBonusTimer < now)) return false;
    // Its own timer: the shop's video slots keep theirs (AdsTimer) untouched.
    p.AddEnergy(Energy);
    // The next period counts from now and not from the missed moment. With 24 hours and 20 energy,
    // a player back after three days gets 20 once and waits another 24 hours.
    p.DailyBonusTimer = now.AddHours(hours);
    data.SaveData(true);
    return true;
}

REGISTER_COMPONENT(DailyBonusButton) {}
REGISTER_COMPONENT(DailyBonus) {
    t.method("MyAwake", &DailyBonus::MyAwake)
        .method("GiveClick", &DailyBonus::GiveClick)
        .method("CloseDailyBonusPanel", &DailyBonus::CloseDailyBonusPanel)
        .method("testShow", &DailyBonus::testShow);
}
REGISTER_COMPONENT(EnergyPerDay) {}

}  // namespace rivertow
