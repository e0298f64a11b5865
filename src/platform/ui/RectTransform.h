#pragma once
// RectTransform: the rectangle of an interface object, a component beside its Transform.
//
// The rectangle is placed in its parent's rectangle by anchors (fractions of the parent's
// size), a pivot (a fraction of its own size) and an anchored position (pivot offset from the
// anchor reference point); its size is the anchors' span of the parent plus sizeDelta:
//     rect size        = parentSize x (anchorMax - anchorMin) + sizeDelta
//     anchor reference = parentRect.min + parentSize x lerp(anchorMin, anchorMax, pivot)
//     local position   = anchor reference + anchoredPosition
// The Transform's local position is kept equal to that point, so code that moves an interface
// object through its Transform (world positions, tweens of local position) and code that uses
// anchored positions see the same object. Resizing a parent keeps the children's anchored
// positions (their Transforms move).
//
// Units are canvas units; on a screen-overlay canvas world positions are design pixels.
// Defaults: anchors and pivot (0.5, 0.5), size 100 x 100.
#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/NamedEnum.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class UILinked;
class ILayoutElement;
class ILayoutController;

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool Inverse(Affine2& out) const;
    // Translation, rotation (degrees) and scale, applied scale first.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s);
    // Scale factor of the map along y (for text sizes).
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

// The exact local-to-world map of a transform (its parent chain composed), ignoring z.
Affine2 LocalToWorld(const Transform* t);

class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // The rectangle of an object, or null.
    static RectTransform* Find(const GameObject* go);
    // The rectangle of an object, added when missing.
    static RectTransform* Of(GameObject* go);

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // The rectangle's bounds in screen pixels (through its canvas; world = screen without one).
    Rect screenRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors, pivot and position in one step (stretch presets and layout).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // The parent's rectangle transform, or null.
    RectTransform* parentRect() const;
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // ---- for the interface toolkit ----
    struct Links {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        RectMask2D* mask = nullptr;
        std::vector<const class LayoutElement*>
            layoutElementComponents;  // ignoreLayout takes it out of groups
        std::vector<ILayoutElement*> layoutElements;
        std::vector<ILayoutController*> layoutControllers;
        std::vector<UILinked*> behaviours;
    };
    Links& links() { return links_; }
    const Links& links() const { return links_; }
    // What the last interface pass found for this object (valid when frame is the current one).
    struct PassState {
        std::int64_t frame = -1;
        Affine2 toScreen;  // local space -> screen pixels
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;  // screen pixels, when clipped
        Canvas* canvas = nullptr;
        int rank = 0;              // draw order of the object's graphic
        bool hideGraphic = false;  // a mask that does not show its own graphic
    };
    PassState pass;
    // Applies the scene data and ties the Transform to the anchors (idempotent).
    void EnsureInit() const;
    // The rectangle given the parent's size (for walks that carry the size down).
    Rect RectIn(Vector2 parentSize) const;
    // A walk that carried its parent's rectangle down has worked out rect() as it stands now:
    // it is kept until a rectangle changes, as if rect() had been asked.
    void KeepRect(const Rect& r) const { KeepRect(r, gameObject() ? gameObject()->parentObject() : nullptr); }
    // The same, for a walk that knows the object's parent.
    void KeepRect(const Rect& r, const GameObject* parent) const;
    // Marks every cached rectangle stale (any change of anchors, pivot, size or parent does).
    static void InvalidateRects();
    // Layout controllers (groups, fitters) link and unlink here, so the rectangles holding one
    // are known without walking every tree.
    void AddLayoutController(ILayoutController* c);
    void RemoveLayoutController(ILayoutController* c);
    static const std::vector<RectTransform*>& LayoutControllerHolders();

    RectTransform();
    ~RectTransform() override;

  private:
    Vector2 anchorReference(const RectTransform* parent) const;
    void checkParent() const;
    void setLocalXY(Vector2 p) const;
    void parentRectChanged();
    void childrenRectChanged();
    Vector2 parentSize() const;
    void changed();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // Anchored position from scene data, applied at the first use (NaN: take the Transform's).
    Vector2 sceneAnchored_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    mutable bool init_ = false;
    // The parent's rectangle, looked up again when the parent object changes or it is gone.
    mutable const GameObject* parentGo_ = nullptr;
    mutable Ref<RectTransform> parentRt_;
    mutable const RectTransform* refParent_ = nullptr;
    mutable Vector2 ref_;  // anchor reference point last applied, in the parent's space
    // rect() cached until any rectangle of the program changes.
    mutable Rect cachedRect_;
    mutable std::uint64_t cachedEpoch_ = 0;
    mutable const GameObject* cachedParentGo_ = nullptr;
    Links links_;
};

ENGINE_ENUM_NAMES(RectTransform::Axis, {"Horizontal", RectTransform::Axis::Horizontal},
                  {"Vertical", RectTransform::Axis::Vertical});

// The link every interface component keeps on its object's RectTransform.
class UILinked {
  public:
    virtual ~UILinked() = default;

  protected:
    friend class RectTransform;
    RectTransform* linkedRt_ = nullptr;
};

// The base of interface components: keeps their link on the object's RectTransform (added when
// missing). Derived classes that override Awake, OnEnable or OnDestroy call the base version.
// Graphics derive from UIBehaviourT<Drawable>, other interface components from UIBehaviour.
template <class Base>
class UIBehaviourT : public Base, public UILinked {
  public:
    RectTransform* rectTransform() const {
        return linkedRt_ ? linkedRt_ : RectTransform::Of(this->gameObject());
    }
    bool IsActive() const { return this->isActiveAndEnabled(); }

    void Awake() override { link(); }
    void OnEnable() override { link(); }
    void OnDestroy() override {
        if (RectTransform* rt = linkedRt_) {
            OnUnlinked(*rt);
            std::erase(rt->links().behaviours, static_cast<UILinked*>(this));
            linkedRt_ = nullptr;
        }
    }

  protected:
    virtual void OnLinked(RectTransform&) {}
    virtual void OnUnlinked(RectTransform&) {}

  private:
    void link() {
        if (linkedRt_ || !this->gameObject()) return;
        RectTransform* rt = RectTransform::Of(this->gameObject());
        if (!rt) return;
        linkedRt_ = rt;
        rt->links().behaviours.push_back(this);
        OnLinked(*rt);
    }
};

using UIBehaviour = UIBehaviourT<Component>;

}  // namespace engine
