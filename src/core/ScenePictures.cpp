/*
 * Walks object trees and tells the renderer which textures and texts they would draw, with sizes
 * in design pixels. Foresee runs a Lister over the roots: walk handles world objects and hands
 * screen canvases to ui, which reports at once. World sprites are collected and reported after the
 * walk, since the camera that sizes them may be met late in it. ForeseeScene builds a sleeping
 * copy of a scene from its file and passes that to Foresee. Both return early unless there is a
 * renderer with foresight on.
 */
#include "core/ScenePictures.h"

#include <cmath>
#include <string>

#include "core/Loader.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rivertow::ScenePictures {

namespace {

using engine::Vector2;

// The size of a whole picture of which `s` shows its part across `shown`.
Vector2 wholeOf(const engine::Sprite& s, Vector2 shown) {
    // A sprite with u from 0.25 to 0.75 shows half the picture's width, so 100 pixels shown mean a
    // picture 100 / 0.5 = 200 wide. Mirrored coordinates count by their absolute span, and a span
    // too close to zero to divide by leaves the shown size as it is.
    const Vector2 lo = s.uvMin(), hi = s.uvMax();
    const float du = std::fabs(hi.x - lo.x), dv = std::fabs(hi.y - lo.y);
    return {du > 1e-4f ? shown.x / du : shown.x, dv > 1e-4f ? shown.y / dv : shown.y};
}

struct Lister {
    bool inactiveToo;
    const engine::Camera* camera;
    engine::Renderer& renderer;
    struct WorldSprite {
        std::string texture;
        Vector2 worldSize;
    };
    std::vector<WorldSprite> world;

    // An interface object: its rectangle in its parent's of `parentSize`, `scale` design pixels
    // per unit of its parent.
    void ui(const engine::GameObject* go, Vector2 parentSize, Vector2 scale) {
        // An object without a RectTransform is taken to fill its parent.
        const engine::RectTransform* rt = engine::RectTransform::Find(go);
        const engine::Rect r = rt ? rt->RectIn(parentSize) : engine::Rect{0, 0, parentSize.x, parentSize.y};
        const engine::Vector3 ls = go->transform()->localScale();
        // Scale builds up down the tree, apart from the rectangle sizes, which stay in local
        // units. A flipped object has a negative scale but covers the same area, hence fabs.
        scale = {scale.x * std::fabs(ls.x), scale.y * std::fabs(ls.y)};
        if (const auto* img = go->GetComponent<engine::Image>(); img && img->enabled()) {
            const engine::Sprite* s = img->overrideSprite();
            const std::string texture = img->mainTexture();
            if (s && !texture.empty() && s->rect.width > 0 && s->rect.height > 0) {
                Vector2 local{r.width, r.height};
                const auto type = img->type();
                if (img->preserveAspect() &&
                    (type == engine::Image::Type::Simple || type == engine::Image::Type::Filled) &&
                    local.x > 0 && local.y > 0) {
                    // Fitted inside its rectangle with the sprite's shape.
                    const float a = s->rect.width / s->rect.height;
                    // A 200 by 100 sprite (a = 2) in a 100 by 100 rectangle keeps the width and
                    // gets height 100 / 2 = 50; a 100 by 200 one (a = 0.5) keeps the height and
                    // gets width 50.
                    if (a > local.x / local.y)
                        local.y = local.x / a;
                    else
                        local.x = local.y * a;
                }
                const Vector2 shown{local.x * scale.x, local.y * scale.y};
                renderer.Foresee({texture, wholeOf(*s, shown)});
            }
        }
        // A text's glyphs at its size (an auto-sized one's size is known only once laid out).
        if (const auto* txt = go->GetComponent<engine::Text>();
            txt && txt->enabled() && !txt->enableAutoSizing() && !txt->text().empty()) {
            renderer.Foresee(engine::ForeseenText{txt->shownCharacters(), txt->fontSize() * scale.y});
        }
        for (const auto& c : go->children())
            if (inactiveToo || c->activeSelf()) ui(c.get(), {r.width, r.height}, scale);
    }

