#include "voyage/DistToFinish.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"

namespace rivertow {

using namespace engine;

void DistToFinish::Reflect(FieldVisitor& v) {
    v.field("distance_t", distance_t)
        .field("AnimDist", AnimDist)
        .field("AnimColor", AnimColor)
        .field("AnimTime", AnimTime)
        .field("isColorPulseToEnd", isColorPulseToEnd);
}

void DistToFinish::Init(Transform* S, Transform* F, DataManager* _d) {
    Ship = S;
    Finish = F;
    _data = _d;
    // Kilometres everywhere: the distance is kilometres and the prices are per kilometre, so a
    // miles label on the same number (as players in the US and UK got) misstated both.
    prefix = _d ? _d->getPrefix(DM_Prefix::PrefixType::km) : std::string();
    shownOn_ = nullptr;
    isInit = true;
}

void DistToFinish::KeepWindow(float shown, float& from, float& to) {
    // The formatter takes a float to 7 significant digits (off by at most 5e-7 of the value)
    // and rounds half away from zero at the hundredths; inside the window no value can land on
    // other hundredths than `shown` did. Outside it (or for odd values) the text is formatted.
    const double h = static_cast<double>(shown) * 100;  // exact: 24 bits times 7
    const double n = std::floor(h + 0.5);
    const double margin = (n + 0.5) * 1e-6 + 1e-9;  // at the window's far edge
    if (!std::isfinite(h) || h < 0) {
        from = 1, to = 0;  // empty
        return;
    }
    from = static_cast<float>((n - 0.5 + margin) / 100);
    to = static_cast<float>((n + 0.5 - margin) / 100);
    // The rounding to float may step outside the window: step back in.
    if (static_cast<double>(from) * 100 < n - 0.5 + margin) from = std::nextafter(from, Mathf::Infinity);
    if (static_cast<double>(to) * 100 > n + 0.5 - margin) to = std::nextafter(to, -Mathf::Infinity);
    if (!(from <= shown && shown <= to)) from = 1, to = 0;  // too near an edge to keep
}

float DistToFinish::DistanceFor(float shipX, float finishX) {
    return std::max(0.0f, (finishX - shipX + 30) / 1000);
}

void DistToFinish::FixedUpdate() {
    if (!isInit || !Ship || !Finish) return;
    distance = DistanceFor(Ship->position().x, Finish->position().x);
    Text* t = distance_t.get();
    if (!t) return;
    // The text shows hundredths: it is formatted again only when the distance may round to
    // other hundredths than the ones it shows (or someone else wrote the text).
    if (t != shownOn_ || !(distance >= keepFrom_ && distance <= keepTo_) || t->text() != shown_) {
        shown_ = FormatNumber(distance, "N2") + prefix;
        t->set_text(shown_);
        shownOn_ = t;
        KeepWindow(distance, keepFrom_, keepTo_);
    }
    if (isColorPulseToEnd && distance < AnimDist) {
        isColorPulseToEnd = false;
        pulse_ = DOColor(t, AnimColor, AnimTime);
        pulse_.SetLoops(-1, LoopType::Yoyo).SetLink(this);
    }
}

REGISTER_COMPONENT(DistToFinish) {}

}  // namespace rivertow
