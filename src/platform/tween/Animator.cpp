/*
 * Plays named states by writing curve values to properties of the object and its children. Bind
 * turns paths and property names into getters and setters, and notes the value each target has at
 * that moment. Play chooses a state and a time, Tick advances the time, and both end in ApplyPose,
 * which writes the curves of the current state. Enabling registers the animator with the Tweens
 * module and disabling takes it out.
 */
#include "platform/tween/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"

namespace engine {

namespace {

// A null owner means the property was not found; Bind tests it before touching get or set.
struct Accessor {
    std::function<float()> get;
    std::function<void(float)> set;
    const Object* owner = nullptr;
};

Accessor TransformAxis(Transform* t, bool scale, int axis) {
    Accessor a;
    a.owner = t;
    // Returns a reference into the vector, so the same helper serves for reading and for writing.
    auto comp = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    if (scale) {
        a.get = [t, comp] {
            Vector3 v = t->localScale();
            return comp(v);
        };
        // Reads the whole vector afresh and changes one part, so curves on other axes of the same
        // transform keep their effect.
        a.set = [t, comp](float x) {
            Vector3 v = t->localScale();
            comp(v) = x;
            t->set_localScale(v);
        };
    } else {
        a.get = [t, comp] {
            Vector3 v = t->localPosition();
            return comp(v);
        };
        a.set = [t, comp](float x) {
            Vector3 v = t->localPosition();
            comp(v) = x;
            t->set_localPosition(v);
        };
    }
    return a;
}

Accessor ColorPart(GameObject* go, int part) {
    Accessor a;
    ColorChannel ch = FindColorChannel(go);
    // An object without a colour gives an empty accessor, which Bind reports as an unknown
    // property.
    if (!ch) return a;
    auto comp = [part](Color& c) -> float& {
        return part == 0 ? c.r : (part == 1 ? c.g : (part == 2 ? c.b : c.a));
    };
    a.owner = ch.owner;
    a.get = [get = ch.get, comp] {
        Color c = get();
        return comp(c);
    };
    // Works on the present colour, so separate curves for red and alpha do not undo each other.
    a.set = [get = ch.get, set = ch.set, comp](float x) {
        Color c = get();
        comp(c) = x;
        set(c);
    };
    return a;
}

Accessor Resolve(GameObject* go, const std::string& prop) {
    Transform* t = go->transform();
    if (prop == "localPosition.x") return TransformAxis(t, false, 0);
    if (prop == "localPosition.y") return TransformAxis(t, false, 1);
    if (prop == "localPosition.z") return TransformAxis(t, false, 2);
    if (prop == "localScale.x") return TransformAxis(t, true, 0);
    if (prop == "localScale.y") return TransformAxis(t, true, 1);
    if (prop == "localScale.z") return TransformAxis(t, true, 2);
    if (prop == "localAngle" || prop == "localEulerAngles.z") {
        return {[t] { return t->localAngle(); }, [t](float a) { t->set_localAngle(a); }, t};
    }
    if (prop == "color.r") return ColorPart(go, 0);
    if (prop == "color.g") return ColorPart(go, 1);
    if (prop == "color.b") return ColorPart(go, 2);
    if (prop == "color.a" || prop == "alpha") return ColorPart(go, 3);
    if (prop == "canvasAlpha") {
        AlphaChannel ch = FindGroupAlpha(go);
        if (ch) return {ch.get, ch.set, ch.owner};
        return {};
    }
    if (prop == "anchoredPosition.x" || prop == "anchoredPosition.y") {
        Vector2Channel ch = FindAnchoredPosition(go);
        if (!ch) return {};
        // The full name has matched already, so its last letter is enough to tell the axis.
        const bool x = prop.back() == 'x';
        return {[get = ch.get, x] { return x ? get().x : get().y; },
                [get = ch.get, set = ch.set, x](float v) {
                    Vector2 p = get();
                    (x ? p.x : p.y) = v;
                    set(p);
                },
                ch.owner};
    }
    // A curve is continuous but this state is not: values above 0.5 switch the object on, the rest
    // switch it off.
    if (prop == "active") {
        return {[go] { return go->activeSelf() ? 1.0f : 0.0f; }, [go](float v) { go->SetActive(v > 0.5f); },
                go};
    }
    return {};
}

}  // namespace

int Animator::FindState(const std::string& name) const {
    // With duplicate names the first state wins.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentState() const {
    // Gives the returned reference something lasting to point at when there is no current state.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<std::size_t>(current_)].name
               : none;
}

float Animator::StateLength(int s) const {
    if (s < 0 || s >= static_cast<int>(states.size())) return 0;
    const AnimatorState& st = states[static_cast<std::size_t>(s)];
    // A set length wins; otherwise the state lasts until its latest curve ends, so curves ending
    // at 0.5 and 1.2 give 1.2. Without curves it is 0.
    if (st.length > 0) return st.length;
    float len = 0;
    for (const auto& c : st.curves) len = std::max(len, c.curve.endTime());
    return len;
}

float Animator::currentLength() const {
    return StateLength(current_);
}

float Animator::normalizedTime() const {
    const float len = currentLength();
    return len > 0 ? time_ / len : 0.0f;
}

// Covers the number of states and of curves in each: two states with 3 and 1 curves give (2 * 31 +
// 3) * 31 + 1 = 2016. Changing a path or property in place leaves it the same, so that needs
// Rebind.
std::size_t Animator::Signature() const {
    std::size_t n = states.size();
    for (const auto& s : states) n = n * 31 + s.curves.size();
    return n;
}

void Animator::Bind() {
    // Cheap when the signature is unchanged, which lets Tick call it each time. Curves that failed
    // to resolve are not tried again until the next real binding.
    if (!gameObject() || (bound_ && boundSignature_ == Signature())) return;
    bound_ = true;
    boundSignature_ = Signature();
    bindings_.clear();
    for (std::size_t s = 0; s < states.size(); ++s) {
        const AnimatorState& st = states[s];
        for (std::size_t c = 0; c < st.curves.size(); ++c) {
            const AnimatorCurve& ac = st.curves[c];
            Transform* node = ac.path.empty() ? transform() : transform()->Find(ac.path);
            if (!node) {
                Log::Warningf("Animator: {}: state \"{}\": no child \"{}\"", gameObject()->path(), st.name,
                              ac.path);
                continue;
            }
            Accessor a = Resolve(node->gameObject(), ac.property);
            if (!a.owner) {
                Log::Warningf("Animator: {}: state \"{}\": \"{}\" has no property \"{}\"",
                              gameObject()->path(), st.name, ac.path, ac.property);
                continue;
            }
            Binding b;
            b.get = std::move(a.get);
            b.set = std::move(a.set);
            // Lets ApplyPose and Rebind see that the target is destroyed before they call its
            // setter.
            b.life = a.owner->life();
            // The value at binding time, which Rebind puts back.
            b.rest = b.get();
            // Indices, not pointers, because the vectors of states and curves may be reallocated.
            b.state = static_cast<int>(s);
            b.curve = static_cast<int>(c);
            bindings_.push_back(std::move(b));
        }
    }
}

void Animator::ApplyPose() {
    for (const Binding& b : bindings_) {
        if (b.state != current_ || b.life->destroyed) continue;
        const auto& st = states[static_cast<std::size_t>(b.state)];
        // The index was taken at binding time, so it is checked against the present number of
        // curves.
        if (b.curve >= static_cast<int>(st.curves.size())) continue;
        b.set(st.curves[static_cast<std::size_t>(b.curve)].curve.Evaluate(time_));
    }
}

void Animator::Play(const std::string& state, int, float normalizedTime) {
    const int s = FindState(state);
    // An unknown name leaves the current playback as it was.
    if (s < 0) {
        Log::Warningf("Animator: {} has no state \"{}\"", gameObject() ? gameObject()->path() : "?", state);
        return;
    }
    Bind();
    current_ = s;
    const float len = StateLength(s);
    // The start is a fraction of the state: 0.25 of a state lasting 2 begins at 0.5.
    time_ = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) * len : 0.0f;
    playing_ = true;
    // Shows the new state at once, without waiting for the next Tick.
    ApplyPose();
}

