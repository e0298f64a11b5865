/*
 * Listens to the crane's action event and answers with sound, caption and a button punch. Update
 * does the late work: it binds to the crane once that exists and rewrites the caption when the
 * localization revision moves. OnAction records the head's state in open_, from which ShowCaption
 * chooses the text.
 */
#include "cargo/GrabFeedback.h"

#include "cargo/Manipulator.h"
#include "platform/Localization.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

void GrabFeedback::Reflect(engine::FieldVisitor& v) {
    v.field("Source", Source)
        .field("Caption", Caption)
        .field("Punch", Punch)
        .field("OpenCaption", OpenCaption)
        .field("ClosedCaption", ClosedCaption)
        .field("OpenTerm", OpenTerm)
        .field("ClosedTerm", ClosedTerm)
        .field("PunchScale", PunchScale)
        .field("PunchTime", PunchTime);
}

void GrabFeedback::Update() {
    if (!shown_ || shownRevision_ != engine::Localization::Revision()) ShowCaption();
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
    open_ = isOpen;
    ShowCaption();
    if (engine::Transform* p = Punch.get()) {
        // Ends a punch still running, so quick actions do not stack their scaling.
        engine::Tweens::Kill(p, true);
        engine::Tweens::DOPunchScale(p, {PunchScale, PunchScale, 0}, PunchTime, 6)
            .SetRealtime(true)
            .SetLink(this);
    }
}

void GrabFeedback::ShowCaption() {
    // Recorded even when no caption is set, so Update does not retry every frame.
    shown_ = true;
    shownRevision_ = engine::Localization::Revision();
    engine::Text* t = Caption.get();
    if (!t) return;
    const std::string& term = open_ ? OpenTerm : ClosedTerm;
    std::string s = term.empty() ? std::string() : engine::Localization::Translate(term);
    // Both an empty term and an empty translation fall back to the fixed caption.
    t->set_text(s.empty() ? (open_ ? OpenCaption : ClosedCaption) : s);
}

REGISTER_COMPONENT(GrabFeedback) {}

}  // namespace rivertow
