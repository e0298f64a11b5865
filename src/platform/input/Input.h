#pragma once
// Input: touches, mouse buttons and wheel, keys, the "Horizontal" / "Vertical" axes, the back
// key, gyroscope and accelerometer, pinch and pan from two touches.
//
// Positions are design pixels: x right, y up, origin bottom-left (1080 x 1920 by default).
// Everything a backend or a script feeds through InputFeed between frames is applied at the
// start of the next frame's input phase, so within one frame every query answers the same.
//
// Two ways of reading pointers, picked by Input::isEditorPath():
//   editor path (desktop, the default): the mouse is the pointer; touchCount() counts only
//     touches that were fed explicitly.
//   touch path (device): touches are the pointer. When no touch is fed, the left mouse
//     button stands for touch 0 (Began on press, Moved / Stationary while held, Ended on
//     release), so a desktop run or a mouse script works on the touch path as well.
// On both paths, fed touches also drive the mouse (touch 0 is the left button and the mouse
// position) while no mouse button is held, as on a phone.
//
// Axes: GetAxis("Horizontal") from the arrows and A / D, GetAxis("Vertical") from the arrows
// and W / S, smoothed like a keyboard joystick: moving toward the pressed direction at 3 units
// a second, back to 0 at 3 units a second, snapping to 0 when the direction reverses, on real
// time (so they work while the game is paused). GetAxisRaw gives -1, 0 or 1.
// The wheel has two sources: mouseScrollDelta().y is the raw notches of this frame (+1 a notch
// away from the user), GetAxis("Mouse ScrollWheel") is 0.1 a notch. "Mouse X" / "Mouse Y" are
// the mouse movement of this frame x 0.1.
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where the touch began
    Vector2 deltaPosition;  // movement since the previous frame
    float deltaTime = 0;    // real seconds since the previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Device motion; all zero on the desktop, settable through InputFeed (tests, scripts).
struct Gyroscope {
    bool enabled = false;
    Vector3 rotationRate;          // radians per second about x, y, z
    Vector3 rotationRateUnbiased;  // the same without drift
    Vector3 gravity;
    Vector3 userAcceleration;
    Quaternion attitude;
};

class Input {
  public:
    // Keys
    static bool GetKey(KeyCode k);      // held
    static bool GetKeyDown(KeyCode k);  // went down this frame
    static bool GetKeyUp(KeyCode k);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    // The Android back key (Escape on the desktop) went down this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // Characters typed this frame, UTF-8; "\b" for a backspace, "\n" for return.
    static const std::string& inputString();

    // Mouse (button 0 left, 1 right, 2 middle)
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();  // (0, notches) of this frame

    // Axes: "Horizontal", "Vertical", "Mouse ScrollWheel", "Mouse X", "Mouse Y". An unknown
    // name logs once and reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Touches of this frame, in the order their fingers went down.
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch when out of range
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }

    // Two-finger helpers (0 when fewer touches): the change this frame of the distance between
    // touches 0 and 1, their midpoint, and the pan of this frame (the delta of a single touch
    // or of the midpoint of two).
    static float pinchDelta();
    static Vector2 pinchCenter();
    static Vector2 panDelta();

    // Device motion.
    static Gyroscope& gyro();
    static Vector3 acceleration();

    // Mouse path (true, the default on the desktop) or touch path.
    static bool isEditorPath();
    static void SetEditorPath(bool editor);
};

// The feeding side, used by the desktop backend and by scripts. Events are queued and applied
// at the next frame's input phase. Without a running engine they are dropped.
class InputFeed {
  public:
    static void MouseMove(Vector2 designPx);
    static void MouseButton(int button, bool down);
    static void Wheel(float notches);
    static void Key(KeyCode k, bool down);
    static void Touch(int fingerId, TouchPhase phase, Vector2 designPx);
    static void Text(const std::string& utf8);
    static void SetGyro(Vector3 rotationRateUnbiased);
    static void SetGyro(const Gyroscope& g);
    static void SetAcceleration(Vector3 a);
    // Releases every held key, button and touch (the window lost focus).
    static void ReleaseAll();
};

