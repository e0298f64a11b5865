#pragma once
// DistToFinish: the distance readout to the finish line, in the player's unit word; the text
// starts pulsing once when the finish is close.
#include <string>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Text;
}

namespace rivertow {

class DataManager;

class DistToFinish : public engine::Component {
  public:
    engine::Ref<engine::Text> distance_t;
    float AnimDist = 0.15f;
    engine::Color AnimColor = engine::Color::red();
    float AnimTime = 0.5f;
    bool isColorPulseToEnd = true;

    engine::Ref<engine::Transform> Ship, Finish;
    DataManager* _data = nullptr;
    std::string prefix;
    float distance = 0;
    bool isInit = false;

    void Init(engine::Transform* S, engine::Transform* F, DataManager* _d);
    // The shown distance for the two x positions (never below 0).
    static float DistanceFor(float shipX, float finishX);
    bool isPulsing() const { return pulse_.IsActive(); }
    // The distances [from, to] (km) certain to read as the same hundredths as `shown` (an empty
    // window, from > to, for values that are not plain distances).
    static void KeepWindow(float shown, float& from, float& to);

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

  private:
    engine::Tween pulse_;
    // What was last written, on which text, and the distances that would write it again.
    std::string shown_;
    const engine::Text* shownOn_ = nullptr;
    float keepFrom_ = 1, keepTo_ = 0;
};

}  // namespace rivertow
