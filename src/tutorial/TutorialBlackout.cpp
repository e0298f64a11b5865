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
    if (current >= 0 && current == m_CurrentStep) {
        // The spot stays on a target that moves after it was lit (a button that slides in).
        FollowTarget(m_Steps[static_cast<std::size_t>(current)]);
        return;
    }
    if (current < 0) {
        // Once per change: a fade restarted every frame would never end.
        if (m_CurrentStep < 0) return;
        m_CurrentStep = -1;
        FadeTo(0, true);
        return;
    }
    const BlackoutStep& s = m_Steps[static_cast<std::size_t>(current)];
    if (m_Material) {
        m_Material->SetFloat("_SizeX", s.SizeX);
        m_Material->SetFloat("_SizeY", s.SizeY);
        m_Material->SetFloat("_Blur", s.Blur);
    }
    m_LitAt = {-1, -1};
    FollowTarget(s);
    m_Image->set_enabled(true);
    FadeTo(kShownAlpha, false);
    m_CurrentStep = current;
}

void TutorialBlackout::FollowTarget(const BlackoutStep& s) {
    if (!m_Material) return;
    const engine::Vector2 vp = ConvertPositionToViewPort(s);
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    // Written only when something moved: every write makes the frame's material snapshot anew.
    if (vp.x == m_LitAt.x && vp.y == m_LitAt.y && screen.x == m_LitScreen.x && screen.y == m_LitScreen.y)
        return;
    m_LitAt = vp;
    m_LitScreen = screen;
    m_Material->SetFloat("_CenterX", vp.x - 0.5f);
    m_Material->SetFloat("_CenterY", vp.y - 0.5f);
    const float refW = m_DefaultScreenSize.x > 0 ? m_DefaultScreenSize.x : 1920;
    const float refH = m_DefaultScreenSize.y > 0 ? m_DefaultScreenSize.y : 1080;
    m_SizeCoef = {screen.x / refW, screen.y / refH};
    m_Material->SetFloat("_CoefX", m_SizeCoef.x);
    m_Material->SetFloat("_CoefY", m_SizeCoef.y);
}

engine::Vector2 TutorialBlackout::ConvertPositionToViewPort(const BlackoutStep& step) const {
    if (!step.Target) return {0.5f, 0.5f};
    const engine::Vector3 world = step.Target->gameObject()->transform()->position();
    const bool overlay = !m_Canvas || m_Canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
    if (!overlay && !m_Camera) return {0.5f, 0.5f};
    // The overlay covers the whole screen, so the spot is placed in the screen's viewport. The
    // camera's own viewport would misplace it whenever the camera draws into part of the screen
    // (the voyage's camera leaves the control panel's strip to the interface).
    const engine::Vector3 px = overlay ? world : m_Camera->WorldToScreenPoint(world);
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    return {w > 0 ? px.x / w : 0.5f, h > 0 ? px.y / h : 0.5f};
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