void Animator::Play() {
    Bind();
    // With a current state, playback goes on from where its time stands. Otherwise the default
    // state starts at 0, or the first one if no default is named.
    if (current_ < 0) {
        const int s = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
        if (s < 0) return;
        current_ = s;
        time_ = 0;
    }
    playing_ = true;
    ApplyPose();
}

void Animator::Pause() {
    playing_ = false;
}

void Animator::StopPlayback() {
    playing_ = false;
}

void Animator::Rebind() {
    // Has to happen before Bind, which records the present values as the new rest values; the
    // other way round the animated pose would become the rest pose.
    for (const Binding& b : bindings_)
        if (!b.life->destroyed) b.set(b.rest);
    bound_ = false;
    Bind();
    current_ = -1;
    time_ = 0;
    playing_ = false;
    if (isActiveAndEnabled() && playOnEnable) Play();
}

void Animator::Tick(float dt, float unscaledDt) {
    if (!playing_ || current_ < 0) return;
    if (current_ >= static_cast<int>(states.size())) {  // the states were changed under it
        playing_ = false;
        current_ = -1;
        return;
    }
    Bind();
    // The two speeds multiply: a dt of 0.1 at 2 and 0.5 moves by 0.1. A negative product plays
    // backwards.
    const float step =
        (realtime ? unscaledDt : dt) * speed * states[static_cast<std::size_t>(current_)].speed;
    // Adding NaN or infinity would spoil time_ for the ticks that follow.
    if (!std::isfinite(step)) return;
    const float len = StateLength(current_);
    time_ += step;
    if (len > 0) {
        if (states[static_cast<std::size_t>(current_)].loop) {
            // fmod keeps the sign, hence the correction: for a length of 2, a time of 2.3 becomes
            // 0.3 and -0.3 becomes 1.7.
            time_ = std::fmod(time_, len);
            if (time_ < 0) time_ += len;
        } else if (time_ >= len) {
            // Playback ends here, but the pose is still applied below, so the end value is reached
            // exactly.
            time_ = len;
            playing_ = false;
        } else if (time_ < 0) {
            time_ = 0;
            playing_ = false;
        }
    } else {
        // A state without length stays at time 0 and keeps writing its values while it plays.
        time_ = 0;
    }
    ApplyPose();
}

