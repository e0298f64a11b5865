/*
 * Shows a health value as text, fill and colour, and sends up a number for damage taken. set_Heals
 * stores the clamped health in _heals and redraws the bar; DamageKeeper, a coroutine started by
 * Init, polls that same field and calls spawnDamageNumber when enough has been lost. Damage
 * numbers therefore follow the stored health, not the individual hits.
 */
#include "core/HPBarRound.h"

#include <cmath>

#include "core/Utils.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

void HPBarRound::Reflect(engine::FieldVisitor& v) {
    v.field("normalColor", normalColor)
        .field("BrokenColor", BrokenColor)
        .field("Percent_text", Percent_text)
        .field("PercentFly_text", PercentFly_text)
        .field("maxValue", maxValue)
        .field("Height", Height)
        .field("Time", Time)
        .field("ImageProgressBar", ImageProgressBar)
        .field("ProgressBar", ProgressBar)
        .field("onHpLoss", onHpLoss)
        .field("isAutoRotate", isAutoRotate)
        .field("isDebug", isDebug)
        .field("isShowBar", isShowBar);
}

std::string HPBarRound::ValueText(float v) {
    return std::to_string(engine::Mathf::RoundToInt(v));
}

// The minus sign comes from d itself: -12.4 reads "-12 HP".
std::string HPBarRound::DamageText(float d) {
    return std::to_string(engine::Mathf::RoundToInt(d)) + " HP";
}

void HPBarRound::set_Heals(float v) {
    _heals = engine::Mathf::Clamp(v, 0.0f, maxValue);
    if (isShowBar) {
        // With isShowBar set, every call that lands on zero hides the object and then raises
        // onHpLoss, not just the first one.
        if (_heals <= 0) {
            gameObject()->SetActive(false);
            onHpLoss.Invoke();
        } else {
            gameObject()->SetActive(true);
        }
    }
    // A broken bar still tracks health and visibility above, but its text, fill and colour stay
    // frozen.
    if (broken) return;
    if (engine::Text* t = Percent_text.get()) t->set_text(ValueText(_heals));
    if (engine::Image* img = ImageProgressBar.get()) {
        const float frac = maxValue > 0 ? _heals / maxValue : 0;
        img->set_fillAmount(frac);
        // The colour moves opposite to the fill: 25 of 100 gives frac 0.25 and k 0.75, three
        // quarters of the way to BrokenColor.
        const float k = engine::Mathf::Clamp(1 - frac, 0.0f, 1.0f);
        img->set_color(engine::Color::Lerp(normalColor, BrokenColor, k));
    }
}

void HPBarRound::Init(float h, bool _isShowBar) {
    set_Heals(h);
    isShowBar = _isShowBar;
    // set_Heals above still used the previous isShowBar, so visibility is decided again here with
    // the new flag.
    gameObject()->SetActive(_isShowBar && h > 0.001f);
    if (engine::Text* fly = PercentFly_text.get()) AlphaColor = fly->color().withAlpha(0);
    // Stopping the earlier keeper prevents a repeated Init from leaving two loops that each spawn
    // numbers.
    if (DMKeeper) StopCoroutine(DMKeeper);
    DMKeeper = {};
    // Started after set_Heals, so the remembered value begins at the new health and the initial
    // fill is not taken for damage. An inactive bar gets no keeper.
    if (isActiveAndEnabled()) DMKeeper = StartCoroutine(DamageKeeper());
    transform()->set_rotation(engine::Quaternion::identity());
}

void HPBarRound::Update() {
    if (isAutoRotate) transform()->set_rotation(engine::Quaternion::identity());
}

engine::Routine HPBarRound::DamageKeeper() {
    float remembered = _heals;
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        // remembered moves only when a number is shown, so small losses add up: 100, 99.6, 99.2,
        // 98.9 shows nothing until the last, where d is -1.1.
        const float d = _heals - remembered;
        if (d <= -1 && PercentFly_text) {
            spawnDamageNumber(d);
            remembered = _heals;
        }
    }
}

// The template must exist; DamageKeeper checks PercentFly_text before calling. The copy rises by
// Height while its text fades over the same Time, and the end of the move destroys it.
void HPBarRound::spawnDamageNumber(float d) {
    engine::Text* tmpl = PercentFly_text.get();
    engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), transform());
    if (!copy) return;
    auto* text = copy->GetComponent<engine::Text>();
    if (text) text->set_text(DamageText(d));
    copy->SetActive(true);
    engine::Transform* tr = copy->transform();
    const engine::Vector3 start = transform()->position();
    tr->set_position(start);
    engine::Ref<engine::GameObject> ref(copy);
    engine::Tweens::DOMove(tr, engine::Vector3{0, Height, 0}, Time)
        ->SetRelative()
        .SetTarget(copy)
        .OnComplete([ref, start] {
            engine::GameObject* g = ref.get();
            if (!g) return;
            if (Utils::isDebug)
                Utils::Log("Len = " + std::to_string((g->transform()->position() - start).magnitude()));
            engine::Object::Destroy(g);
        });
    if (text) {
        engine::Ref<engine::Text> tref(text);
        // Copied by value, so a later Init that changes AlphaColor does not alter a fade already
        // running.
        const engine::Color to = AlphaColor;
        engine::Tweens::To([tref] { return tref ? tref->color() : engine::Color::clear(); },
                           [tref](engine::Color c) {
                               if (tref) tref->set_color(c);
                           },
                           to, Time)
            ->SetEase(engine::Ease::InExpo)
            .SetTarget(text);
    }
}

REGISTER_COMPONENT(HPBarRound) {
    // Init takes two arguments but a call by name carries one, so the wrapper passes the health
    // and keeps the current isShowBar. A wrong object type or an unconvertible argument returns
    // false and leaves the bar untouched.
    t.method("Init", engine::MethodInvoker([](engine::Object* o, const engine::CallArg& a) {
                 auto* bar = dynamic_cast<HPBarRound*>(o);
                 float h = 0;
                 if (!bar || !engine::detail::ConvertArg(a, h)) return false;
                 bar->Init(h, bar->isShowBar);
                 return true;
             }));
}

}  // namespace rivertow
