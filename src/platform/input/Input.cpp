/*
 * Turns queued input events into one fixed state per frame and answers queries from it. The feed
 * functions each build an InputEvent and queue it on the current InputSystem. Once a frame,
 * OnInput adds the script steps that are due, clears the previous frame's edges, applies the queue
 * to the raw state and then derives what readers see. raw_ and rawTouches_ hold what was fed,
 * while mouse_ and touches_ are rebuilt from them each frame, so a change made only to the derived
 * pair is lost. The static query functions look up the running system and return defaults when
 * there is none.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <set>

#include "platform/Log.h"
#include "platform/input/InputScript.h"

namespace engine {

// Progress of one playing script. It holds its own list of steps, so the InputScript passed to
// Play need not outlive the call.
struct InputSystem::Playback {
    std::vector<InputScript::Step> steps;
    // Index of the first step not yet queued; the script is finished when it reaches steps.size().
    std::size_t next = 0;
    std::int64_t base = -1;  // engine frame of script frame 0, set at the first input phase
};

InputSystem::InputSystem(Engine& e) : engine_(e) {}
// Defined here, where Playback is a complete type: destroying the unique_ptrs in scripts_ needs
// its full definition, and the header only declares it.
InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->GetModule<InputSystem>() : nullptr;
}

// Leaves base at -1, so script frame 0 is the first input phase after this call, not the frame of
// the call itself. Several scripts may play at once; within a frame their steps are queued in the
// order the scripts were started.
void InputSystem::Play(const InputScript& script) {
    auto p = std::make_unique<Playback>();
    p->steps = script.steps();
    scripts_.push_back(std::move(p));
}

// Turns false in the same input phase that queues a script's last step, since OnInput drops
// finished scripts before it applies the events.
bool InputSystem::scriptsRunning() const {
    return !scripts_.empty();
}

// The order of the calls matters: edges are cleared before events set new ones, touches are built
// from the applied events, and the axes read the keys last. Script steps are appended to pending_,
// so they apply after events that were queued since the last frame.
void InputSystem::OnInput() {
    const std::int64_t frame = engine_.frameCount();
    for (auto& p : scripts_) {
        if (p->base < 0) p->base = frame;
        // Frames since the script began: with base 100, a step for frame 5 is queued at engine
        // frame 105. The loop below stops at the first step that is not due, so a step listed
        // after a later one waits for it.
        const std::int64_t rel = frame - p->base;
        while (p->next < p->steps.size() && p->steps[p->next].frame <= rel)
            pending_.push_back(p->steps[p->next++].event);
    }
    std::erase_if(scripts_, [](const auto& p) { return p->next >= p->steps.size(); });

    beginFrame();
    // Taken before any event is applied, so raw_.delta is the net movement of the frame however
    // many moves were queued.
    Vector2 before = raw_.position;
    std::vector<InputEvent> events;
    // Empties pending_ before applying, so anything queued from here on belongs to the next frame.
    events.swap(pending_);
    for (const InputEvent& e : events) apply(e);
    raw_.delta = raw_.position - before;
    buildTouches();
    mouseSeen_ = mouseSeen_ || rawMouseEvent_ || !rawTouches_.empty();
    updateAxes(engine_.unscaledDeltaTime());
}

// Clears what lasts a single frame (edges, wheel, text) and keeps what is held. Must run before
// apply, which sets these values again.
void InputSystem::beginFrame() {
    keyDown_.reset();
    keyUp_.reset();
    wheel_ = 0;
    text_.clear();
    rawMouseEvent_ = false;
    for (int b = 0; b < 3; ++b) raw_.down[b] = raw_.up[b] = false;
    // Ended touches have been reported for one frame and go now. This has to come before the loop
    // below, which marks more touches as ended; those must survive this frame to be reported.
    std::erase_if(rawTouches_, [](const RawTouch& t) { return t.ended; });
    for (RawTouch& t : rawTouches_) {
        t.began = false;
        // The baseline for this frame's delta, saved before new events move the touch.
        t.lastFrame = t.position;
        if (t.endPending) {
            t.endPending = false;
            t.ended = true;
        }
    }
}

// Returns the entry for a finger, or null. The pointer goes into rawTouches_, so adding or erasing
// touches invalidates it.
InputSystem::RawTouch* InputSystem::findTouch(int id) {
    for (RawTouch& t : rawTouches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Folds one event into the raw state. Non-finite positions, wheel amounts and accelerations are
// ignored, because one NaN would otherwise stay in the state and spread into later deltas.
void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::MouseMove:
            if (IsFinite(e.position)) raw_.position = e.position;
            rawMouseEvent_ = true;
            break;
        case K::MouseButton: {
            if (e.button < 0 || e.button > 2) break;
            const int b = e.button;
            // Only a real change of state makes an edge, so a repeated press does nothing. A press
            // and release within one frame leave both down and up set with held false, so a quick
            // click is still seen.
            if (e.down && !raw_.held[b]) {
                raw_.held[b] = true;
                raw_.down[b] = true;
            } else if (!e.down && raw_.held[b]) {
                raw_.held[b] = false;
                raw_.up[b] = true;
            }
            rawMouseEvent_ = true;
            break;
        }
        case K::Wheel:
            if (std::isfinite(e.amount)) wheel_ += e.amount;
            break;
        case K::Key: {
            auto i = static_cast<std::size_t>(e.key);
            // bitset::set throws on an index past its size, so out-of-range codes stop here; a
            // negative code becomes a huge index and is rejected too.
            if (e.key == KeyCode::None || i >= keyHeld_.size()) break;
            if (e.down && !keyHeld_.test(i)) {
                keyHeld_.set(i);
                keyDown_.set(i);
                // Text events carry the typed characters; these two keys add their control
                // characters here, once per press and in order with the text around them.
                if (e.key == KeyCode::Backspace) text_ += '\b';
                if (e.key == KeyCode::Return) text_ += '\n';
            } else if (!e.down && keyHeld_.test(i)) {
                keyHeld_.reset(i);
                keyUp_.set(i);
            }
            break;
        }
        case K::Touch: {
            if (!IsFinite(e.position)) break;
            RawTouch* t = findTouch(e.button);
            const bool lifting = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
            if (lifting) {
                // A lift for an unknown finger, or a second lift of the same one, changes nothing.
                if (!t || t->ended || t->endPending) break;
                t->position = e.position;
                t->canceled = e.phase == TouchPhase::Canceled;
                // A finger that went down and up within one frame is seen down for one frame.
                if (t->began)
                    t->endPending = true;
                else
                    t->ended = true;
                break;
            }
            // The finger is down again before its lifted entry was removed. The old entry goes
            // first, so that each finger id appears at most once in rawTouches_, which findTouch
            // relies on; the pointer is reset because the erase invalidates it.
            if (t && (t->ended || t->endPending)) {
                std::erase_if(rawTouches_, [&](const RawTouch& r) { return r.fingerId == e.button; });
                t = nullptr;
            }
            // An unknown finger starts a touch whatever phase was fed, so a Moved without a Began
            // still begins one. New touches go to the back, which keeps them in the order the
            // fingers went down.
            if (!t) {
                RawTouch n;
                n.fingerId = e.button;
                n.position = n.start = n.lastFrame = e.position;
                n.began = true;
                rawTouches_.push_back(n);
            } else {
                t->position = e.position;
            }
            break;
        }
        case K::Text:
            text_ += e.text;
            break;
        case K::Gyro:
            gyro = e.gyro;
            break;
        case K::Acceleration:
            if (IsFinite(e.vector)) acceleration = e.vector;
            break;
        // Goes through the same edges as ordinary releases, so readers see keys and buttons go up
        // this frame. Touches end as Canceled, one frame later if they only began in this one.
        case K::ReleaseAll:
            for (std::size_t i = 0; i < keyHeld_.size(); ++i)
                if (keyHeld_.test(i)) {
                    keyHeld_.reset(i);
                    keyUp_.set(i);
                }
            for (int b = 0; b < 3; ++b)
                if (raw_.held[b]) {
                    raw_.held[b] = false;
                    raw_.up[b] = true;
                }
            for (RawTouch& t : rawTouches_) {
                if (t.ended || t.endPending) continue;
                t.canceled = true;
                if (t.began)
                    t.endPending = true;
                else
                    t.ended = true;
            }
            break;
    }
}

// Derives touches_ and mouse_ from the raw state. Fed touches come first; the mouse stands in for
// touch 0 only when there are none and the touch path is on.
void InputSystem::buildTouches() {
    const float dt = engine_.unscaledDeltaTime();
    touches_.clear();
    for (const RawTouch& r : rawTouches_) {
        engine::Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        t.rawPosition = r.start;
        t.deltaPosition = r.began ? Vector2{} : r.position - r.lastFrame;
        t.deltaTime = dt;
        // A touch never has began and ended set together, since a lift in its first frame sets
        // endPending instead. Such a tap reads Began now and Ended, or Canceled, in the next
        // frame.
        if (r.ended)
            t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (r.began)
            t.phase = TouchPhase::Began;
        else
            t.phase = t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        touches_.push_back(t);
    }

    // Touch path without real touches: the left mouse button is touch 0.
    if (!rawTouches_.empty()) {
        // Drops the touch made from the mouse, so a button still held when the fingers are gone
        // does not resume it; a new press is needed.
        synthActive_ = synthEndPending_ = false;
    } else if (!editorPath) {
        const Vector2 p = raw_.position;
        // Adds touch 0 at the current mouse position. A press at (100, 100), a move to (130, 100)
        // and a release there on three successive frames give Began with delta 0, Moved with delta
        // (30, 0) and Ended with delta 0.
        auto emit = [&](TouchPhase phase, Vector2 delta) {
            engine::Touch t;
            t.fingerId = 0;
            t.position = p;
            t.rawPosition = synthStart_;
            t.deltaPosition = delta;
            t.deltaTime = dt;
            t.phase = phase;
            touches_.push_back(t);
        };
        // The button went down and up within the previous frame, which reported Began; the
        // matching Ended is due now.
        if (synthEndPending_) {
            synthEndPending_ = synthActive_ = false;
            emit(TouchPhase::Ended, p - synthLast_);
        } else if (raw_.down[0]) {
            synthStart_ = synthLast_ = p;
            synthActive_ = true;
            emit(TouchPhase::Began, {});
            if (raw_.up[0]) synthEndPending_ = true;
        } else if (synthActive_ && !raw_.held[0]) {
            synthActive_ = false;
            emit(TouchPhase::Ended, p - synthLast_);
        } else if (synthActive_) {
            Vector2 d = p - synthLast_;
            synthLast_ = p;
            emit(d.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary, d);
        }
    } else {
        synthActive_ = synthEndPending_ = false;
    }

    // Fed touches drive the mouse while no mouse button is held, as on a phone.
    mouse_ = raw_;
    // Only the left button counts here: holding the right or middle one does not stop touches from
    // driving the mouse.
    bool rawButtons = raw_.held[0] || raw_.down[0] || raw_.up[0];
    // Cleared before the touch test below, so a touch that still drives the mouse takes it back in
    // the same frame.
    if (rawMouseEvent_) mouseFromTouch_ = false;
    if (simulateMouseWithTouches && !rawTouches_.empty() && !rawButtons) {
        // The oldest touch still listed. When it is removed, the next one becomes the front and
        // takes over the mouse.
        const RawTouch& t0 = rawTouches_.front();
        mouse_.position = t0.position;
        mouse_.delta = t0.began ? Vector2{} : t0.position - t0.lastFrame;
        mouse_.held[0] = !t0.ended;
        mouse_.down[0] = t0.began;
        mouse_.up[0] = t0.ended;
        mouseFromTouch_ = true;
        touchMouse_ = t0.position;
    } else if (mouseFromTouch_) {
        mouse_.position = touchMouse_;
        mouse_.delta = {};
    }
}

// Moves the smoothed axes one frame toward the held keys. Two keys for the same direction count
// once, and opposite keys cancel to a target of 0, which lets the axis fall back.
void InputSystem::updateAxes(float dt) {
    auto k = [&](KeyCode a) { return key(a) ? 1.0f : 0.0f; };
    const float h = std::clamp(
        std::max(k(KeyCode::D), k(KeyCode::RightArrow)) - std::max(k(KeyCode::A), k(KeyCode::LeftArrow)),
        -1.0f, 1.0f);
    const float v = std::clamp(
        std::max(k(KeyCode::W), k(KeyCode::UpArrow)) - std::max(k(KeyCode::S), k(KeyCode::DownArrow)), -1.0f,
        1.0f);
    constexpr float kSensitivity = 3, kGravity = 3;
    auto step = [&](float& value, float target) {
        if (target != 0) {
            // At 0.6 with target -1 and dt 0.1, the value drops to 0 and then moves to -0.3 in the
            // same frame.
            if (value != 0 && (value > 0) != (target > 0)) value = 0;  // snap on reversal
            value = Mathf::MoveTowards(value, target, kSensitivity * dt);
        } else {
            value = Mathf::MoveTowards(value, 0, kGravity * dt);
        }
    };
    step(horizontal_, h);
    step(vertical_, v);
}

// The raw flag matters only for the two keyboard axes; wheel and mouse axes read the same either
// way. Two notches read 0.2, and 30 pixels of mouse movement read 3.
float InputSystem::axis(std::string_view name, bool raw) const {
    auto k = [&](KeyCode a) { return key(a) ? 1.0f : 0.0f; };
    if (name == "Horizontal") {
        if (!raw) return horizontal_;
        return std::clamp(
            std::max(k(KeyCode::D), k(KeyCode::RightArrow)) - std::max(k(KeyCode::A), k(KeyCode::LeftArrow)),
            -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        if (!raw) return vertical_;
        return std::clamp(
            std::max(k(KeyCode::W), k(KeyCode::UpArrow)) - std::max(k(KeyCode::S), k(KeyCode::DownArrow)),
            -1.0f, 1.0f);
    }
    if (name == "Mouse ScrollWheel") return wheel_ * 0.1f;
    if (name == "Mouse X") return mouse_.delta.x * 0.1f;
    if (name == "Mouse Y") return mouse_.delta.y * 0.1f;
    // Shared by all calls for the life of the process; insert reports true only the first time a
    // name is added, so a bad name read every frame logs once.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) Log::Errorf("Input: unknown axis \"{}\" reads 0", name);
    return 0;
}

// ---------------- Input ----------------

namespace {
// Returned by reference when no engine runs, so they need static lifetime.
const std::vector<Touch> kNoTouches;
const std::string kNoText;
}  // namespace

bool Input::GetKey(KeyCode k) {
    auto* s = InputSystem::Current();
    return s && s->key(k);
}
bool Input::GetKeyDown(KeyCode k) {
    auto* s = InputSystem::Current();
    return s && s->keyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    auto* s = InputSystem::Current();
    return s && s->keyUp(k);
}
bool Input::anyKey() {
    auto* s = InputSystem::Current();
    return s && (s->anyKey() || s->button(0) || s->button(1) || s->button(2));
}
bool Input::anyKeyDown() {
    auto* s = InputSystem::Current();
    return s && (s->anyKeyDown() || s->buttonDown(0) || s->buttonDown(1) || s->buttonDown(2));
}
const std::string& Input::inputString() {
    auto* s = InputSystem::Current();
    return s ? s->text() : kNoText;
}
bool Input::GetMouseButton(int b) {
    auto* s = InputSystem::Current();
    return s && s->button(b);
}
bool Input::GetMouseButtonDown(int b) {
    auto* s = InputSystem::Current();
    return s && s->buttonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    auto* s = InputSystem::Current();
    return s && s->buttonUp(b);
}
Vector3 Input::mousePosition() {
    auto* s = InputSystem::Current();
    return s ? Vector3(s->mousePosition()) : Vector3{};
}
Vector2 Input::mouseScrollDelta() {
    auto* s = InputSystem::Current();
    return s ? Vector2{0, s->wheel()} : Vector2{};
}
float Input::GetAxis(std::string_view name) {
    auto* s = InputSystem::Current();
    return s ? s->axis(name, false) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    auto* s = InputSystem::Current();
    return s ? s->axis(name, true) : 0.0f;
}
int Input::touchCount() {
    return static_cast<int>(touches().size());
}
Touch Input::GetTouch(int i) {
    const auto& t = touches();
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(i)] : Touch{};
}
// The reference is to a list rebuilt in each input phase; copy what must last beyond the frame.
const std::vector<Touch>& Input::touches() {
    auto* s = InputSystem::Current();
    return s ? s->touches() : kNoTouches;
}
// Subtracting each delta gives the previous positions. Touches now at x 100 and 400 with deltas
// -20 and +30 were at 120 and 370, so the distance grew from 250 to 300 and the result is 50.
// Positive means the fingers moved apart.
float Input::pinchDelta() {
    const auto& t = touches();
    if (t.size() < 2) return 0;
    Vector2 p0 = t[0].position, p1 = t[1].position;
    Vector2 q0 = p0 - t[0].deltaPosition, q1 = p1 - t[1].deltaPosition;
    return (p0 - p1).magnitude() - (q0 - q1).magnitude();
}
Vector2 Input::pinchCenter() {
    const auto& t = touches();
    if (t.size() < 2) return {};
    return (t[0].position + t[1].position) * 0.5f;
}
// Touches beyond the first two are ignored.
Vector2 Input::panDelta() {
    const auto& t = touches();
    if (t.empty()) return {};
    if (t.size() == 1) return t[0].deltaPosition;
    return (t[0].deltaPosition + t[1].deltaPosition) * 0.5f;
}
// Returns the live state for writing. Without an engine, writes land in one shared fallback object
// and stay there for later calls.
Gyroscope& Input::gyro() {
    static Gyroscope none;
    auto* s = InputSystem::Current();
    return s ? s->gyro : none;
}
Vector3 Input::acceleration() {
    auto* s = InputSystem::Current();
    return s ? s->acceleration : Vector3{};
}
bool Input::isEditorPath() {
    auto* s = InputSystem::Current();
    return s ? s->editorPath : true;
}
// Takes effect at once instead of being queued, so touches already built this frame stay as they
// are until the next input phase. Does nothing without an engine.
void Input::SetEditorPath(bool editor) {
    if (auto* s = InputSystem::Current()) s->editorPath = editor;
}

// ---------------- InputFeed ----------------

namespace {
void Push(InputEvent e) {
    if (auto* s = InputSystem::Current()) s->Queue(std::move(e));
}
}  // namespace

void InputFeed::MouseMove(Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = p;
    Push(std::move(e));
}
void InputFeed::MouseButton(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    Push(std::move(e));
}
void InputFeed::Wheel(float notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.amount = notches;
    Push(std::move(e));
}
void InputFeed::Key(KeyCode k, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    e.down = down;
    Push(std::move(e));
}
void InputFeed::Touch(int fingerId, TouchPhase phase, Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.button = fingerId;
    e.phase = phase;
    e.position = p;
    Push(std::move(e));
}
void InputFeed::Text(const std::string& utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Push(std::move(e));
}
// Starts from the current reading so that gravity, attitude and the enabled flag are kept, because
// a Gyro event replaces the whole struct.
void InputFeed::SetGyro(Vector3 rate) {
    Gyroscope g = Input::gyro();
    g.rotationRate = g.rotationRateUnbiased = rate;
    SetGyro(g);
}
void InputFeed::SetGyro(const Gyroscope& g) {
    InputEvent e;
    e.kind = InputEvent::Kind::Gyro;
    e.gyro = g;
    Push(std::move(e));
}
void InputFeed::SetAcceleration(Vector3 a) {
    InputEvent e;
    e.kind = InputEvent::Kind::Acceleration;
    e.vector = a;
    Push(std::move(e));
}
void InputFeed::ReleaseAll() {
    InputEvent e;
    e.kind = InputEvent::Kind::ReleaseAll;
    Push(std::move(e));
}

}  // namespace engine
