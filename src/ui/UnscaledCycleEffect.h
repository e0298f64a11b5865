#pragma once
// UnscaledCycleEffect: the cycle driver shared by the interface's glint and pulse effects.
// While its object is enabled the effect is ticked with real frame time by the real-time
// ticker, so it goes on while a window or a tutorial slide stops game time; whenever its cycle
// period has passed it builds a fresh, newly randomised cycle. An effect with the button gate
// sits still, in its hidden start state, while the nearest button at or above it is not
// interactable; the next cycle then starts one full period after the button comes back.
#include "core/UnscaledTimeController.h"
#include "platform/Platform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace engine {
class Button;
class Graphic;
class Image;
}  // namespace engine

namespace rivertow {

class UnscaledCycleEffect : public engine::Component, public IUnscaleUpdatable {
  public:
    float Timer = 0;
    engine::Ref<engine::Button> m_ParentButton;
    engine::Sequence Seq;

    // IUnscaleUpdatable
    void UpdateItem(float _time) override;
    bool IsActive() override;

    // The period of the running cycle, in seconds of real time.
    virtual float CyclePeriod() const = 0;
    // Builds and plays one cycle (stopping the previous one first).
    virtual void StartCycle() = 0;
    // Puts every piece back to its hidden start state at once.
    virtual void ResetPieces() {}
    // The button gate applies to this effect.
    virtual bool HasButtonGate() const { return true; }
    // Enable starts with a full timer, so the first tick starts a cycle at once.
    virtual bool StartsAtOnce() const { return true; }
    // The gate is closed: a parent button that is not interactable.
    bool GateClosed() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual void StopSequences() { Seq.Kill(); }
    // A uniform draw between two bounds given in either order (designer ranges may run down).
    static float Between(float a, float b);
    // Instant settings of a piece; a missing piece is skipped.
    static void SetAlpha(engine::Graphic* g, float a);
    static void SetScale(engine::Component* c, float s);
    static void SetAngle(engine::Component* c, float zDegrees);
    static void SetLocalXY(engine::Component* c, float x, float y);
    // Instant steps as a sequence of their own: `fn` at once, then a 0.01 s slot.
    template <class T>
    engine::Sequence InstantSteps(void (T::*fn)()) {
        engine::Ref<T> self(static_cast<T*>(this));
        engine::Sequence s = engine::Tweens::Sequence();
        s.AppendCallback([self, fn] {
             if (T* c = self.get()) (c->*fn)();
         }).AppendInterval(0.01f);
        return s;
    }
    // A designer curve as the ease of a step; linear when the scene gives none.
    template <class T>
    static T& Curve(T&& tween, const engine::AnimationCurve& c) {
        if (c.empty())
            tween.SetEase(engine::Ease::Linear);
        else
            tween.SetEase(c);
        return tween;
    }
};

// The glints whose every cycle draws its animation time T (half to all of `TimeAnim`), its
// pause D (half to all of `TimeDelay`) and its strength (`MinValue` to `MaxValue`); the
// period is T + D + 0.2 s of the cycle that runs.
class DrawnCycleEffect : public UnscaledCycleEffect {
  public:
    float TimeAnim = 1;
    float TimeAnimCurrentValue = 0;
    float TimeDelay = 3;
    float TimeDelayCurrentValue = 0;
    float CurrentValue = 1;
    float MinValue = 0.85f;
    float MaxValue = 1.1f;

    float AnimationonDelay() const { return TimeAnimCurrentValue + TimeDelayCurrentValue + 0.2f; }
    void AnimationLifetime();
    // Builds and plays one cycle with the T and D just drawn.
    virtual void CreateSequenceContour() = 0;

    float CyclePeriod() const override { return AnimationonDelay(); }
    void StartCycle() override;

    void Reflect(engine::FieldVisitor& v) override;
};

// A glint of an outline and two sparkles (the coin's and the star's): from 0.01 s the outline
// swells to V x `ScaleContour` and fades to 0.35 V over T, each sparkle swells, turns and fades.
class SparkleGlintEffect : public DrawnCycleEffect {
  public:
    engine::Ref<engine::Image> Contour;
    float ScaleContour = 1.2f;
    engine::AnimationCurve ScaleContourCurve;
    engine::Ref<engine::Image> BlikUp;
    float ScaleBlikUp = 1, RotateBlikUp = 90;
    engine::AnimationCurve RotateBlikUpCurve;
    engine::Ref<engine::Image> BlikDown;
    float ScaleBlikDown = 1, RotateBlikDown = -90;
    engine::AnimationCurve RotateBlikDownCurve;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    static constexpr float kStart = 0.01f;  // the reset slot before the glint
    // The glint's tweens into `Seq`; the upper sparkle swells over `upScale` x T and fades over
    // `upFade` x T, the lower one does all over 0.6 T.
    void InsertGlint(float upScale, float upFade);
};

}  // namespace rivertow
