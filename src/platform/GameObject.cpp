/*
 * Implements the object tree: components forward to the object that holds them, objects own their
 * components and children through unique_ptr vectors, and transforms work out world poses by
 * walking up the parents. Creating, switching or reparenting a live object ends in refreshActive,
 * which passes the effective active state down the tree and asks the engine to activate or
 * deactivate components. Nothing is activated while live_ is false; only flags are stored. Edits
 * to the tree also bump shared epoch counters, so the links and the counters have to change
 * together.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace engine {

// ---------------- Object ----------------

void Object::Destroy(Object* obj, float delay) {
    if (obj) Engine::Get().Destroy(obj, delay);
}
void Object::DestroyImmediate(Object* obj) {
    if (obj) Engine::Get().DestroyImmediate(obj);
}

// ---------------- Component ----------------

Component::~Component() = default;

Transform* Component::transform() const {
    return go_ ? go_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The return type is a reference, so a component without an object needs a string that
    // outlives the call.
    static const std::string empty;
    return go_ ? go_->name() : empty;
}
const std::string& Component::tag() const {
    static const std::string empty;
    return go_ ? go_->tag() : empty;
}
bool Component::CompareTag(const std::string& t) const {
    return go_ && go_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && go_ && go_->activeInHierarchy() && !isDestroyed();
}

// The flag changes before the engine is told, so isActiveAndEnabled already gives the new answer
// during activation or deactivation. On an object that is not live, only the flag is stored.
// Enabling under an inactive object starts nothing yet; refreshActive offers the component to the
// engine once the object becomes active.
void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject::TreeChanged();
    Engine* e = Engine::TryGet();
    if (!e || !go_ || !go_->live_) return;
    if (on) {
        if (go_->activeInHierarchy()) e->activateComponent(this);
    } else {
        e->deactivateComponent(this);
    }
}

const std::string& Component::typeName() const {
    static const std::string empty;
    // The registry is searched until it first succeeds, then the pointer to its name is kept. A
    // failed lookup is not remembered, so a later call tries again.
    if (!typeName_) {
        const ComponentTypeInfo* info = ComponentRegistry::Get().FindFor(this);
        if (!info) return empty;
        const_cast<Component*>(this)->typeName_ = &info->name;
    }
    return *typeName_;
}

void Component::ResumeHearing(std::uint8_t bits) {
    // Returns only if every requested bit is already set. With hears_ 0101, asking for 0100
    // changes nothing, while asking for 0110 gives 0111 and moves the epoch.
    if ((hears_ & bits) == bits) return;
    hears_ = static_cast<std::uint8_t>(hears_ | bits);
    ++GameObject::componentEpoch_;  // what is cached about who listens is stale
}

Coroutine Component::StartCoroutine(Routine r) {
    return Engine::Get().StartRoutine(this, std::move(r));
}
void Component::StopCoroutine(Coroutine c) {
    Engine::Get().StopRoutine(c);
}
void Component::StopAllCoroutines() {
    Engine::Get().StopRoutinesOf(this);
}
bool Component::IsCoroutineRunning(Coroutine c) const {
    return Engine::Get().IsRoutineRunning(c);
}
std::uint64_t Component::Invoke(std::function<void()> fn, float delay, bool realtime) {
    // Passing this as the owner is what ties the call to the component, so that CancelAllInvokes
    // can drop it.
    return Engine::Get().Invoke(std::move(fn), delay, realtime, this);
}
void Component::CancelInvoke(std::uint64_t id) {
    Engine::Get().CancelInvoke(id);
}
void Component::CancelAllInvokes() {
    Engine::Get().CancelInvokesOf(this);
}

// ---------------- GameObject ----------------

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Make(name, parent, 1);
}

GameObject* GameObject::Make(const std::string& name, Transform* parent, std::size_t components) {
    Engine& e = Engine::Get();
    // Every member of an object and of a Transform has its own initialiser: they are made
    // without zeroing their storage first.
    auto owned = std::unique_ptr<GameObject>(new GameObject);
    GameObject* go = owned.get();
    go->name_ = name;
    // Only a capacity hint. Create passes 1, which covers the Transform.
    go->components_.reserve(components);
    std::unique_ptr<Transform> t(new Transform);
    Transform* transform = t.get();
    // transform_ is still null here, which makes attach return before it tries to activate
    // anything. Setting transform_ first would lose that early exit.
    go->attach(std::move(t));
    go->transform_ = transform;
    TreeChanged();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        // Ownership moves into the parent's list, but the object itself stays put, so go remains
        // valid. Linking and setting the scene come before refreshActive, so activation sees an
        // object already in its place.
        p->children_.push_back(std::move(owned));
        go->live_ = p->live_;
        if (go->live_) go->refreshActive(p->activeInHierarchy_);
    } else {
        Scene* s = e.activeScene();
        if (!s) s = e.CreateScene("Untitled", -1);
        go->scene_ = s;
        s->roots_.push_back(std::move(owned));
        // Roots made while the engine is building stay not live, and children copy live_ from
        // their parent, so the whole subtree waits.
        go->live_ = !e.building();
        if (go->live_) go->refreshActive(true);
    }
    return go;
}

// Popping from the back makes the order explicit. The Transform is attached first by Make, so the
// other components are destroyed while it still exists.
GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    TreeChanged();
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

Scene* GameObject::scene() const {
    return scene_;
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    ++componentEpoch_;
    ++treeEpoch_;
    if (!transform_) return;  // the Transform itself, during Create
    // A component added to a running object is activated at once; otherwise it waits for
    // refreshActive.
    if (live_ && activeInHierarchy_) {
        Engine& e = Engine::Get();
        e.activateComponent(raw);
    }
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    const ComponentTypeInfo* info = ComponentRegistry::Get().Find(typeName);
    if (!info) {
        Log::Errorf("GameObject: unknown component type \"{}\" on {}", typeName, path());
        return nullptr;
    }
    return info->add(this);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // The wish is kept in activeSelf_ even when nothing happens now. Under an inactive parent,
    // SetActive(true) leaves activeInHierarchy_ false, and the object comes on later together with
    // the parent.
    if (!live_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    refreshActive(parentActive);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !isDestroyed();
    Engine* e = Engine::TryGet();
    // An unchanged state ends the walk, since the children depend on this object only through that
    // state. If A is switched off and its child B was already off by itself, nothing below B is
    // visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    ++treeEpoch_;
    if (now) {
        // Indexing with a fresh size() on each pass tolerates the vector growing during
        // activation, where iterators would be invalidated. activeInHierarchy_ is read again for
        // each component, so if activation switches this object off, the remaining ones are not
        // started.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (e && activeInHierarchy_ && !c->isDestroyPending()) e->activateComponent(c);
        }
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (e) e->deactivateComponent(components_[i].get());
        }
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(false);
    }
}

// Depth first, with a parent tested before its children. An inactive match is passed over and the
// search goes on.
static GameObject* findInTree(GameObject* g, const std::string& name) {
    if (g->name() == name && g->activeInHierarchy()) return g;
    for (auto& ch : g->children())
        if (auto* f = findInTree(ch.get(), name)) return f;
    return nullptr;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    Engine::Get().forEachRoot([&](GameObject* r) {
        // The lambda cannot stop forEachRoot, so once there is a result the remaining roots are
        // skipped here.
        if (found) return;
        if (slash == std::string::npos) {
            found = findInTree(r, nameOrPath);
        } else {
            // For "A/B/C" the root must be named "A" and "B/C" is left to Transform::Find. For
            // "A/" the rest is empty, and Find then returns the root itself.
            std::string first = nameOrPath.substr(0, slash);
            if (r->name() != first) return;
            Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
    });
    return found;
}

static void collectTag(GameObject* g, const std::string& tag, std::vector<GameObject*>& out) {
    // Cuts off the whole branch, so objects under an inactive parent are never collected.
    if (!g->activeInHierarchy()) return;
    if (g->tag() == tag) out.push_back(g);
    for (auto& ch : g->children()) collectTag(ch.get(), tag, out);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    // Gathers every match before taking the first, so it costs as much as the full search.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Engine::Get().forEachRoot([&](GameObject* r) { collectTag(r, tag, out); });
    return out;
}

// ---------------- Transform ----------------

namespace {
// cos and sin of an angle in radians; most objects stand unrotated, and at a zero angle the
// values are exact (sin keeps the zero's sign), so the maps below need no call for them.
inline void CosSin(float r, float& c, float& s) {
    if (r == 0) {
        c = 1;
        s = r;
    } else {
        c = std::cos(r);
        s = std::sin(r);
    }
}
}  // namespace

// Marks this transform only. The children's versions stay as they are, although their world poses
// move with it.
void Transform::touched() {
    ++poseVersion_;
    hasChanged = true;
}

void Transform::set_localPosition(Vector3 p) {
    // World poses are computed through the chain of parents, so one NaN or infinity here would
    // spread to every descendant. A refused value leaves the old position and the version
    // untouched.
    if (!IsFinite(p)) {
        Log::Errorf("Transform: refused a non-finite position on {}",
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    localPos_ = p;
    touched();
}
void Transform::set_localAngle(float deg) {
    if (!std::isfinite(deg)) {
        Log::Errorf("Transform: refused a non-finite rotation on {}",
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    localAngle_ = deg;
    touched();
}
void Transform::set_localScale(Vector3 s) {
    if (!IsFinite(s)) return;
    localScale_ = s;
    touched();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
    return p ? p->transform() : nullptr;
}

// Each level scales first and then rotates, from this transform up to the root; positions play no
// part. With scale (2, 1, 1) and angle 90, (1, 0, 0) becomes (2, 0, 0) and then (0, 2, 0).
Vector3 Transform::TransformVector(Vector3 v) const {
    // Local vector (with this transform's scale and rotation) into world space.
    const Transform* t = this;
    while (t) {
        float c, s;
        CosSin(t->localAngle_ * Mathf::Deg2Rad, c, s);
        Vector3 sc{v.x * t->localScale_.x, v.y * t->localScale_.y, v.z * t->localScale_.z};
        v = {sc.x * c - sc.y * s, sc.x * s + sc.y * c, sc.z};
        t = t->parent();
    }
    return v;
}

// Same steps as TransformVector, with each level's position added last. The example there with
// localPos_ (5, 0, 0) ends at (5, 2, 0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    const Transform* t = this;
    while (t) {
        float c, s;
        CosSin(t->localAngle_ * Mathf::Deg2Rad, c, s);
        Vector3 sc{p.x * t->localScale_.x, p.y * t->localScale_.y, p.z * t->localScale_.z};
        p = {sc.x * c - sc.y * s + t->localPos_.x, sc.x * s + sc.y * c + t->localPos_.y,
             sc.z + t->localPos_.z};
        t = t->parent();
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    Transform* par = parent();
    // The recursion undoes the root's level first and this one last, the reverse of the order in
    // TransformPoint.
    Vector3 p = par ? par->InverseTransformPoint(w) : w;
    float c, s;
    InverseTurn(localAngle_, c, s);
    return InverseLevel(p, localPos_, c, s, localScale_);
}

void Transform::InverseTurn(float deg, float& c, float& s) {
    CosSin(-deg * Mathf::Deg2Rad, c, s);
}

// Uses only the summed angle, so scale is ignored and the length of d is kept.
Vector3 Transform::TransformDirection(Vector3 d) const {
    float r = angle() * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    float r = -angle() * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}

Vector3 Transform::position() const {
    Transform* p = parent();
    // The parent does the mapping because a transform's own rotation and scale do not affect where
    // it stands.
    return p ? p->TransformPoint(localPos_) : localPos_;
}
void Transform::set_position(Vector3 w) {
    Transform* p = parent();
    set_localPosition(p ? p->InverseTransformPoint(w) : w);
}
// A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
float Transform::angle() const {
    float a = localAngle_;
    for (Transform* p = parent(); p; p = p->parent()) a += p->localAngle_;
    return a;
}
void Transform::set_angle(float deg) {
    Transform* p = parent();
    set_localAngle(p ? deg - p->angle() : deg);
}
// Multiplies the scales axis by axis and takes no account of rotations between the levels.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}
void Transform::SetPositionAndRotation(Vector3 p, float deg) {
    set_angle(deg);
    set_position(p);
}
Vector3 Transform::right() const {
    return TransformDirection({1, 0, 0});
}
Vector3 Transform::up() const {
    return TransformDirection({0, 1, 0});
}

void Transform::Translate(Vector3 d, bool world) {
    if (world)
        set_position(position() + d);
    else
        set_position(position() + TransformDirection(d));
}

int Transform::childCount() const {
    return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int i) const {
    const auto& ch = gameObject()->children();
    if (i < 0 || i >= static_cast<int>(ch.size())) {
        Log::Errorf("Transform: child index {} out of range on {}", i, gameObject()->path());
        return nullptr;
    }
    return ch[i]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& ch : gameObject()->children()) {
        if (ch->name() != head) continue;
        if (slash == std::string::npos) return ch->transform();
        // A failed branch does not end the search. For "B/C" with two children named "B", the
        // second is tried when the first has no "C". Inactive objects are found as well.
        if (Transform* t = ch->transform()->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() const {
    Transform* t = const_cast<Transform*>(this);
    while (t->parent()) t = t->parent();
    return t;
}

// A transform counts as its own child. SetParent relies on this to refuse parenting an object to
// itself as well as to its descendants.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == p) return true;
    return false;
}

// Gives write access to the vector that owns g: the parent's children, or the scene's roots when
// there is no parent.
static std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject* g) {
    if (g->parentObject())
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->parentObject()->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->scene()->roots());
}

int Transform::GetSiblingIndex() const {
    auto& sib = siblingsOf(gameObject());
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int idx) {
    auto& sib = siblingsOf(gameObject());
    int cur = GetSiblingIndex();
    // The last valid index is size - 1, which after the erase below equals the shortened size, so
    // inserting there appends.
    idx = std::clamp(idx, 0, static_cast<int>(sib.size()) - 1);
    if (cur == idx) return;
    GameObject::TreeChanged();
    auto owned = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    // idx is the final position, with no correction for the removed slot. Moving A from 0 to 2 in
    // [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D].
    sib.insert(sib.begin() + idx, std::move(owned));
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblingsOf(gameObject()).size()) - 1);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetParent(Transform* np, bool worldPositionStays) {
    GameObject* g = gameObject();
    Transform* cur = parent();
    if (np == cur) return;
    if (np && np->IsChildOf(this)) {
        Log::Errorf("Transform: cannot parent {} under its own child", g->path());
        return;
    }
    // The world pose is read through the old parents, so it has to be taken before the links
    // change.
    Vector3 wp = position();
    float wa = angle();
    Vector3 ws = lossyScale();
    // Must also come before parent_ changes, because siblingsOf picks the owning list from the
    // current parent.
    auto& from = siblingsOf(g);
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == g) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    }
    if (!owned) return;
    GameObject::TreeChanged();
    if (np) {
        GameObject* pg = np->gameObject();
        g->parent_ = pg;
        // Every object stores its own scene pointer, so the whole moved subtree is updated.
        std::function<void(GameObject*)> setScene = [&](GameObject* x) {
            x->scene_ = pg->scene_;
            for (auto& c : x->children_) setScene(c.get());
        };
        setScene(g);
        pg->children_.push_back(std::move(owned));
    } else {
        Scene* s = g->scene_ ? g->scene_ : Engine::Get().activeScene();
        g->parent_ = nullptr;
        s->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        // Run after relinking, these setters convert the saved world values into the new parent's
        // space. A world angle of 90 under a parent at 30 is stored as 60.
        set_angle(wa);
        set_position(wp);
        Vector3 ps = np ? np->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives a local 3. On an axis where the parent's
        // scale is 0, the world value is stored undivided.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        set_localScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    } else {
        touched();
    }
    // The new parent may differ in active state: moving from an active parent to an inactive one
    // deactivates the subtree here.
    if (g->live_) g->refreshActive(np ? np->gameObject()->activeInHierarchy() : true);
}

// Each call removes child 0 from the list, so the next child moves into its place and the loop
// ends with the list empty.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace engine
