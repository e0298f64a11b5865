#pragma once
// AnimPropertyGlitter: a glint that sweeps over a picture, drawn by the glint material (see
// GlitterShader) rather than by tweens: every real-time tick pushes the effect's time to the
// material. The glint image is a copy of the picture it shines over, on top of it. The sweep
// starts `DelayTimer` seconds after each enable; a glint that is not repeatable switches its
// image off once its time passes `TimeOff`, until the next enable. While the nearest button at
// or above it is not interactable the glint is held at its start, and it starts again from
// there, without the delay, when the button comes back.
#include "core/UnscaledTimeController.h"
#include "platform/Platform.h"
#include "platform/render/Material.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace rivertow {

class AnimPropertyGlitter : public engine::Component, public IUnscaleUpdatable {
  public:
    engine::Ref<engine::Image> image;
    // The glint material the image gets its own copy of (the shared "UIGlitter" when unset).
    engine::MaterialPtr material;
    bool m_IsRepeatable = true;
    float Move = 0.6f;
    float OffsetX = 0.5f;
    float Rotate = 20;
    float TimeOff = 3;
    float DelayTimer = 0;
    float unscaledTime = 0;
    engine::Ref<engine::Button> m_ParentButton;

    // IUnscaleUpdatable
    void UpdateItem(float _time) override;
    bool IsActive() override;

    // Pushes the effect time to the image's own material.
    void SetMaterialProperties();
    // The image's own copy of the material (null before the first start).
    const engine::MaterialPtr& ownMaterial() const { return m_Material; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool GateClosed() const;
    engine::MaterialPtr m_Material;
};

}  // namespace rivertow
