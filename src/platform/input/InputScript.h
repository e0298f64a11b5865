#pragma once
// Scripted input for headless runs and tests: events queued for given frames and fed to
// InputFeed at the input phase of those frames. Frame 0 is the first frame whose input phase
// runs after Play().
//
// Built in code:
//     InputScript s;
//     s.Click(2, {540, 960}).Drag(10, {100, 800}, {100, 300}, 12).Key(30, KeyCode::Escape);
//     s.Play();
// or read from a JSON file (the program's --script option):
//     {"events": [
//       {"frame": 2,  "click": [540, 960]},                    press on 2, release on 3
//       {"frame": 10, "drag": {"from": [100, 800], "to": [100, 300], "frames": 12}},
//       {"frame": 30, "key": "Escape"},                        "hold": frames held (1)
//       {"frame": 31, "keyDown": "A"}, {"frame": 60, "keyUp": "A"},
//       {"frame": 40, "move": [200, 200]},
//       {"frame": 41, "mouseDown": [200, 200]}, {"frame": 45, "mouseUp": [210, 200]},
//       {"frame": 50, "wheel": -2, "at": [540, 960]},
//       {"frame": 55, "text": "Привет"},
//       {"frame": 60, "tap": [300, 400]},                      touch 0 ("finger": n)
//       {"frame": 70, "swipe": {"from": [..], "to": [..], "frames": 8}},
//       {"frame": 80, "touch": {"finger": 1, "phase": "Began", "at": [x, y]}},
//       {"frame": 90, "pinch": {"center": [540, 960], "from": 200, "to": 500, "frames": 10}},
//       {"frame": 95, "gyro": [0.1, 0, 0]}, {"frame": 96, "acceleration": [0, -1, 0]}
//     ]}
// "button" (0 left, 1 right, 2 middle) may go with click, drag, mouseDown and mouseUp.
// A malformed script is refused as a whole with a log line naming the file and the event.
// Frames and hold counts run to kMaxFrame; a drag, swipe or pinch takes at most
// kMaxStepsPerEvent steps, and a whole script at most kMaxSteps input steps.
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/input/Input.h"

namespace engine {

class InputScript {
  public:
    static constexpr int kMaxFrame = 1'000'000'000;
    static constexpr int kMaxStepsPerEvent = 10'000;
    static constexpr std::size_t kMaxSteps = 200'000;

    InputScript& Move(int frame, Vector2 p);
    InputScript& MouseDown(int frame, Vector2 p, int button = 0);
    InputScript& MouseUp(int frame, Vector2 p, int button = 0);
    // Press on `frame`, release `holdFrames` later at the same point.
    InputScript& Click(int frame, Vector2 p, int button = 0, int holdFrames = 1);
    // Press at `from` on `frame`, move in `frames` equal steps to `to` (one per frame), release
    // on the frame after the last step.
    InputScript& Drag(int frame, Vector2 from, Vector2 to, int frames, int button = 0);
    InputScript& Key(int frame, KeyCode k, int holdFrames = 1);
    InputScript& KeyDown(int frame, KeyCode k);
    InputScript& KeyUp(int frame, KeyCode k);
    InputScript& Wheel(int frame, float notches);
    InputScript& Text(int frame, std::string utf8);
    InputScript& Touch(int frame, int finger, TouchPhase phase, Vector2 p);
    InputScript& Tap(int frame, Vector2 p, int finger = 0, int holdFrames = 1);
    InputScript& Swipe(int frame, Vector2 from, Vector2 to, int frames, int finger = 0);
    // Two fingers on a horizontal line through `center`, their distance going from `from` to
    // `to` in `frames` steps; both lift on the frame after the last step.
    InputScript& Pinch(int frame, Vector2 center, float from, float to, int frames);
    InputScript& Gyro(int frame, Vector3 rotationRate);
    InputScript& Acceleration(int frame, Vector3 a);

    // Reads a script; on error returns nullopt and, when given, sets *error.
    static std::optional<InputScript> Parse(const Json& j, std::string* error = nullptr);
    // Reads a JSON file; logs and returns nullopt when it is missing or malformed.
    static std::optional<InputScript> LoadFile(const std::string& path);

    // Starts playing a copy of this script on the running engine's input.
    void Play() const;

    bool empty() const { return steps_.empty(); }
    int lastFrame() const;

    struct Step {
        int frame = 0;
        InputEvent event;
    };
    // Steps in frame order (events of one frame keep the order they were added in).
    std::vector<Step> steps() const;

  private:
    InputScript& add(int frame, InputEvent e);
    std::vector<Step> steps_;
};

}  // namespace engine
