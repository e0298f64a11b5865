/*
 * Feeds real time to the glint's material and leaves the movement to the shader. Start gives the
 * image a material of its own, OnEnable joins the shared real-time ticker and rewinds the clock,
 * and UpdateItem advances it from there. The clock, unscaledTime, is negative during the start
 * delay, and a tick pushes nothing while it stays so.
 */
#include "ui/AnimPropertyGlitter.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/GlitterShader.h"

namespace rivertow {

void AnimPropertyGlitter::Reflect(engine::FieldVisitor& v) {
    v.field("image", image)
        .field("material", material)
        .field("m_IsRepeatable", m_IsRepeatable)
        .field("Move", Move)
        .field("OffsetX", OffsetX)
        .field("Rotate", Rotate)
        .field("TimeOff", TimeOff)
        .field("DelayTimer", DelayTimer);
}

void AnimPropertyGlitter::Awake() {
    GlitterShader::Register();
    if (auto* b = GetComponentInParent<engine::Button>()) m_ParentButton = engine::Ref<engine::Button>(b);
}

void AnimPropertyGlitter::Start() {
    engine::Image* img = image.get();
    if (!img) return;
    // The floats below belong to one image, so they go to a copy and leave the base material
    // unchanged.
    engine::MaterialPtr base = material ? material : engine::Materials::Find("UIGlitter");
    m_Material =
        base ? engine::Material::Copy(*base) : engine::Material::Create("UIGlitter", GlitterShader::kName);
    m_Material->name = (base ? base->name : std::string("UIGlitter")) + " (Instance)";
    if (m_Material->shader.empty() || m_Material->shader == "Sprites/Default")
        m_Material->shader = GlitterShader::kName;
    m_Material->SetFloat("_Move", Move);
    m_Material->SetFloat("_OffsetX", OffsetX);
    m_Material->SetFloat("_Rotate", Rotate);
    m_Material->SetFloat("_Additive", 1);
    img->set_material(m_Material);
}

void AnimPropertyGlitter::OnEnable() {
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->AddItem(this);
    if (engine::Image* img = image.get()) img->set_enabled(true);
    // Zero is pushed first so that the material rests at the sweep's start during the delay;
    // before Start there is no material and the push does nothing.
    unscaledTime = 0;
    SetMaterialProperties();
    unscaledTime = -DelayTimer;
}

void AnimPropertyGlitter::OnDisable() {
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->RemoveItem(this);
}

bool AnimPropertyGlitter::IsActive() {
    return gameObject()->activeInHierarchy();
}

bool AnimPropertyGlitter::GateClosed() const {
    const engine::Button* b = m_ParentButton.get();
    return b && !b->interactable();
}

void AnimPropertyGlitter::SetMaterialProperties() {
    if (m_Material) m_Material->SetFloat("_UnscaledTime", unscaledTime);
}

void AnimPropertyGlitter::UpdateItem(float _time) {
    if (GateClosed()) {
        // Pushes the reset once, not on each tick of a closed gate; it also drops a delay still
        // running.
        if (unscaledTime != 0) {
            unscaledTime = 0;
            SetMaterialProperties();
        }
        return;
    }
    engine::Image* img = image.get();
    if (!img || !img->isActiveAndEnabled()) return;
    unscaledTime += _time;
    // With DelayTimer 2 and ticks of 0.5 the clock goes -1.5, -1, -0.5, 0, and the fourth tick is
    // the first to push.
    if (unscaledTime < 0) return;
    SetMaterialProperties();
    if (!m_IsRepeatable && unscaledTime > TimeOff) img->set_enabled(false);
}

REGISTER_COMPONENT(AnimPropertyGlitter) {}

}  // namespace rivertow
