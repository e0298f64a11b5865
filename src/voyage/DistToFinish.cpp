#include "voyage/DistToFinish.h"

#include <algorithm>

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
    isInit = true;
}

float DistToFinish::DistanceFor(float shipX, float finishX) {
    return std::max(0.0f, (finishX - shipX + 30) / 1000);
}

void DistToFinish::FixedUpdate() {
    if (!isInit || !Ship || !Finish) return;
    distance = DistanceFor(Ship->position().x, Finish->position().x);
    Text* t = distance_t.get();
    if (!t) return;
    t->set_text(FormatNumber(distance, "N2") + prefix);
    if (isColorPulseToEnd && distance < AnimDist) {
        isColorPulseToEnd = false;
        pulse_ = DOColor(t, AnimColor, AnimTime);
        pulse_.SetLoops(-1, LoopType::Yoyo).SetLink(this);
    }
}

REGISTER_COMPONENT(DistToFinish) {}

}  // namespace rivertow
