/*
 * Drives the bubble from two sides: clicks and presses change m_IsOpen and start an animation,
 * while connectivity events choose which text and icons show. Both paths work on their own, so a
 * status change while the bubble is open updates it in place. Awake subscribes and puts the
 * container in its closed state; OnDestroy unsubscribes and kills the animation.
 */
#include "ui/EnergyGenerationPrompt.h"

#include "core/ServiceInterfaces.h"
#include "platform/Device.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/EventSystem.h"

namespace rivertow {

void EnergyGenerationPrompt::Reflect(engine::FieldVisitor& v) {
    v.field("m_OpenButton", m_OpenButton)
        .field("m_Container", m_Container)
        .field("m_NoInternetText", m_NoInternetText)
        .field("m_NoInternetIcon", m_NoInternetIcon)
        .field("EnergyIcon", EnergyIcon);
}

void EnergyGenerationPrompt::Awake() {
    if (IConnectivity* server = IConnectivity::Instance()) {
        server->InternetUpdateStateEvent().Add(this, &EnergyGenerationPrompt::InternetStatus);
        // A status already known at this point is applied at once, without waiting for the next
        // event.
        if (server->HasServerStatus()) InternetStatus(server->IsInternetConnected());
    }
    if (engine::RectTransform* c = m_Container.get()) {
        engine::GameObject* go = c->gameObject();
        m_CG = go->GetComponent<engine::CanvasGroup>();
        if (!m_CG) m_CG = go->AddComponent<engine::CanvasGroup>();
        // Zero alpha and zero scale match m_IsOpen being false, so the first Toggle grows the
        // bubble from nothing.
        m_CG->set_alpha(0);
        c->transform()->set_localScale(engine::Vector3::zero());
    }
    if (engine::Button* b = m_OpenButton.get()) {
        const engine::Delegate<> toggle(this, &EnergyGenerationPrompt::Toggle);
        // Removing an equal listener first keeps one click from running Toggle twice, which would
        // open and close the bubble in one go.
        b->onClick.RemoveListener(toggle);
        b->onClick.AddListener(toggle);
    }
}

void EnergyGenerationPrompt::OnDestroy() {
    m_Animation.Kill();
    if (IConnectivity* server = IConnectivity::Instance())
        server->InternetUpdateStateEvent().Remove(this, &EnergyGenerationPrompt::InternetStatus);
}

void EnergyGenerationPrompt::animate(float scale, float alpha, float duration) {
    m_Animation.Kill();
    engine::RectTransform* c = m_Container.get();
    if (!c) return;
    m_Animation = engine::Tweens::Sequence();
    m_Animation.Append(engine::Tweens::DOScale(c->transform(), scale, duration));
    if (engine::CanvasGroup* g = m_CG.get()) m_Animation.Join(engine::DOFade(g, alpha, duration));
    // Real time lets the bubble move while game time is stopped, and the link ties the sequence to
    // this component.
    m_Animation.SetRealtime(true).SetLink(this);
}

void EnergyGenerationPrompt::Toggle() {
    if (m_IsOpen) {
        Close();
        return;
    }
    m_IsOpen = true;
    // Until a server confirms the connection, the bubble shows the device's own network state.
    if (!m_HasServerStatus)
        showConnection(engine::Device::internetReachability() != engine::NetworkReachability::NotReachable);
    animate(1, 1, 0.25f);
}

void EnergyGenerationPrompt::Close() {
    m_IsOpen = false;
    animate(0, 0, 0.05f);
}

void EnergyGenerationPrompt::Update() {
    if (!m_IsOpen || !engine::Input::GetMouseButtonDown(0)) return;
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return;
    const engine::Vector3 p = engine::Input::mousePosition();
    const std::string openName = m_OpenButton ? m_OpenButton->gameObject()->name() : std::string();
    // Without this exit a press on the open button would close the bubble here, and the click that
    // follows would find m_IsOpen false and open it again.
    for (const auto& hit : es->RaycastAll({p.x, p.y}))
        if (hit.gameObject && hit.gameObject->name() == openName) return;  // the button's own click toggles
    Close();
}

void EnergyGenerationPrompt::InternetStatus(bool _isConnected) {
    // From the first call on, Toggle no longer asks the device for its network state and keeps
    // what the server reported.
    m_HasServerStatus = true;
    showConnection(_isConnected);
}

void EnergyGenerationPrompt::showConnection(bool _isConnected) {
    if (m_NoInternetText) m_NoInternetText->SetActive(!_isConnected);
    if (m_NoInternetIcon) m_NoInternetIcon->SetActive(!_isConnected);
    if (EnergyIcon) EnergyIcon->SetActive(_isConnected);
}

REGISTER_COMPONENT(EnergyGenerationPrompt) {
    t.method("Toggle", &EnergyGenerationPrompt::Toggle)
        .method("Close", &EnergyGenerationPrompt::Close)
        .method("InternetStatus", &EnergyGenerationPrompt::InternetStatus);
}

}  // namespace rivertow
