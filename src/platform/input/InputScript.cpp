/*
 * Turns short calls or JSON events into a flat list of timed input events. Gestures such as clicks
 * and drags are built from the simpler builder calls, and each builder ends in add(), which
 * appends to steps_ and returns the script for chaining. Parse() walks a JSON array, and
 * ParseEvent() checks one entry and calls the same builders, so scripts from code and from files
 * expand alike. Steps are stored in the order they were added; steps() hands out a copy sorted by
 * frame, so calls may come in any frame order.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/SceneLoader.h"

namespace engine {

namespace {

InputEvent MouseMoveEvent(Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = p;
    return e;
}
InputEvent ButtonEvent(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    return e;
}
InputEvent KeyEvent(KeyCode k, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    e.down = down;
    return e;
}
InputEvent TouchEvent(int finger, TouchPhase phase, Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.button = finger;
    e.phase = phase;
    e.position = p;
    return e;
}

}  // namespace

// Negative frames are clamped here, step by step, after a gesture has worked out its own frames:
// Click(-5, p, 0, 2) gives -5 and -3, so press and release both land on frame 0.
InputScript& InputScript::add(int frame, InputEvent e) {
    steps_.push_back({std::max(frame, 0), std::move(e)});
    return *this;
}

InputScript& InputScript::Move(int frame, Vector2 p) {
    return add(frame, MouseMoveEvent(p));
}
// The button event carries no position, so a move to p is queued first on the same frame. The
// order of the two calls matters, since steps() keeps it within a frame.
InputScript& InputScript::MouseDown(int frame, Vector2 p, int button) {
    add(frame, MouseMoveEvent(p));
    return add(frame, ButtonEvent(button, true));
}
InputScript& InputScript::MouseUp(int frame, Vector2 p, int button) {
    add(frame, MouseMoveEvent(p));
    return add(frame, ButtonEvent(button, false));
}
// A hold of 0 or less puts press and release on the same frame, still in that order. One click
// makes four steps: move, down, move, up.
InputScript& InputScript::Click(int frame, Vector2 p, int button, int holdFrames) {
    MouseDown(frame, p, button);
    return MouseUp(frame + std::max(holdFrames, 0), p, button);
}
// Drag(10, {100, 800}, {100, 300}, 12) presses on frame 10, moves on 11 to 22 and releases on 23;
// at i = 6 the pointer is at (100, 550) on frame 16.
InputScript& InputScript::Drag(int frame, Vector2 from, Vector2 to, int frames, int button) {
    // At least one step, which also keeps the division by frames below from dividing by zero.
    frames = std::max(frames, 1);
    MouseDown(frame, from, button);
    for (int i = 1; i <= frames; ++i)
        Move(frame + i, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames));
    return MouseUp(frame + frames + 1, to, button);
}
InputScript& InputScript::Key(int frame, KeyCode k, int holdFrames) {
    KeyDown(frame, k);
    return KeyUp(frame + std::max(holdFrames, 0), k);
}
InputScript& InputScript::KeyDown(int frame, KeyCode k) {
    return add(frame, KeyEvent(k, true));
}
InputScript& InputScript::KeyUp(int frame, KeyCode k) {
    return add(frame, KeyEvent(k, false));
}
InputScript& InputScript::Wheel(int frame, float notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.amount = notches;
    return add(frame, std::move(e));
}
InputScript& InputScript::Text(int frame, std::string utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::move(utf8);
    return add(frame, std::move(e));
}
InputScript& InputScript::Touch(int frame, int finger, TouchPhase phase, Vector2 p) {
    return add(frame, TouchEvent(finger, phase, p));
}
InputScript& InputScript::Tap(int frame, Vector2 p, int finger, int holdFrames) {
    Touch(frame, finger, TouchPhase::Began, p);
    return Touch(frame + std::max(holdFrames, 0), finger, TouchPhase::Ended, p);
}
InputScript& InputScript::Swipe(int frame, Vector2 from, Vector2 to, int frames, int finger) {
    frames = std::max(frames, 1);
    Touch(frame, finger, TouchPhase::Began, from);
    for (int i = 1; i <= frames; ++i)
        Touch(frame + i, finger, TouchPhase::Moved,
              Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames));
    return Touch(frame + frames + 1, finger, TouchPhase::Ended, to);
}
// Finger 0 stays on the left and finger 1 on the right while the distance is positive. With center
// x 540, from 200, to 500 and 10 frames, i = 5 gives d = 350, so the fingers are at x 365 and 715.
InputScript& InputScript::Pinch(int frame, Vector2 center, float from, float to, int frames) {
    frames = std::max(frames, 1);
    auto at = [&](float d, int finger) { return center + Vector2{finger == 0 ? -d / 2 : d / 2, 0}; };
    Touch(frame, 0, TouchPhase::Began, at(from, 0));
    Touch(frame, 1, TouchPhase::Began, at(from, 1));
    for (int i = 1; i <= frames; ++i) {
        float d = from + (to - from) * static_cast<float>(i) / frames;
        Touch(frame + i, 0, TouchPhase::Moved, at(d, 0));
        Touch(frame + i, 1, TouchPhase::Moved, at(d, 1));
    }
    Touch(frame + frames + 1, 0, TouchPhase::Ended, at(to, 0));
    return Touch(frame + frames + 1, 1, TouchPhase::Ended, at(to, 1));
}
InputScript& InputScript::Gyro(int frame, Vector3 rate) {
    InputEvent e;
    e.kind = InputEvent::Kind::Gyro;
    e.gyro.enabled = true;
    e.gyro.rotationRate = e.gyro.rotationRateUnbiased = rate;
    return add(frame, std::move(e));
}
InputScript& InputScript::Acceleration(int frame, Vector3 a) {
    InputEvent e;
    e.kind = InputEvent::Kind::Acceleration;
    e.vector = a;
    return add(frame, std::move(e));
}

std::vector<InputScript::Step> InputScript::steps() const {
    std::vector<Step> out = steps_;
    // The sort must be stable: a move and its button event share a frame, and swapping them would
    // put the press before the move.
    std::stable_sort(out.begin(), out.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return out;
}

// Scans every step because steps_ is unsorted. An empty script gives -1, which no step can have
// since add() keeps frames at 0 or above.
int InputScript::lastFrame() const {
    int last = -1;
    for (const Step& s : steps_) last = std::max(last, s.frame);
    return last;
}

void InputScript::Play() const {
    if (auto* s = InputSystem::Current())
        s->Play(*this);
    else
        Log::Error("InputScript: no engine is running; the script is not played");
}

// ---------------- JSON ----------------

namespace {

// Thrown by the helpers below for bad script content. It derives from std::exception, as the JSON
// library's own errors do, so one catch in Parse() handles both and adds the event index.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The range is checked on the double, before the narrowing cast, and the limit applies to either
// sign. The name in what is only used for the message.
float Number(const Json& j, const char* what) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) throw Bad(std::string(what) + " is out of range");
    return static_cast<float>(d);
}

// A missing field arrives here as a null Json from value(), fails the array test and is reported
// under its own name.
Vector2 Point(const Json& j, const char* what) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        Vector2 p{Number(j[0], what), Number(j[1], what)};
        if (IsFinite(p)) return p;
    }
    throw Bad(std::string(what) + " must be a point [x, y]");
}
Vector3 Vec3(const Json& j, const char* what) {
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
        return {Number(j[0], what), Number(j[1], what), Number(j[2], what)};
    throw Bad(std::string(what) + " must be [x, y, z]");
}
// Reads an optional whole number: a missing key, or an o that is not an object, gives fallback
// unchecked. A value written as 2.0 is a float to the JSON library and is refused.
int Int(const Json& o, const char* key, int fallback, int lo = 0, int hi = InputScript::kMaxFrame) {
    if (!o.is_object() || !o.contains(key)) return fallback;
    const Json& v = o[key];
    const bool whole = v.is_number_unsigned() || v.is_number_integer();
    // Unsigned values are compared as uint64, because one above the int64 range would turn
    // negative if read as signed and slip under hi.
    if (!whole || (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                                          : v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi))
        throw Bad(std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi));
    return static_cast<int>(v.get<std::int64_t>());
}
// The step count of a drag, swipe or pinch: each step is an event of its own.
int Steps(const Json& o) {
    return Int(o, "frames", 10, 1, InputScript::kMaxStepsPerEvent);
}
float Float(const Json& o, const char* key) {
    if (!o.is_object() || !o.contains(key) || !o[key].is_number())
        throw Bad(std::string("\"") + key + "\" must be a number");
    return Number(o[key], ("\"" + std::string(key) + "\"").c_str());
}
KeyCode KeyOf(const Json& j) {
    if (!j.is_string()) throw Bad("a key must be a name such as \"Space\"");
    KeyCode k = KeyFromName(j.get<std::string>());
    if (k == KeyCode::None) throw Bad("unknown key \"" + j.get<std::string>() + "\"");
    return k;
}
TouchPhase PhaseOf(const Json& j) {
    static const std::pair<const char*, TouchPhase> names[] = {{"Began", TouchPhase::Began},
                                                               {"Moved", TouchPhase::Moved},
                                                               {"Stationary", TouchPhase::Stationary},
                                                               {"Ended", TouchPhase::Ended},
                                                               {"Canceled", TouchPhase::Canceled}};
    if (j.is_string())
        for (const auto& [n, p] : names)
            if (j.get<std::string>() == n) return p;
    throw Bad("\"phase\" must be Began, Moved, Stationary, Ended or Canceled");
}

// May throw after some steps were already added, for instance when "at" is good and "wheel" is
// not; Parse() then discards the whole script.
void ParseEvent(const Json& e, InputScript& s) {
    if (!e.is_object()) throw Bad("an event must be an object");
    // Int() would fall back to frame 0, so a missing frame has to be caught here.
    if (!e.contains("frame")) throw Bad("an event needs a \"frame\"");
    const int frame = Int(e, "frame", 0);
    const int button = Int(e, "button", 0);
    if (button > 2) throw Bad("\"button\" must be 0, 1 or 2");
    int kinds = 0;
    for (const char* k : {"move", "click", "mouseDown", "mouseUp", "drag", "key", "keyDown", "keyUp", "wheel",
                          "text", "tap", "swipe", "touch", "pinch", "gyro", "acceleration"})
        kinds += e.contains(k);
    // The chain below takes the first action it finds, so a second one would be silently ignored.
    // An event with click and key counts 2 and is refused; one with only a misspelled action
    // counts 0.
    if (kinds != 1) throw Bad("an event needs exactly one action (click, drag, key, ...)");

    if (e.contains("move"))
        s.Move(frame, Point(e["move"], "\"move\""));
    else if (e.contains("click"))
        s.Click(frame, Point(e["click"], "\"click\""), button, Int(e, "hold", 1));
    else if (e.contains("mouseDown"))
        s.MouseDown(frame, Point(e["mouseDown"], "\"mouseDown\""), button);
    else if (e.contains("mouseUp"))
        s.MouseUp(frame, Point(e["mouseUp"], "\"mouseUp\""), button);
    else if (e.contains("drag")) {
        // End points and step count are read from the inner object, but button from the outer
        // event. If the value is not an object, value() throws and Parse() reports it.
        const Json& d = e["drag"];
        s.Drag(frame, Point(d.value("from", Json()), "\"drag.from\""),
               Point(d.value("to", Json()), "\"drag.to\""), Steps(d), button);
    } else if (e.contains("key"))
        s.Key(frame, KeyOf(e["key"]), Int(e, "hold", 1));
    else if (e.contains("keyDown"))
        s.KeyDown(frame, KeyOf(e["keyDown"]));
    else if (e.contains("keyUp"))
        s.KeyUp(frame, KeyOf(e["keyUp"]));
    else if (e.contains("wheel")) {
        // The wheel event is given no position, so the move has to come first.
        if (e.contains("at")) s.Move(frame, Point(e["at"], "\"at\""));
        s.Wheel(frame, Float(e, "wheel"));
    } else if (e.contains("text")) {
        if (!e["text"].is_string()) throw Bad("\"text\" must be a string");
        s.Text(frame, e["text"].get<std::string>());
    } else if (e.contains("tap"))
        s.Tap(frame, Point(e["tap"], "\"tap\""), Int(e, "finger", 0), Int(e, "hold", 1));
    else if (e.contains("swipe")) {
        const Json& d = e["swipe"];
        s.Swipe(frame, Point(d.value("from", Json()), "\"swipe.from\""),
                Point(d.value("to", Json()), "\"swipe.to\""), Steps(d), Int(d, "finger", 0));
    } else if (e.contains("touch")) {
        const Json& d = e["touch"];
        if (!d.is_object()) throw Bad("\"touch\" must be an object");
        s.Touch(frame, Int(d, "finger", 0), PhaseOf(d.value("phase", Json())),
                Point(d.value("at", Json()), "\"touch.at\""));
    } else if (e.contains("pinch")) {
        const Json& d = e["pinch"];
        s.Pinch(frame, Point(d.value("center", Json()), "\"pinch.center\""), Float(d, "from"), Float(d, "to"),
                Steps(d));
    } else if (e.contains("gyro"))
        s.Gyro(frame, Vec3(e["gyro"], "\"gyro\""));
    else if (e.contains("acceleration"))
        s.Acceleration(frame, Vec3(e["acceleration"], "\"acceleration\""));
}

}  // namespace

// Accepts an object with an events array or a bare array. The script is all or nothing: s is
// returned only after the last event passed. An empty array gives an empty script, not an error,
// and *error is written only on failure.
std::optional<InputScript> InputScript::Parse(const Json& j, std::string* error) {
    const Json* events = &j;
    if (j.is_object()) {
        if (!j.contains("events")) {
            if (error) *error = "a script needs an \"events\" array";
            return std::nullopt;
        }
        events = &j["events"];
    }
    if (!events->is_array()) {
        if (error) *error = "\"events\" must be an array";
        return std::nullopt;
    }
    InputScript s;
    for (std::size_t i = 0; i < events->size(); ++i) {
        try {
            ParseEvent((*events)[i], s);
        } catch (const std::exception& ex) {
            if (error) *error = "event " + std::to_string(i) + ": " + ex.what();
            return std::nullopt;
        }
        // Checked after each event, so the list can pass the limit by one event's steps before it
        // is refused. The largest is a pinch at full length: 2 + 2 * 10000 + 2 = 20004 steps.
        if (s.steps_.size() > kMaxSteps) {
            if (error)
                *error = "event " + std::to_string(i) + ": the script expands to more than " +
                         std::to_string(kMaxSteps) + " input steps";
            return std::nullopt;
        }
    }
    return s;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path) {
    std::optional<Json> j = SceneLoader::ReadJsonFile(path, "InputScript");
    if (!j) return std::nullopt;  // logged, naming the script
    std::string error;
    auto s = Parse(*j, &error);
    if (!s) {
        Log::Errorf("InputScript: {}: {}; the script is not played", path, error);
        return std::nullopt;
    }
    Log::Infof("InputScript: {} has {} events up to frame {}", path, s->steps_.size(), s->lastFrame());
    return s;
}

}  // namespace engine
