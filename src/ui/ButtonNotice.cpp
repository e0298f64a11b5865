/*
 * Shows and hides a counter badge, either on request or by polling a condition. StartNotice and
 * StopNotice switch between two states held in isNotice, and a pending automatic hide is
 * remembered by its id in hideDelay_. With WhileCheck set, Update evaluates the condition at
 * intervals and calls one of the two, which works because repeating a call in the same state
 * changes neither count nor timer.
 */
#include "ui/ButtonNotice.h"

#include "core/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rivertow {

void ButtonNotice::Reflect(engine::FieldVisitor& v) {
    v.field("NoticeObject", NoticeObject)
        .field("NoticeNumberText", NoticeNumberText)
        .field("button", button)
        .field("NoticeDefault", NoticeDefault)
        .field("TimeNotice", TimeNotice)
        .field("WhileTimer", WhileTimer)
        .field("WhileCheck", WhileCheck)
        .field("typeCheck", typeCheck);
}

void ButtonNotice::Start() {
    if (isSet) return;
    if (!button)
        if (auto* b = GetComponent<engine::Button>()) button = engine::Ref<engine::Button>(b);
    if (NoticeDefault)
        StartNotice(1, TimeNotice);
    else
        StopNotice();
    engine::Ref<ButtonNotice> self(this);
    DataManager::getInstance([self](DataManager& d) {
        if (ButtonNotice* n = self.get()) n->m_Data = engine::Ref<DataManager>(&d);
    });
}

void ButtonNotice::StartNotice(int _CountNotice, float time) {
    // A badge already shown keeps its number and its hide time, so polling a condition that stays
    // true leaves the count at 1 instead of raising it.
    if (isNotice) return;
    isSet = true;
    // -1 stands for the component's own TimeNotice. If that is -1 as well, no hide is scheduled
    // and the badge stays until StopNotice.
    if (time == -1) time = TimeNotice;
    if (engine::GameObject* o = NoticeObject.get()) o->SetActive(true);
    CountNotice += _CountNotice;
    if (hideDelay_) CancelInvoke(hideDelay_);
    hideDelay_ = 0;
    if (engine::Text* t = NoticeNumberText.get()) t->set_text(std::to_string(CountNotice));
    isNotice = true;
    if (time != -1) {
        engine::Ref<ButtonNotice> self(this);
        hideDelay_ = Invoke(
            [self] {
                if (ButtonNotice* n = self.get()) {
                    // This call is already running, so its id is cleared first and StopNotice does
                    // not try to cancel it.
                    n->hideDelay_ = 0;
                    n->StopNotice();
                }
            },
            time);
    }
}

void ButtonNotice::StopNotice() {
    if (!isNotice) {
        // Hidden already; the object may still show from the scene's own setting.
        if (engine::GameObject* o = NoticeObject.get()) o->SetActive(false);
        return;
    }
    if (hideDelay_) CancelInvoke(hideDelay_);
    // Clearing the id and the count lets the next StartNotice begin afresh: after a badge of 3,
    // StartNotice(1, -1) shows 1.
    hideDelay_ = 0;
    CountNotice = 0;
    if (engine::GameObject* o = NoticeObject.get()) o->SetActive(false);
    isNotice = false;
}

bool ButtonNotice::FuelEnergyCondition(DataManager& d) {
    const DM_player& p = d.player;
    // A generator counts when its timer is not set and it has starts left. With the energy timer
    // set, an idle fuel generator with one start left is still enough.
    return (!p.StartTimerEnergy.IsSet() && p.CountStartEnergy > 0) ||
           (!p.StartTimerFuel.IsSet() && p.CountStartFuel > 0);
}

bool ButtonNotice::Evaluate() {
    DataManager* d = m_Data.get();
    if (!d) return false;
    switch (typeCheck) {
        case TypeCheck::boxCount:
            return d->isExistBox();
        case TypeCheck::Stage:
            return d->isStageRewardAvaible();
        case TypeCheck::Rent:
            return d->isRentComplitedExist();
        case TypeCheck::FuelEnergy:
            return FuelEnergyCondition(*d);
    }
    // Reached when typeCheck holds a number outside the enum; such a badge stays hidden.
    return false;
}

void ButtonNotice::Update() {
    DataManager* d = m_Data.get();
    if (!WhileCheck || !d) return;
    // Real time keeps the checks going while game time is stopped.
    const double now = engine::Time::realtimeSinceStartup();
    if (now < timer) return;
    // Counted from this check, so a long frame does not cause a burst of late ones: a check at
    // 10.3 with WhileTimer = 1 puts the next at 11.3 or after. As timer starts at 0, the first
    // check does not wait.
    timer = now + WhileTimer;
    if (d->Tutorial.isTutorial()) {
        // The tutorial keeps the player's attention: no badge, and no counter left over.
        StopNotice();
        return;
    }
    if (Evaluate())
        StartNotice(1, TimeNotice);
    else
        StopNotice();
}

REGISTER_COMPONENT(ButtonNotice) {
    t.method("StopNotice", &ButtonNotice::StopNotice);
}

}  // namespace rivertow