// One queued input event.
struct InputEvent {
    enum class Kind { MouseMove, MouseButton, Wheel, Key, Touch, Text, Gyro, Acceleration, ReleaseAll };
    Kind kind = Kind::MouseMove;
    Vector2 position;
    int button = 0;  // mouse button, or finger id for touches
    bool down = false;
    float amount = 0;
    KeyCode key = KeyCode::None;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
    Gyroscope gyro;
    Vector3 vector;
};

class InputScript;

// The loop service behind Input and InputFeed. Created on first use; runs first in the input
// phase (scripts feed, then the queued events are applied).
class InputSystem : public EngineModule {
  public:
    explicit InputSystem(Engine& e);
    ~InputSystem() override;
    // The input of the running engine (created on first use); null without an engine.
    static InputSystem* Current();

    void OnInput() override;
    int order() const override { return -1000; }

    void Queue(InputEvent e) { pending_.push_back(std::move(e)); }
    void Play(const InputScript& script);
    bool scriptsRunning() const;

    // State (see Input)
    bool key(KeyCode k) const { return keyHeld_.test(static_cast<std::size_t>(k)); }
    bool keyDown(KeyCode k) const { return keyDown_.test(static_cast<std::size_t>(k)); }
    bool keyUp(KeyCode k) const { return keyUp_.test(static_cast<std::size_t>(k)); }
    bool anyKey() const { return keyHeld_.any(); }
    bool anyKeyDown() const { return keyDown_.any(); }
    bool button(int b) const { return b >= 0 && b < 3 && mouse_.held[b]; }
    bool buttonDown(int b) const { return b >= 0 && b < 3 && mouse_.down[b]; }
    bool buttonUp(int b) const { return b >= 0 && b < 3 && mouse_.up[b]; }
    Vector2 mousePosition() const { return mouse_.position; }
    Vector2 mouseDelta() const { return mouse_.delta; }
    // A mouse (or a touch standing for it) has been fed at least once.
    bool mouseSeen() const { return mouseSeen_; }
    float wheel() const { return wheel_; }
    const std::string& text() const { return text_; }
    const std::vector<engine::Touch>& touches() const { return touches_; }
    float axis(std::string_view name, bool raw) const;
    Gyroscope gyro;
    Vector3 acceleration;
    bool editorPath = true;
    bool simulateMouseWithTouches = true;

  private:
    struct MouseState {
        Vector2 position, delta;
        bool held[3] = {false, false, false};
        bool down[3] = {false, false, false};
        bool up[3] = {false, false, false};
    };
    struct RawTouch {
        int fingerId = 0;
        Vector2 position, start, lastFrame;
        bool began = false;       // went down this frame
        bool ended = false;       // lifted this frame (removed next frame)
        bool endPending = false;  // lifted in the frame it went down: ends next frame
        bool canceled = false;
    };
    void beginFrame();
    void apply(const InputEvent& e);
    void buildTouches();
    void updateAxes(float dt);
    RawTouch* findTouch(int id);

    Engine& engine_;
    std::vector<InputEvent> pending_;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keyHeld_, keyDown_, keyUp_;
    MouseState raw_;    // as fed
    MouseState mouse_;  // as read (raw, or driven by touch 0)
    float wheel_ = 0;
    std::string text_;
    std::vector<RawTouch> rawTouches_;
    std::vector<engine::Touch> touches_;
    // Touch 0 made from the mouse on the touch path.
    bool synthActive_ = false, synthEndPending_ = false;
    Vector2 synthStart_, synthLast_;
    // The mouse position last taken from touch 0, kept until the mouse itself moves.
    bool mouseFromTouch_ = false, rawMouseEvent_ = false, mouseSeen_ = false;
    Vector2 touchMouse_;
    float horizontal_ = 0, vertical_ = 0;
    struct Playback;
    std::vector<std::unique_ptr<Playback>> scripts_;
};

}  // namespace engine
