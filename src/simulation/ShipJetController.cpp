#include "simulation/ShipJetController.h"

#include <bit>
#include <cstdint>
#include <variant>

#include "simulation/ShipController.h"
#include "simulation/ShipUI.h"

namespace rivertow {

using namespace engine;

void ShipJetController::Reflect(FieldVisitor& v) {
    v.field("SpeedChange", SpeedChange)
        .field("Jet", Jet)
        .field("Swerl1", Swerl1)
        .field("Swerl2", Swerl2)
        .field("Swerl3", Swerl3)
        .field("Bubbles", Bubbles)
        .field("updateTime", updateTime);
}

void ShipJetController::Start() {
    Ref<ParticleSystem>* systems[5] = {&Jet, &Swerl1, &Swerl2, &Swerl3, &Bubbles};
    MaterialPtr* mats[5] = {&JetMaterial, &Swerl1Material, &Swerl2Material, &Swerl3Material,
                            &BubblesMaterial};
    for (int i = 0; i < 5; ++i) {
        ParticleSystem* p = systems[i]->get();
        *mats[i] = p ? p->material() : nullptr;
        if (*mats[i]) (*mats[i])->SetFloat("_Alpha", 0);
    }
    timer = 0;
    Force = 0;
    // The controls look for the wash when they wake, which can be before the tug's children
    // exist; the tug's own wash then introduces itself.
    // A throttle already held then (a key held through loading) shows at once.
    if (ShipUI* ui = GetComponentInParent<ShipUI>(); ui && !ui->jetController) {
        ui->jetController = this;
        if (ShipController* s = ui->controller.get(); s && !s->isBroken())
            Force = s->UIPower() > 0 ? 1.0f : 0.0f;
    }
    // A zero step would spin the fade without waiting.
    if (!(updateTime > 0)) updateTime = 0.01f;
    StartCoroutine(Lerper());
}

void ShipJetController::setForce(float f) {
    timer = 0;
    Force = f;
}

float ShipJetController::Alpha() const {
    return JetMaterial ? JetMaterial->GetFloat("_Alpha") : 0.0f;
}

Routine ShipJetController::Lerper() {
    for (;;) {
        for (Material* m : {JetMaterial.get(), Swerl1Material.get(), Swerl2Material.get(),
                            Swerl3Material.get(), BubblesMaterial.get()}) {
            if (!m) continue;
            const Material::Param* held = m->Find("_Alpha");
            const float* heldAlpha = held ? std::get_if<float>(held) : nullptr;
            const float a = heldAlpha ? *heldAlpha : m->GetFloat("_Alpha");
            const float next = a + (Force - a) * Mathf::Clamp(timer, 0.0f, 1.0f);
            // A jet that has reached its force keeps its material as it is: rewriting the same
            // alpha would only make the drawing copy the material again.
            if (heldAlpha && std::bit_cast<std::uint32_t>(*heldAlpha) == std::bit_cast<std::uint32_t>(next))
                continue;
            m->SetFloat("_Alpha", next);
        }
        timer += updateTime * SpeedChange;
        co_await WaitForSeconds(updateTime);
    }
}

REGISTER_COMPONENT(ShipJetController) {
    t.method("setForce", &ShipJetController::setForce);
}

}  // namespace rivertow
