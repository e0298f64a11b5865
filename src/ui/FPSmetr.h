#pragma once
// FPSmetr: the frame-rate label for testers, switched on by the player's frame-meter flag (a
// coupon sets it). It averages the rate of the frames since its last refresh, on real frame
// time, so a stopped game clock neither stops it nor divides by zero; frames that took no time
// are left out of the average.
#include "platform/Platform.h"

namespace engine {
class Text;
}

namespace rivertow {

class FPSmetr : public engine::Component {
  public:
    engine::Ref<engine::Text> FPSText;
    int countUpdate = 1;
    float fps = 0;
    int count = 0;

    // The label text of the frames summed so far ("" before the first counted frame).
    std::string LabelText() const;
    engine::Routine fpsDraw();
    // The testers' switch: shows or hides every frame-rate label of the scene at once.
    static void ShowAll(bool on);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void startLabel();
    bool answered_ = false;      // the data store has answered
    bool labelRunning_ = false;  // the label routine runs
};

}  // namespace rivertow
