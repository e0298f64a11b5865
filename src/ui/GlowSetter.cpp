/*
 * GlowSetter walks up from its own object to find an image and hands that image's sprite to
 * GlowRenderer. It does so once, in Awake.
 */
#include "ui/GlowSetter.h"

#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

void GlowSetter::Reflect(engine::FieldVisitor& v) {
    v.field("GlowRenderer", GlowRenderer).field("Thinckness", Thinckness).field("rect", rect);
}

void GlowSetter::Awake() {
    // The nearest image at or above this object other than the glow itself.
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        auto* img = t->gameObject()->GetComponent<engine::Image>();
        // The glow may sit on this very object; without the second test it would be found first
        // and given its own sprite.
        if (img && img != GlowRenderer.get()) {
            ParentImage = engine::Ref<engine::Image>(img);
            break;
        }
    }
    if (engine::Image* g = GlowRenderer.get())
        if (engine::Image* p = ParentImage.get()) g->set_sprite(p->sprite());
}

// An empty name makes no copy; otherwise the copy is placed at this object's origin.
void test_mat::Awake() {
    if (test.empty()) return;
    if (engine::GameObject* go = engine::SceneLoader::InstantiatePrefab(test, transform(), nullptr, 0))
        go->transform()->set_localPosition({0, 0, 0});
}

REGISTER_COMPONENT(GlowSetter) {}
REGISTER_COMPONENT(EmptyScript) {}
REGISTER_COMPONENT(test_mat) {}

}  // namespace rivertow
