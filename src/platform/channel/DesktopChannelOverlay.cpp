/*
 * Builds a modal panel once in Awake and redraws it from the desktop SDK's overlay state in every
 * LateUpdate. It keeps no copy of that state: the buttons pass the player's answer to the SDK, and
 * the panel changes when a later LateUpdate reads the result. The SDK is looked up on each use, so
 * replacing the service simply hides the panel.
 */
#include "platform/channel/DesktopChannelOverlay.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/channel/DesktopChannelSDK.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Reuses a RectTransform that is already there, since Awake calls this on the component's own
// object as well as on objects it has just created.
RectTransform* place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->Set(anchorMin, anchorMax, {0.5f, 0.5f}, pos, size);
    return rt;
}

Text* label(GameObject* parent, const char* name, Vector2 pos, Vector2 size, float fontSize, Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* t = go->AddComponent<Text>();
    t->set_fontSize(fontSize);
    t->set_alignment(TextAlignment::Center);
    t->set_color(color);
    // Text lets presses through, so a label cannot block what lies beneath it.
    t->raycastTarget = false;
    return t;
}

GameObject* button(GameObject* parent, const char* name, const char* caption, Vector2 pos,
                   Delegate<> onClick) {
    GameObject* go = GameObject::Create(name, parent->transform());
    place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {300, 120});
    auto* img = go->AddComponent<Image>();
    img->set_sprite("panel");
    img->set_type(Image::Type::Sliced);
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener(onClick);
    GameObject* cap = GameObject::Create("Label", go->transform());
    // Anchors from 0 to 1 with zero size stretch the caption over the whole button.
    place(cap, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = cap->AddComponent<Text>();
    t->set_text(caption);
    t->set_fontSize(52);
    t->set_alignment(TextAlignment::Center);
    t->set_color({0.11f, 0.21f, 0.34f, 1});
    t->raycastTarget = false;
    return go;
}

}  // namespace

// Null while a service of another type is installed, so callers have to test the result.
DesktopChannelSDK* DesktopChannelOverlay::sdk() const {
    return dynamic_cast<DesktopChannelSDK*>(&ChannelSDK::Get());
}

void DesktopChannelOverlay::Awake() {
    GameObject* self = gameObject();
    place(self, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = self->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // over every scene's interface

    GameObject* root = GameObject::Create("Overlay", self->transform());
    place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* dim = root->AddComponent<Image>();
    dim->set_color({0, 0, 0, 0.82f});  // takes every press meant for the game underneath
    GameObject* panel = GameObject::Create("Panel", root->transform());
    place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 700});
    panel->AddComponent<Image>()->set_color({0.95f, 0.93f, 0.88f, 1});
    title_ = label(panel, "Title", {0, 200}, {860, 120}, 64, {0.11f, 0.21f, 0.34f, 1});
    detail_ = label(panel, "Detail", {0, 40}, {860, 160}, 44, {0.16f, 0.44f, 0.69f, 1});
    closeButton_ =
        button(panel, "Close", "Close", {0, -220}, Delegate<>(this, &DesktopChannelOverlay::Close));
    yesButton_ = button(panel, "Yes", "Yes", {-180, -220}, Delegate<>(this, &DesktopChannelOverlay::Yes));
    noButton_ = button(panel, "No", "No", {180, -220}, Delegate<>(this, &DesktopChannelOverlay::No));
    root_ = root;
    // Only the child is switched off. The component's own object stays active, so LateUpdate keeps
    // running and can show the panel again.
    root->SetActive(false);
}

void DesktopChannelOverlay::LateUpdate() {
    DesktopChannelSDK* s = sdk();
    using Kind = DesktopChannelSDK::Overlay::Kind;
    const Kind k = s ? s->overlay().kind : Kind::None;
    if (!root_) return;
    root_->SetActive(k != Kind::None);
    if (k == Kind::None) return;
    // s cannot be null here: without an SDK the kind is None, and the method has already returned.
    const auto& o = s->overlay();
    // Rounded up so the countdown reaches 0 only when the time is up: 4.2 s left shows 5, and 0.3
    // s shows 1.
    const int left = static_cast<int>(std::ceil(o.remaining()));
    if (k == Kind::RewardVideo) {
        title_->set_text("Reward video");
        detail_->set_text("Watch to the end for your reward: " + std::to_string(left) + " s");
    } else if (k == Kind::Interstitial) {
        title_->set_text("Advertisement");
        detail_->set_text(std::to_string(left) + " s");
    } else {
        title_->set_text("Leave the game?");
        detail_->set_text("");
    }
    // Close shares its row with Yes and No and would overlap them: it spans x -150 to 150, while
    // Yes spans -330 to -30. The three flags therefore keep either Close or the Yes/No pair
    // visible, never both.
    closeButton_->SetActive(k != Kind::ExitDialog);
    yesButton_->SetActive(k == Kind::ExitDialog);
    noButton_->SetActive(k == Kind::ExitDialog);
}

void DesktopChannelOverlay::Close() {
    if (DesktopChannelSDK* s = sdk()) s->CloseOverlay();
}
void DesktopChannelOverlay::Yes() {
    if (DesktopChannelSDK* s = sdk()) s->AnswerExit(true);
}
void DesktopChannelOverlay::No() {
    if (DesktopChannelSDK* s = sdk()) s->AnswerExit(false);
}

REGISTER_COMPONENT(DesktopChannelOverlay) {
    t.method("Close", &DesktopChannelOverlay::Close);
    t.method("Yes", &DesktopChannelOverlay::Yes);
    t.method("No", &DesktopChannelOverlay::No);
}

}  // namespace engine
