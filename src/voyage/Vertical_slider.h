#pragma once
// Vertical_slider: the cooling lever. In toggle mode a press flips the handle between bottom
// and top; otherwise the handle follows a drag (or steps through designer stages) and can
// spring back to the bottom on release. onChange carries the position 0..1.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace rivertow {

class Vertical_slider : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler {
  public:
    engine::Ref<engine::RectTransform> Slider;  // the handle
    engine::Ref<engine::Image> Arm;
    bool dontSavePosition = true;
    bool useToogle = true;
    bool UseStages = false;
    std::vector<float> stages;
    engine::SceneEvent<float> onChange;

    bool isToggle = false;
    float maxHeight = 0, minHeight = 0;
    float value = 0;
    float startPositionTouch = 0;
    int curStage = 0;
    bool stageChange = false;

    bool Pause() const { return _pause; }
    void set_Pause(bool p);
    void setPosition(float V);
    void nextStage();
    void prevStage();
    float FindNearPos(float pos) const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(engine::PointerEventData& e) override;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

  private:
    void setHandleY(float y);
    bool _pause = false;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> _imageSlider, _imageArm;
    engine::Color _colorImageSlider = engine::Color::white(), _colorImageArm = engine::Color::white();
};

}  // namespace rivertow
