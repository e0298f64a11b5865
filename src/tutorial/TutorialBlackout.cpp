#include "tutorial/TutorialBlackout.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/BlackoutShader.h"

namespace rivertow {

namespace {
constexpr float kShownAlpha = 0.54f;
constexpr float kFadeTime = 0.3f;
}  // namespace

void TutorialBlackout::BlackoutStep::Reflect(engine::FieldVisitor& v) {
    v.field("ArrowObject", ArrowObject)
        .field("Target", Target)
        .field("SizeX", SizeX)
        .field("SizeY", SizeY)
        .field("Blur", Blur);
}

void TutorialBlackout::Reflect(engine::FieldVisitor& v) {
    v.field("m_Steps", m_Steps)
        .field("m_UICamera", m_UICamera)
        .field("m_Image", m_Image)
        .field("m_DefaultScreenSize", m_DefaultScreenSize);
}

void TutorialBlackout::Awake() {
    BlackoutShader::Register();
    m_Camera = m_UICamera ? m_UICamera : engine::Ref<engine::Camera>(engine::Camera::main());
    if (!m_Steps.empty() && m_Steps[0].ArrowObject)
        m_Canvas = engine::Ref<engine::Canvas>(
            m_Steps[0].ArrowObject->gameObject()->GetComponentInParent<engine::Canvas>());
}

void TutorialBlackout::OnEnable() {
    if (m_Material || !m_Image) return;
    // A copy of its own, so that the spot's parameters touch only this overlay.
    const auto& shared = m_Image->sharedMaterial();
    m_Material = shared ? engine::Material::Copy(*shared) : engine::Material::Create("TutorialBlackout");
    // The copy draws the spot, whatever shader the scene's material named.
    m_Material->shader = BlackoutShader::kName;
    m_Image->set_material(m_Material);
}

void TutorialBlackout::FadeTo(float alpha, bool disableAtEnd) {
    m_seq.Kill();
    engine::Image* img = m_Image.get();
    if (!img) return;
    // Real time: the slide that lights a step often stops game time, and a fade on game time
    // would then never show the overlay.
    m_seq = engine::DOFade(img, alpha, kFadeTime)->SetRealtime().SetLink(this);
    if (disableAtEnd) {
        engine::Ref<engine::Image> ref = m_Image;
        m_seq->OnComplete([ref] {
            if (ref) ref->set_enabled(false);
        });
    }
}

void TutorialBlackout::Update() {
    if (!m_IsUpdateble || !m_Image) return;
    int current = -1;
    for (std::size_t i = 0; i < m_Steps.size(); ++i) {
        const auto& a = m_Steps[i].ArrowObject;
        if (a && a->gameObject()->activeSelf()) {
            current = static_cast<int>(i);
            break;
        }
    }
    if (!m_Camera) m_Camera = m_UICamera ? m_UICamera : engine::Ref<engine::Camera>(engine::Camera::main());
    if (current >= 0 && current == m_CurrentStep) return;
    if (current < 0) {
        // Once per change: a fade restarted every frame would never end.
        if (m_CurrentStep < 0) return;
        m_CurrentStep = -1;
        FadeTo(0, true);
        return;
    }
    const BlackoutStep& s = m_Steps[static_cast<std::size_t>(current)];
    const engine::Vector2 vp = ConvertPositionToViewPort(s);
    if (m_Material) {
        m_Material->SetFloat("_CenterX", vp.x - 0.5f);
        m_Material->SetFloat("_CenterY", vp.y - 0.5f);
        m_Material->SetFloat("_SizeX", s.SizeX);
        m_Material->SetFloat("_SizeY", s.SizeY);
        m_Material->SetFloat("_Blur", s.Blur);
        const float refW = m_DefaultScreenSize.x > 0 ? m_DefaultScreenSize.x : 1920;
        const float refH = m_DefaultScreenSize.y > 0 ? m_DefaultScreenSize.y : 1080;
        m_SizeCoef = {static_cast<float>(engine::Screen::width()) / refW,
                      static_cast<float>(engine::Screen::height()) / refH};
        m_Material->SetFloat("_CoefX", m_SizeCoef.x);
        m_Material->SetFloat("_CoefY", m_SizeCoef.y);
    }
    m_Image->set_enabled(true);
    FadeTo(kShownAlpha, false);
    m_CurrentStep = current;
}

engine::Vector2 TutorialBlackout::ConvertPositionToViewPort(const BlackoutStep& step) const {
    if (!step.Target || !m_Camera) return {0.5f, 0.5f};
    const engine::Vector3 world = step.Target->gameObject()->transform()->position();
    const bool overlay = !m_Canvas || m_Canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
    const engine::Vector3 v =
        overlay ? m_Camera->ScreenToViewportPoint(world) : m_Camera->WorldToViewportPoint(world);
    return {v.x, v.y};
}

void TutorialBlackout::StartFade() {
    FadeTo(kShownAlpha, false);
}

void TutorialBlackout::EndFade() {
    FadeTo(0, false);
}

void TutorialBlackout::EndFadeDelay() {
    StartCoroutine(EndFadeDelayRoutine());
}

engine::Routine TutorialBlackout::EndFadeDelayRoutine() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    m_IsUpdateble = false;
    m_seq.Kill();
    if (engine::Image* img = m_Image.get())
        m_seq = engine::DOFade(img, 0, kFadeTime)->SetDelay(2).SetRealtime().SetLink(this);
}

REGISTER_COMPONENT(TutorialBlackout) {
    t.method("StartFade", &TutorialBlackout::StartFade)
        .method("EndFade", &TutorialBlackout::EndFade)
        .method("EndFadeDelay", &TutorialBlackout::EndFadeDelay);
}

}  // namespace rivertow
