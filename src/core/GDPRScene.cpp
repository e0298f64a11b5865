/*
 * Awake runs the whole departure: AcceptGDPR stores the preference, starts a fade for each logo
 * and schedules goSplash with the same TimeToSceneLoad, so the fades and the wait share one
 * length. PressAccept only changes widgets and neither stores anything nor loads a scene; the link
 * and reset handlers are likewise independent of that path.
 */
#include "core/GDPRScene.h"

#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "core/UserConsentManager.h"
#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

void GDPRScene::Reflect(engine::FieldVisitor& v) {
    v.field("AcceptButton", AcceptButton)
        .field("WaitCMPAnim", WaitCMPAnim)
        .field("AcceptText", AcceptText)
        .field("DeveloperLogo", DeveloperLogo)
        .field("PublisherLogo", PublisherLogo)
        .field("UrlPrivacy", UrlPrivacy)
        .field("UrlRules", UrlRules)
        .field("TimeToSceneLoad", TimeToSceneLoad);
}

void GDPRScene::Awake() {
    AcceptGDPR();
}

// A Graphic on the logo is preferred; otherwise FindColorChannel looks for another colour to
// drive. A missing logo, or one with no colour channel, is skipped without holding up the scene
// change.
void GDPRScene::fadeOut(engine::GameObject* logo) {
    if (!logo) return;
    engine::ColorChannel ch;
    if (auto* g = logo->GetComponent<engine::Graphic>()) {
        ch.get = [g] { return g->color(); };
        ch.set = [g](engine::Color c) { g->set_color(c); };
        ch.owner = g;
    } else {
        ch = engine::FindColorChannel(logo);
    }
    if (!ch) return;
    // Only alpha is tweened: each step reads the current colour and writes it back with the new
    // alpha, so red, green and blue survive.
    engine::Tweens::To([ch] { return ch.get().a; },
                       [ch](float a) {
                           engine::Color c = ch.get();
                           c.a = a;
                           ch.set(c);
                       },
                       0.0f, TimeToSceneLoad)
        ->SetTarget(ch.owner);
}

void GDPRScene::AcceptGDPR() {
    Utils::DebugLog("GDPR: accepted");
    engine::PlayerPrefs::SetInt("GDPR", 1);
    fadeOut(DeveloperLogo.get());
    fadeOut(PublisherLogo.get());
    Invoke([this] { goSplash(); }, TimeToSceneLoad, false);
}

void GDPRScene::goSplash() {
    Scene_manager::LoadScene_fromSplash(Scene_names::Menu);
}

void GDPRScene::PressAccept() {
    // The latch is not cleared here, so a second press returns before touching the widgets.
    if (isOnce) return;
    isOnce = true;
    if (engine::Image* w = WaitCMPAnim.get()) w->gameObject()->SetActive(true);
    if (engine::Text* t = AcceptText.get()) t->gameObject()->SetActive(false);
    if (engine::Button* b = AcceptButton.get()) b->set_interactable(false);
}

void GDPRScene::GoUrlPrivacy() {
    Utils::DebugLog("Privacy");
    engine::Device::OpenURL(UrlPrivacy);
}

void GDPRScene::GoUrlRules() {
    Utils::DebugLog("Rules");
    engine::Device::OpenURL(UrlRules);
}

void GDPRScene::ResetCMP() {
    // The consent manager's stored answer: withdrawn, and on disk at once.
    UserConsentManager::Instance().RemoveGDPRConsent();
}

REGISTER_COMPONENT(GDPRScene) {
    t.method("AcceptGDPR", &GDPRScene::AcceptGDPR);
    t.method("PressAccept", &GDPRScene::PressAccept);
    t.method("GoUrlPrivacy", &GDPRScene::GoUrlPrivacy);
    t.method("GoUrlRules", &GDPRScene::GoUrlRules);
    t.method("ResetCMP", &GDPRScene::ResetCMP);
}

}  // namespace rivertow
