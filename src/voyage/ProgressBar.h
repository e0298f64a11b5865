#pragma once
// ProgressBar: a bar of image segments filled up to a value 0..1 (the rope-strain bar, the
// barge load bar). Segments up to the value take the fill colour, the ones up to a second
// "half" value the half colour, the rest the empty colour; the last filled segment can blink.
// At creation the first segment is copied into `CountPart` evenly spaced segments.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rivertow {

class ProgressBar : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> parts;  // the first one is the template
    engine::Ref<engine::Transform> ParentParts;
    engine::Ref<engine::Text> Value;
    engine::Color Normal = engine::Color(1, 1, 1, 0.3f);
    engine::Color Fill = engine::Color::white();
    engine::Color Half = engine::Color(1, 1, 1, 0.6f);
    std::string postFix = "уз";
    float DistanceParts = 5;
    int CountPart = 8;
    float BlinkInterval = 0.25f;
    bool isVertical = false;
    bool isColorSave = false;
    bool isDontReplaceParts = false;
    float CurrentValue = 0;
    std::vector<engine::Color> Colors;
    bool isDestroyed = false;

    void setProgress(float v) { setProgress(v, 0); }
    void setProgress(float v, float h);
    void setBlink(bool en);
    void setValuePrefix(float v);
    void AutoResize();
    void PlaceParts();
    void ResetParts();
    int GetProgressId() const { return progressId; }
    // The segment index filled up to for a value, given n segments (-1: none).
    static int SegmentIndex(float v, int n);
    bool isBlinking() const { return whileRun; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine Blink();
    void rememberColors();
    void restoreBlinkSegment();
    engine::Color segmentColor(int i) const;

    int progressId = -1;
    int blinkPartId = -1;
    bool whileRun = false;
    engine::Coroutine BlinkCorutine;
    engine::Tween Anim;
};

}  // namespace rivertow
