#pragma once
// UnscaledCycleEffect: the cycle driver shared by the interface's glint and pulse effects.
// While its object is enabled the effect is ticked with real frame time by the real-time
// ticker, so it goes on while a window or a tutorial slide stops game time; whenever its cycle
// period has passed it builds a fresh, newly randomised cycle. An effect with the button gate
// sits still, in its hidden start state, while the nearest button at or above it is not
// interactable; the next cycle then starts one full period after the button comes back.
#include "core/UnscaledTimeController.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
class Graphic;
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

}  // namespace rivertow
