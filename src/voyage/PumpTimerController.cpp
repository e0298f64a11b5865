/*
 * Each SetTime call compares the time with isOpen to open or close the panel, and measures the
 * share left against StartTime, the first positive time since the last Close. Awake must come
 * first: it records the x at which the panel is shown, and Open and Close slide between that and
 * HiddenPos.
 */
#include "voyage/PumpTimerController.h"

#include <cmath>

#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/NumberFormat.h"

namespace rivertow {

using namespace engine;

void PumpTimerController::Reflect(FieldVisitor& v) {
    v.field("Rect", Rect)
        .field("TimerText", TimerText)
        .field("Anim", Anim)
        .field("ProgressBar", ProgressBar_)
        .field("TimeOpenAnim", TimeOpenAnim)
        .field("easy", easy);
}

void PumpTimerController::Awake() {
    _instance = this;
    if (!Rect) Rect = gameObject()->GetComponent<RectTransform>();
    if (Rect) {
        // Read before the panel is moved, because HiddenPos is worked out from it.
        StartPos = Rect->anchoredPosition().x;
        Rect->set_anchoredPosition({HiddenPos(), Rect->anchoredPosition().y});
    }
}

void PumpTimerController::OnDestroy() {
    // Cleared only if it is still this panel, so a later instance stays registered.
    if (_instance.get() == this) _instance.reset();
    if (slide_.IsActive()) slide_.Kill();
}

// Two widths to the left of the shown place: StartPos 100 and width 300 give -500.
float PumpTimerController::HiddenPos() const {
    float width = Rect ? Rect->rect().width : 0.0f;
    return StartPos - 2 * width;
}

void PumpTimerController::SetTime(float time) {
    float t = time > 0 ? time : 0.0f;
    if (TimerText) TimerText->set_text(FormatNumber(t, "N0"));
    if (!isOpen && t > 0)
        Open();
    else if (isOpen && t <= 0)
        Close();
    // Must follow Close, which resets StartTime for the next run. A run that begins at 30 shows
    // 0.5 at 15; at 1.5 the share is 0.05 and the animator runs at half speed.
    if (StartTime <= 0) StartTime = t;
    // The very first value 0 leaves nothing to share: the bar shows empty.
    float r = StartTime > 0 ? t / StartTime : 0.0f;
    if (r < 0.1f && Anim) Anim->speed = r * 10;
    if (ProgressBar_) ProgressBar_->set_fillAmount(r);
}

void PumpTimerController::Open() {
    isOpen = true;
    if (Anim) {
        Anim->speed = 1;
        if (!Anim->currentState().empty())
            Anim->Play(Anim->currentState(), -1, 0);
        else
            Anim->Play();
    }
    slideTo(StartPos);
}

void PumpTimerController::Close() {
    isOpen = false;
    if (Anim) Anim->StopPlayback();
    StartTime = 0;
    slideTo(HiddenPos());
}

void PumpTimerController::slideTo(float x) {
    if (!Rect) return;
    if (slide_.IsActive()) slide_.Kill();
    slide_ = DOAnchorPosX(Rect.get(), x, TimeOpenAnim).SetEase(easy).SetLink(this);
}

REGISTER_COMPONENT(PumpTimerController) {
    t.method("Open", &PumpTimerController::Open);
    t.method("Close", &PumpTimerController::Close);
}

}  // namespace rivertow