void Animator::Reflect(FieldVisitor& v) {
    v.field("states", states)
        .field("defaultState", defaultState)
        .field("speed", speed)
        .field("realtime", realtime)
        .field("playOnEnable", playOnEnable);
}

void Animator::Awake() {
    Bind();
}

void Animator::OnEnable() {
    // The flag pairs one registration with one removal, however often the calls repeat.
    if (!registered_) {
        Tweens::Get().AddAnimator(this);
        registered_ = true;
    }
    if (playOnEnable && !playing_) {
        // Clearing the state makes Play begin with the default state instead of resuming the old
        // one.
        current_ = -1;
        Play();
    }
}

void Animator::OnDisable() {
    playing_ = false;
    if (registered_) {
        // Engine and module are both looked up with a null test, so disabling also works when
        // either is absent.
        if (Engine* e = Engine::TryGet())
            if (auto* m = e->FindModule<Tweens>()) m->RemoveAnimator(this);
        registered_ = false;
    }
}

void Animator::OnDestroy() {
    // After an earlier OnDisable the registration flag is already clear, and nothing is removed
    // twice.
    OnDisable();
}

REGISTER_COMPONENT(Animator) {
    // A string argument names the state to play; with another kind of argument the version without
    // a name runs. False reports an object that is not an Animator.
    t.method("Play", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* an = dynamic_cast<Animator*>(o);
                 if (!an) return false;
                 if (auto* s = std::get_if<std::string>(&a))
                     an->Play(*s);
                 else
                     an->Play();
                 return true;
             }));
    t.method("Pause", &Animator::Pause)
        .method("StopPlayback", &Animator::StopPlayback)
        .method("Rebind", &Animator::Rebind);
}

}  // namespace engine
