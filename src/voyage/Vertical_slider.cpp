/*
 * Turns presses and drags into a value from 0 to 1, a handle height and an arm scale, and passes
 * the value to onChange. Awake measures the handle's travel, which the other methods depend on,
 * and Start then sends a first onChange with 0. OnDrag measures from the point OnPointerDown
 * stored.
 */
#include "voyage/Vertical_slider.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "voyage/VoyageMath.h"

namespace rivertow {

using namespace engine;

void Vertical_slider::Reflect(FieldVisitor& v) {
    v.field("Slider", Slider)
        .field("Arm", Arm)
        .field("dontSavePosition", dontSavePosition)
        .field("useToogle", useToogle)
        .field("UseStages", UseStages)
        .field("stages", stages)
        .field("onChange", onChange);
}

void Vertical_slider::Awake() {
    RectTransform* own = RectTransform::Of(gameObject());
    const float handle = Slider ? Slider->rect().height : 0.0f;
    // Half a handle is kept free at each end: a track of 200 with a handle of 40 gives a travel
    // from 20 to 180.
    maxHeight = own->rect().height - handle * 0.5f;
    minHeight = handle * 0.5f;
    if (Slider) _imageSlider = Slider->gameObject()->GetComponent<Image>();
    _imageArm = Arm;
    if (_imageSlider) _colorImageSlider = _imageSlider->color();
    if (_imageArm) _colorImageArm = _imageArm->color();
    canvas = Engine::Get().FindObjectOfType<Canvas>();
}

void Vertical_slider::Start() {
    setPosition(0);
}

void Vertical_slider::setHandleY(float y) {
    if (RectTransform* h = Slider.get()) h->set_anchoredPosition({h->anchoredPosition().x, y});
}

void Vertical_slider::setPosition(float V) {
    isToggle = V > 0.5f;
    const float t = Mathf::Clamp01(V);
    value = t;
    setHandleY(minHeight + t * (maxHeight - minHeight));
    // The y scale runs from -1 at the bottom through 0 at the middle to 1 at the top, so the arm
    // flips over at half travel.
    if (Arm) Arm->transform()->set_localScale({1, 2 * t - 1, 0});
    onChange.Invoke(t);
}

void Vertical_slider::set_Pause(bool p) {
    _pause = p;
    if (p) {
        if (_imageSlider)
            _imageSlider->set_color(_imageSlider->color().withAlpha(_imageSlider->color().a * 0.5f));
        if (_imageArm) _imageArm->set_color(_imageArm->color().withAlpha(_imageArm->color().a * 0.5f));
    } else {
        // Restores the colours kept by Awake instead of doubling the alpha, so the result does not
        // depend on how the pause dimmed them.
        if (_imageSlider) _imageSlider->set_color(_colorImageSlider);
        if (_imageArm) _imageArm->set_color(_colorImageArm);
    }
}

void Vertical_slider::OnPointerDown(PointerEventData& e) {
    if (_pause) return;
    if (!useToogle) {
        startPositionTouch = e.position.y;
        return;
    }
    // Toggle: bottom <-> top.
    const bool wasToggled = isToggle;
    isToggle = !wasToggled;
    const float t = wasToggled ? 0.0f : 1.0f;
    value = t;
    setHandleY(wasToggled ? minHeight : maxHeight);
    if (Arm) Arm->transform()->set_localScale({1, 2 * t - 1, 0});
    onChange.Invoke(t);
}

void Vertical_slider::OnDrag(PointerEventData& e) {
    if (_pause || useToogle) return;
    const float scale = (canvas && canvas->scaleFactor() > 0) ? canvas->scaleFactor() : 1.0f;
    // Negative while the pointer moves up. With a scale factor of 2, going from 100 to 140 gives
    // -20, so a free handle at 60 rises to 80; on a travel of 20 to 180 that is a value of 0.375.
    const float d = (startPositionTouch - e.position.y) / scale;
    if (UseStages) {
        if (stages.empty()) return;
        // One drag moves at most one stage: stageChange blocks further steps until OnPointerUp
        // clears it. Even without a step, the current stage is set again and onChange fires.
        if (!stageChange) {
            if (d < -10) {
                nextStage();
            } else if (d > 10) {
                prevStage();
            }
        }
        setPosition(stages[static_cast<std::size_t>(curStage)]);
        return;
    }
    RectTransform* h = Slider.get();
    if (!h) return;
    const float y =
        VoyageMath::Clamp(h->anchoredPosition().y - d, minHeight, maxHeight, "Vertical_slider handle travel");
    setHandleY(y);
    value = maxHeight > minHeight ? (y - minHeight) / (maxHeight - minHeight) : 0.0f;
    isToggle = value > 0.5f;
    if (Arm) Arm->transform()->set_localScale({1, 2 * value - 1, 0});
    onChange.Invoke(value);
    // Moving the start point makes the next d cover only the movement since this event.
    startPositionTouch = e.position.y;
}

void Vertical_slider::nextStage() {
    if (stages.empty()) return;
    curStage = std::min(curStage + 1, static_cast<int>(stages.size()) - 1);
    stageChange = true;
}

void Vertical_slider::prevStage() {
    if (stages.empty()) return;
    curStage = std::max(curStage - 1, 0);
    stageChange = true;
}

void Vertical_slider::OnPointerUp(PointerEventData&) {
    if (dontSavePosition) setPosition(0);
    stageChange = false;
}

float Vertical_slider::FindNearPos(float pos) const {
    if (stages.empty()) return pos;
    // The reach is one share of the stage count, 0.25 for four stages. Stages are tried in list
    // order and the first within reach is returned.
    const float w = 1.0f / static_cast<float>(stages.size());
    for (float s : stages)
        if (std::fabs(s - pos) <= w) return s;
    return pos;
}

REGISTER_COMPONENT(Vertical_slider) {
    t.method("setPosition", &Vertical_slider::setPosition)
        .method("nextStage", &Vertical_slider::nextStage)
        .method("prevStage", &Vertical_slider::prevStage)
        .method("set_Pause", &Vertical_slider::set_Pause);
}

}  // namespace rivertow
