#pragma once
// Animator: a small animation player for scene objects. Named states come from scene data;
// each state is a set of keyframed curves on properties of the animator's object or of a child
// (by path). Play(state) restarts a named state; speed scales its time; StopPlayback,
// Pause and Play stop, hold and resume; Rebind puts every animated property back to the
// value it had when the animator bound it, binds the states again (after code changed their
// curves) and restarts the default state. Adding or removing states or curves rebinds by itself.
//
// Scene data:
//   {"type": "Animator", "defaultState": "Idle", "speed": 1,
//    "states": [{"name": "Idle", "loop": true, "length": 0,
//                "curves": [{"path": "", "property": "localPosition.y", "curve": [[0, 0], [0.5, 1], [1,
//                0]]}]}]}
// Properties: localPosition.x|y|z, localScale.x|y|z, localAngle, color.r|g|b|a, alpha (the
// colour of the object's image, text or sprite), canvasAlpha (its canvas group),
// anchoredPosition.x|y (interface objects), active (on above 0.5). A state's length of 0 means its longest
// curve. Curves of a property that the object lacks are skipped with one warning.
//
// Animators advance in the engine's tween phase, on game time unless `realtime` is set.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {

struct AnimatorCurve {
    std::string path;      // child path from the animator's object; "" = the object itself
    std::string property;  // see above
    AnimationCurve curve;
    void Reflect(FieldVisitor& v) { v.field("path", path).field("property", property).field("curve", curve); }
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; 0: the last key time of its curves
    bool loop = true;
    float speed = 1;
    std::vector<AnimatorCurve> curves;
    void Reflect(FieldVisitor& v) {
        v.field("name", name)
            .field("length", length)
            .field("loop", loop)
            .field("speed", speed)
            .field("curves", curves);
    }
};

class Animator : public Component {
  public:
    // Designer fields
    std::vector<AnimatorState> states;
    std::string defaultState;  // "" = the first state
    float speed = 1;
    bool realtime = false;
    bool playOnEnable = true;

    // Restarts a named state at normalizedTime (0..1 of its length). layer is accepted for
    // callers that pass one; there is a single layer. An unknown state logs a warning and
    // changes nothing.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    // Resumes the current state (or starts the default one).
    void Play();
    void Pause();
    // Stops playback; the pose stays where it is.
    void StopPlayback();
    void Rebind();

    bool isPlaying() const { return playing_; }
    bool HasState(const std::string& name) const { return FindState(name) >= 0; }
    const std::string& currentState() const;
    float time() const { return time_; }
    float normalizedTime() const;
    float currentLength() const;

    // The tween module's step.
    void Tick(float dt, float unscaledDt);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Binding {
        std::function<float()> get;
        std::function<void(float)> set;
        std::shared_ptr<ObjectLife> life;  // the bound component
        float rest = 0;
        int state = -1;
        int curve = -1;
    };
    int FindState(const std::string& name) const;
    void Bind();
    void ApplyPose();
    float StateLength(int s) const;

    std::size_t Signature() const;

    std::vector<Binding> bindings_;
    bool bound_ = false;
    std::size_t boundSignature_ = 0;  // states and curves bound last
    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool registered_ = false;
};

}  // namespace engine
