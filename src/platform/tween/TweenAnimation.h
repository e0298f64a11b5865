#pragma once
// TweenAnimation: a tween set up in scene data, on the component's own object or on another
// object (`target`). It builds its tween at Start, playing when `autoPlay` is set and paused
// otherwise; code and scene bindings start, hold and restart it (DOPlay, DOPause, DORestart,
// ...). The tween stays after its end (autoKill off by default), so DORestart plays it again
// from the same start values.
//
// Scene data:
//   {"type": "TweenAnimation", "animationType": "Fade", "endFloat": 0, "duration": 0.5,
//    "ease": "InCubic", "loops": -1, "loopType": "Yoyo", "delay": 0.2, "autoPlay": true}
//
// Types and the values they read: Move, LocalMove (endValue), Rotate, LocalRotate
// (endValue.z, rotateMode), Scale (endValue), UniformScale (endFloat), Color (endColor),
// Fade (endFloat: the canvas group's alpha when the object has one, else the colour's alpha),
// AnchorPos (endValue x, y; interface objects), PunchPosition, PunchScale, PunchRotation
// (endValue as the punch; vibrato, elasticity), ShakePosition, ShakeRotation, ShakeScale
// (endValue as the strength; vibrato, randomness, fadeOut).
#include <string>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/NamedEnum.h"

namespace engine {

enum class TweenAnimationType {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    UniformScale,
    Color,
    Fade,
    AnchorPos,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
};

class TweenAnimation : public Component {
  public:
    // Designer fields
    TweenAnimationType animationType = TweenAnimationType::Move;
    Ref<GameObject> target;  // none: this object
    Vector3 endValue{};
    float endFloat = 0;
    Color endColor = Color::white();
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;  // with keys, the ease
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool autoPlay = true;
    bool autoKill = false;
    bool realtime = false;
    bool relative = false;
    bool isFrom = false;
    bool snapping = false;
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    SceneEvent<> onStart;
    SceneEvent<> onComplete;

    // Controls
    void DOPlay();
    void DOPause();
    void DOTogglePause();
    void DORestart();
    void DORewind();
    void DOComplete();
    void DOKill();
    // Builds the tween now (replacing a previous one), paused unless play is set.
    void CreateTween(bool play);

    const Tween& tween() const { return tween_; }
    bool isPlaying() const { return tween_.IsPlaying(); }

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

  private:
    GameObject* targetObject() const;
    Tween Build(GameObject* go);

    Tween tween_;
};

ENGINE_ENUM_NAMES(TweenAnimationType, {"Move", TweenAnimationType::Move},
                  {"LocalMove", TweenAnimationType::LocalMove}, {"Rotate", TweenAnimationType::Rotate},
                  {"LocalRotate", TweenAnimationType::LocalRotate}, {"Scale", TweenAnimationType::Scale},
                  {"UniformScale", TweenAnimationType::UniformScale}, {"Color", TweenAnimationType::Color},
                  {"Fade", TweenAnimationType::Fade}, {"AnchorPos", TweenAnimationType::AnchorPos},
                  {"PunchPosition", TweenAnimationType::PunchPosition},
                  {"PunchScale", TweenAnimationType::PunchScale},
                  {"PunchRotation", TweenAnimationType::PunchRotation},
                  {"ShakePosition", TweenAnimationType::ShakePosition},
                  {"ShakeRotation", TweenAnimationType::ShakeRotation},
                  {"ShakeScale", TweenAnimationType::ShakeScale});

}  // namespace engine
