/*
 * Scrolls layers built from parts that join at their connectors. Parallax_general measures how far
 * Target moved since the last frame and passes that to each layer's Move, which shifts the layer
 * and then calls SwitchPart until the target is near the middle part again. The parts list has to
 * stay sorted by x, since its front and back are taken as the ends of the chain. ScaleApplay
 * stands apart and rescales the positions of its descendants.
 */
#include "voyage/Parallax_general.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Utils.h"

namespace rivertow {

using namespace engine;

void Parallax_part::Reflect(FieldVisitor& v) {
    v.field("leftConnector", leftConnector).field("RightConnector", RightConnector).field("Width", Width);
}

void Parallax_part::Awake() {
    // Measured in world units and replaces the scene's Width: connectors at -10 and 30 give 40. If
    // either is missing, the scene value stays.
    if (leftConnector && RightConnector) Width = RightConnector->position().x - leftConnector->position().x;
}

void Parallax_layer::Reflect(FieldVisitor& v) {
    v.field("MoveMultiplayer", MoveMultiplayer).field("parts", parts).field("countParts", countParts);
}

void Parallax_layer::Init(Transform* t) {
    target = t;
    if (parts.empty())
        for (Parallax_part* p : GetComponentsInChildren<Parallax_part>(true)) parts.emplace_back(p);
    if (parts.empty()) {
        Log::Errorf("Добавьте хотя бы одну часть в слой {}", gameObject()->name());
        return;
    }
    // Taken before copies are added, so only the original parts are repeated: with 2 parts and
    // countParts 5, the copies are of parts 0, 1 and 0.
    const int n = static_cast<int>(parts.size());
    for (int i = 0; i < countParts; ++i) {
        if (i >= static_cast<int>(parts.size())) {
            Parallax_part* templ = parts[i % n].get();
            if (!templ) continue;
            GameObject* copy = Engine::Get().Instantiate(templ->gameObject(), templ->transform()->position(),
                                                         templ->transform()->angle(), transform());
            auto* part = copy ? copy->GetComponent<Parallax_part>() : nullptr;
            if (!part) continue;
            parts.emplace_back(part);
        }
        Parallax_part* part = parts[i].get();
        if (!part) continue;
        Vector3 p = part->transform()->position();
        if (i == 0) {
            // The chain starts 200 to the left of the target, or of x 0 without one.
            p.x = (t ? t->position().x : 0) - 200;
        } else {
            const Parallax_part* prev = parts[i - 1].get();
            const float join = prev && prev->RightConnector ? prev->RightConnector->position().x : p.x;
            const float ownLeft = part->leftConnector ? part->leftConnector->localPosition().x : 0;
            // Puts this part's left connector on the previous part's right one: a join at 50 and a
            // left connector at local -10 give x 60. Earlier parts must already be in place.
            p.x = join - ownLeft;
        }
        part->transform()->set_position(p);
    }
    // A place in the sorted list, not a fixed part: 6 parts give 2. A single part gives -1, which
    // SwitchPart rejects.
    MiddlePart = static_cast<int>(parts.size()) / 2 - 1;
}

void Parallax_layer::sortParts() {
    // Equal x keeps no particular order; a missing part sorts first.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Ref<Parallax_part>& a, const Ref<Parallax_part>& b) {
                         const float ax = a ? a->transform()->position().x : -Mathf::Infinity;
                         const float bx = b ? b->transform()->position().x : -Mathf::Infinity;
                         return ax < bx;
                     });
}

// Moves at most one end part and returns true if it did, so that Move can call it again.
bool Parallax_layer::SwitchPart() {
    if (parts.size() < 2 || !target || MiddlePart < 0 || MiddlePart >= static_cast<int>(parts.size()))
        return false;
    Parallax_part* mid = parts[MiddlePart].get();
    Parallax_part* first = parts.front().get();
    Parallax_part* last = parts.back().get();
    if (!mid || !first || !last) return false;
    const float tx = target->position().x, mx = mid->transform()->position().x;
    // The middle part's width is the slack on both sides: at x 100 with width 40, parts move once
    // the target passes 140 or drops below 60.
    if (tx > mx + mid->Width) {
        const Vector3 lp = last->transform()->position();
        const float rc = last->RightConnector ? last->RightConnector->localPosition().x : 0;
        const float lc = first->leftConnector ? first->leftConnector->localPosition().x : 0;
        // Joins the first part to the far end: last at 300 with its right connector at 20, and a
        // left connector at -20, give 340, so both connectors meet at 320.
        first->transform()->set_position({lp.x + (rc - lc), lp.y, lp.z});
        // Makes front and back the true ends again, and MiddlePart now picks the next part along.
        sortParts();
        return true;
    }
    if (tx < mx - mid->Width) {
        const Vector3 fp = first->transform()->position();
        const float lc = first->leftConnector ? first->leftConnector->localPosition().x : 0;
        const float rc = last->RightConnector ? last->RightConnector->localPosition().x : 0;
        last->transform()->set_position({fp.x + (lc - rc), fp.y, fp.z});
        sortParts();
        return true;
    }
    return false;
}

void Parallax_layer::Move(Vector3 delta) {
    // A multiplier of 0.5 moves the layer 2 when the target moves 4; the remaining 2 is what
    // brings the target to a wrap.
    transform()->Translate(
        {delta.x * MoveMultiplayer.x, delta.y * MoveMultiplayer.y, delta.z * MoveMultiplayer.z}, true);
    // A target that jumped far wraps as many parts as it needs in this frame; the bound only
    // stops a chain whose parts have no width (it could never catch up).
    constexpr int kMaxWraps = 100000;
    for (int i = 0; i < kMaxWraps && SwitchPart(); ++i) {
    }
}

void Parallax_general::Reflect(FieldVisitor& v) {
    v.field("Target", Target).field("Layers", Layers);
}

void Parallax_general::Start() {
    Ref<Parallax_general> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_dataManager = d;
    });
    if (Layers.empty())
        for (Parallax_layer* l : GetComponentsInChildren<Parallax_layer>(true)) Layers.emplace_back(l);
    for (auto& l : Layers)
        if (l) l->Init(Target.get());
}

void Parallax_general::Update() {
    // Without a target oldPosition is kept, so the next delta covers all the movement since the
    // last update.
    if (!Target) return;
    deltaPosition = Target->position() - oldPosition;
    for (auto& l : Layers)
        if (l) l->Move(deltaPosition);
    oldPosition = Target->position();
}

void ScaleApplay::Applay() {
    // The lambda receives itself as an argument in order to recurse. Parents enter Trs before
    // their children, and this object is left out.
    auto walk = [this](auto&& self, Transform* t) -> void {
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* c = t->GetChild(i);
            Trs.emplace_back(c);
            self(self, c);
        }
    };
    walk(walk, transform());
    const Vector3 s = transform()->lossyScale();
    for (auto& t : Trs) {
        if (!t) continue;
        // Only the position is multiplied, by this object's world scale: with x scale 2, a
        // position of 3 becomes 6.
        const Vector3 p = t->position();
        t->set_position({p.x * s.x, p.y * s.y, p.z * s.z});
    }
}

REGISTER_COMPONENT(Parallax_part) {}
REGISTER_COMPONENT(Parallax_layer) {}
REGISTER_COMPONENT(Parallax_general) {}
REGISTER_COMPONENT(ScaleApplay) {
    t.method("Applay", &ScaleApplay::Applay);
}

}  // namespace rivertow
