#include "cargo/GrabFeedback.h"

#include "cargo/Manipulator.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

void GrabFeedback::Reflect(engine::FieldVisitor& v) {
    v.field("Source", Source)
        .field("Caption", Caption)
        .field("Punch", Punch)
        .field("OpenCaption", OpenCaption)
        .field("ClosedCaption", ClosedCaption)
        .field("PunchScale", PunchScale)
        .field("PunchTime", PunchTime);
}

void GrabFeedback::Update() {
    // The crane registers itself once its heads are set up; listen from then on.
    if (bound_) return;
    if (Manipulator* crane = Manipulator::instance) {
        crane->onManipulatorUsed.Add(this, &GrabFeedback::OnAction);
        bound_ = true;
    }
}

void GrabFeedback::OnDestroy() {
    if (bound_ && Manipulator::instance)
        Manipulator::instance->onManipulatorUsed.Remove(this, &GrabFeedback::OnAction);
}

void GrabFeedback::OnAction(bool isOpen, bool) {
    ++actions;
    if (engine::AudioSource* s = Source.get()) s->Play();
    if (engine::Text* t = Caption.get()) t->set_text(isOpen ? OpenCaption : ClosedCaption);
    if (engine::Transform* p = Punch.get()) {
        engine::Tweens::Kill(p, true);
        engine::Tweens::DOPunchScale(p, {PunchScale, PunchScale, 0}, PunchTime, 6)
            .SetRealtime(true)
            .SetLink(this);
    }
}

REGISTER_COMPONENT(GrabFeedback) {}

}  // namespace rivertow
