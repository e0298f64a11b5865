#include "ui/ProgressBarSliders.h"

#include "platform/ui/NumberFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

using namespace engine;

void ProgressBarSliders::Reflect(FieldVisitor& v) {
    v.field("parts", parts).field("percentText", percentText).field("Value1", Value1).field("Value2", Value2);
}

std::string ProgressBarSliders::GainText(float v, float h) {
    if (!(h - v > 0)) return {};
    return "+" + FormatNumber((h - v) * 100.0f, "N1") + "%";
}

void ProgressBarSliders::setProgress(float v, float h) {
    const float n = static_cast<float>(parts.size());
    Value1 = n * v;
    Value2 = n * h;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        DubleSlider* cell = parts[i].get();
        if (!cell) continue;
        // Each slider clamps to its own 0..1, so the cells fill one after another.
        if (Slider* s = cell->slider1.get()) s->set_value(Value1 - static_cast<float>(i));
        if (Slider* s = cell->slider2.get()) s->set_value(Value2 - static_cast<float>(i));
    }
    if (Text* t = percentText.get()) {
        const bool gain = h - v > 0;
        if (gain) t->set_text(GainText(v, h));
        t->gameObject()->SetActive(gain);
    }
}

void ProgressBarSliders::set() {
    // The stored values are already scaled by the cell count; the inputs are shown again.
    const float n = static_cast<float>(parts.size());
    if (n <= 0) return;
    setProgress(Value1 / n, Value2 / n);
}

REGISTER_COMPONENT(DubleSlider) {}

REGISTER_COMPONENT(ProgressBarSliders) {
    t.method("set", &ProgressBarSliders::set);
}

}  // namespace rivertow
