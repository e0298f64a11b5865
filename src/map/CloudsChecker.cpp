/*
 * Turns the camera's zoom into the clouds' opacity, frame by frame. Start fetches the material
 * that CloudsController makes in its Awake, and Update then writes only that material's colour,
 * which reaches the clouds sharing it.
 */
#include "map/CloudsChecker.h"

#include "core/Utils.h"
#include "map/Camera_controller.h"
#include "map/CloudsController.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

namespace rivertow {

void CloudsChecker::Reflect(engine::FieldVisitor& v) {
    v.field("m_Camera", m_Camera)
        .field("m_FadeSpeed", m_FadeSpeed)
        .field("m_FadeCurve", m_FadeCurve)
        .field("m_CameraController", m_CameraController);
}

void CloudsChecker::Start() {
    if (auto* clouds = GetComponent<CloudsController>()) m_CloudMat = clouds->GetCloudsMaterial();
    if (m_CameraController) m_CurrentSize = m_CameraController->MinMaxOrtographicSize;
    CalculateFade();
}

void CloudsChecker::Update() {
    if (m_Camera) CalculateFade();
}

void CloudsChecker::CalculateFade() {
    if (!m_Camera) return;
    const float size = m_Camera->orthographicSize;
    if (m_CameraController) {
        if (!m_CameraController->IsNormalView()) {
            // Outside the normal view the upper bound only grows: with bounds 5 to 20, a size of
            // 22 makes it 22.
            if (size > m_CurrentSize.y) m_CurrentSize.y = size;
        } else {
            m_CurrentSize = m_CameraController->MinMaxOrtographicSize;
        }
    }
    // With bounds 5 to 20, size 12.5 gives 0.5.
    const float t = Utils::remap(m_CurrentSize.x, m_CurrentSize.y, 0, 1, size);
    // Closes part of the gap, a tenth for 0.02 s at speed 5; the clamp stops a long frame
    // overshooting.
    m_CurrentFadeCoef +=
        (t - m_CurrentFadeCoef) * engine::Mathf::Clamp01(engine::Time::deltaTime() * m_FadeSpeed);
    if (m_CloudMat)
        m_CloudMat->SetColor("_Color", engine::Color(1, 1, 1, m_FadeCurve.Evaluate(m_CurrentFadeCoef)));
}

REGISTER_COMPONENT(CloudsChecker) {}

}  // namespace rivertow