    void walk(const engine::GameObject* go) {
        // A screen canvas takes its whole subtree through ui and returns, so nothing below it is
        // listed twice. A world-space canvas falls through and is walked like other world objects.
        if (const auto* canvas = go->GetComponent<engine::Canvas>();
            canvas && canvas->renderMode != engine::Canvas::RenderMode::WorldSpace) {
            const Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
            // With a factor of 2 on a 1920 by 1080 screen, the children lie in 960 by 540 units at
            // scale 2, so an image 100 units wide is listed at 200 pixels.
            const float k = canvas->ScaleFactorFor(screen);
            for (const auto& c : go->children())
                if (inactiveToo || c->activeSelf()) ui(c.get(), {screen.x / k, screen.y / k}, {k, k});
            return;
        }
        // The first enabled camera met stays; one given by the caller is not replaced.
        if (!camera)
            if (const auto* cam = go->GetComponent<engine::Camera>(); cam && cam->enabled()) camera = cam;
        if (const auto* sr = go->GetComponent<engine::SpriteRenderer>(); sr && sr->enabled())
            if (const engine::Sprite* s = sr->sprite(); s && !s->missing && !s->texture.empty()) {
                const engine::Vector3 lossy = go->transform()->lossyScale();
                const Vector2 own =
                    sr->drawMode != engine::SpriteDrawMode::Simple && sr->size.x > 0 && sr->size.y > 0
                        ? sr->size
                        : s->size();
                const Vector2 shown{own.x * std::fabs(lossy.x), own.y * std::fabs(lossy.y)};
                // Only a Simple sprite is one stretched copy of its part of the picture, so only
                // there is the size scaled up to the whole; other modes list the area covered.
                world.push_back({s->texture, sr->drawMode == engine::SpriteDrawMode::Simple
                                                 ? wholeOf(*s, shown)
                                                 : shown});
            }
        for (const auto& c : go->children())
            if (inactiveToo || c->activeSelf()) walk(c.get());
    }
};

}  // namespace

void Foresee(const std::vector<engine::GameObject*>& roots, bool inactiveToo, const engine::Camera* camera) {
    engine::Renderer* renderer = engine::Renderer::Get();
    if (!renderer || !renderer->foresight()) return;
    Lister l{inactiveToo, camera, *renderer, {}};
    for (const engine::GameObject* r : roots)
        if (r && (inactiveToo || r->activeSelf())) l.walk(r);
    // Written as a negated test so that a NaN size is refused along with zero and negative ones,
    // before the division below. Interface pictures have been listed by then.
    if (!l.camera || !(l.camera->orthographicSize > 0)) return;
    // Design pixels per world unit, as the frame's camera maps them.
    const float ppu = static_cast<float>(engine::Screen::height()) * l.camera->rect.height /
                      (2.0f * l.camera->orthographicSize);
    // On a screen 1080 high, with a full-height camera rectangle and orthographicSize 5, ppu is
    // 1080 / 10 = 108, so a sprite 2 units wide is listed at 216 pixels.
    for (const auto& w : l.world) renderer->Foresee({w.texture, {w.worldSize.x * ppu, w.worldSize.y * ppu}});
}

void ForeseeScene(const std::string& name) {
    engine::Renderer* renderer = engine::Renderer::Get();
    if (!renderer || !renderer->foresight()) return;
    const std::string file = "scenes/" + name + ".json";
    const auto data =
        engine::SceneLoader::ReadJsonFile(engine::Engine::Get().DataPath(file), "ScenePictures");
    if (!data) return;
    const auto objects = data->find("objects");
    if (objects == data->end() || !objects->is_array()) return;
    // Under a holder that stays inactive nothing wakes, so the copy does nothing and is
    // destroyed without a trace.
    engine::GameObject* holder = engine::GameObject::Create("ScenePictures " + name);
    holder->SetActive(false);
    std::vector<engine::GameObject*> roots;
    if (engine::SceneLoader::Build(*objects, file, nullptr, holder->transform(), roots)) {
        // A loading screen's texts are written as it works.
        for (engine::GameObject* r : roots)
            for (Loader* l : r->GetComponentsInChildren<Loader>(true)) l->WriteTextsShownLater();
        // Runs after the loader texts are written, since ui skips empty ones. The inactive holder
        // does not hide the roots: Foresee tests each root's own activeSelf.
        Foresee(roots, false);
    }
    engine::Object::DestroyImmediate(holder);
}

}  // namespace rivertow::ScenePictures
