#pragma once
// Tween shortcuts for interface, sprite and audio components: getter/setter tweens on the
// components' public setters, each with the component as its target (so Tweens::Kill(c)
// finds them and a destroyed component stops them).
//
//   DOFade(image, 0.0f, 0.3f)->SetEase(Ease::InCubic);
//   DOColor(text, Color::red(), 0.25f);
//   DOAnchorPos(rect, {0, -120}, 0.5f)->SetEase(Ease::OutBack);
//   DOFade(canvasGroup, 1.0f, 0.2f);
//   DOFade(audioSource, 0.0f, 1.0f);   // volume
//   DOMinHeight(layoutElement, 240, 0.5f);
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace detail {
template <class C>
Tween ColorTween(C* c, Color to, float duration) {
    if (!c) return {};
    return Tweens::To([c] { return c->color(); }, [c](Color v) { c->set_color(v); }, to, duration)
        ->SetTarget(c);
}
template <class C>
Tween AlphaTween(C* c, float to, float duration) {
    if (!c) return {};
    return Tweens::To([c] { return c->color().a; },
                      [c](float a) {
                          Color k = c->color();
                          k.a = a;
                          c->set_color(k);
                      },
                      to, duration)
        ->SetTarget(c);
}
template <class C, class G, class S, class T>
Tween Member(C* c, G get, S set, T to, float duration) {
    if (!c) return {};
    return Tweens::To([c, get] { return (c->*get)(); }, [c, set](T v) { (c->*set)(v); }, to, duration)
        ->SetTarget(c);
}
}  // namespace detail

// ---- images, texts and other graphics: colour and alpha
inline Tween DOColor(Graphic* g, Color to, float duration) {
    return detail::ColorTween(g, to, duration);
}
inline Tween DOFade(Graphic* g, float to, float duration) {
    return detail::AlphaTween(g, to, duration);
}
inline Tween DOFillAmount(Image* i, float to, float duration) {
    return detail::Member(i, &Image::fillAmount, &Image::set_fillAmount, to, duration);
}

// ---- sprites
inline Tween DOColor(SpriteRenderer* s, Color to, float duration) {
    return detail::ColorTween(s, to, duration);
}
inline Tween DOFade(SpriteRenderer* s, float to, float duration) {
    return detail::AlphaTween(s, to, duration);
}

// ---- canvas groups
inline Tween DOFade(CanvasGroup* g, float to, float duration) {
    return detail::Member(g, &CanvasGroup::alpha, &CanvasGroup::set_alpha, to, duration);
}

// ---- rectangles: anchored position and size
inline Tween DOAnchorPos(RectTransform* r, Vector2 to, float duration, bool snapping = false) {
    return detail::Member(r, &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition, to,
                          duration)
        .SetSnapping(snapping);
}
inline Tween DOAnchorPosX(RectTransform* r, float to, float duration, bool snapping = false) {
    if (!r) return {};
    return Tweens::To([r] { return r->anchoredPosition().x; },
                      [r](float x) {
                          r->set_anchoredPosition({x, r->anchoredPosition().y});
                      },
                      to, duration)
        ->SetTarget(r)
        .SetSnapping(snapping);
}
inline Tween DOAnchorPosY(RectTransform* r, float to, float duration, bool snapping = false) {
    if (!r) return {};
    return Tweens::To([r] { return r->anchoredPosition().y; },
                      [r](float y) {
                          r->set_anchoredPosition({r->anchoredPosition().x, y});
                      },
                      to, duration)
        ->SetTarget(r)
        .SetSnapping(snapping);
}
inline Tween DOSizeDelta(RectTransform* r, Vector2 to, float duration, bool snapping = false) {
    return detail::Member(r, &RectTransform::sizeDelta, &RectTransform::set_sizeDelta, to, duration)
        .SetSnapping(snapping);
}

// ---- layout elements: the minimum height (the width keeps its value)
inline Tween DOMinHeight(LayoutElement* e, float to, float duration) {
    if (!e) return {};
    return Tweens::To([e] { return e->minHeight(); }, [e](float h) { e->set_minHeight(h); }, to, duration)
        ->SetTarget(e);
}

// ---- audio: the source's volume
inline Tween DOFade(AudioSource* a, float to, float duration) {
    if (!a) return {};
    return Tweens::To([a] { return a->volume(); }, [a](float v) { a->set_volume(v); }, to, duration)
        ->SetTarget(a);
}

// ---- colour, alpha and rectangle access for animators and designer tweens

// Reads and writes the colour of one component.
struct ColorChannel {
    std::function<Color()> get;
    std::function<void(Color)> set;
    const Object* owner = nullptr;
    explicit operator bool() const { return owner != nullptr; }
};

// The colour of the first colour-carrying component on go (an image, a text or another
// graphic, else a sprite renderer); empty when there is none.
inline ColorChannel FindColorChannel(GameObject* go) {
    ColorChannel ch;
    if (!go) return ch;
    if (auto* g = go->GetComponent<Graphic>()) {
        ch.get = [g] { return g->color(); };
        ch.set = [g](Color c) { g->set_color(c); };
        ch.owner = g;
    } else if (auto* s = go->GetComponent<SpriteRenderer>()) {
        ch.get = [s] { return s->color(); };
        ch.set = [s](Color c) { s->set_color(c); };
        ch.owner = s;
    }
    return ch;
}

// An alpha that is not part of a colour (a canvas group's); empty when there is none.
struct AlphaChannel {
    std::function<float()> get;
    std::function<void(float)> set;
    const Object* owner = nullptr;
    explicit operator bool() const { return owner != nullptr; }
};
inline AlphaChannel FindGroupAlpha(GameObject* go) {
    AlphaChannel ch;
    if (!go) return ch;
    if (auto* g = go->GetComponent<CanvasGroup>()) {
        ch.get = [g] { return g->alpha(); };
        ch.set = [g](float a) { g->set_alpha(a); };
        ch.owner = g;
    }
    return ch;
}

// The anchored position of an interface object; empty for other objects.
struct Vector2Channel {
    std::function<Vector2()> get;
    std::function<void(Vector2)> set;
    const Object* owner = nullptr;
    explicit operator bool() const { return owner != nullptr; }
};
inline Vector2Channel FindAnchoredPosition(GameObject* go) {
    Vector2Channel ch;
    RectTransform* r = go ? RectTransform::Find(go) : nullptr;
    if (!r) return ch;
    ch.get = [r] { return r->anchoredPosition(); };
    ch.set = [r](Vector2 v) { r->set_anchoredPosition(v); };
    ch.owner = r;
    return ch;
}

}  // namespace engine
