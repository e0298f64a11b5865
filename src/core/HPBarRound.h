#pragma once
// HPBarRound: the round health or amount bar over cargo pieces, tanks, the sand load and the
// tow rope, 0 to maxValue, with floating damage numbers. It stays upright on a tilting barge,
// and a shown bar hides itself and raises onHpLoss when its value reaches 0.
#include "platform/Platform.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rivertow {

class HPBarRound : public engine::Component {
  public:
    engine::Color normalColor = engine::Color::green();
    engine::Color BrokenColor = engine::Color::red();
    engine::Ref<engine::Text> Percent_text;
    engine::Ref<engine::Text> PercentFly_text;  // template of the floating damage number
    float maxValue = 100;
    float Height = 10;  // how far a damage number rises, world units
    float Time = 5;     // how long it rises and fades
    engine::Ref<engine::Image> ImageProgressBar;
    engine::Ref<engine::GameObject> ProgressBar;
    engine::SceneEvent<> onHpLoss;
    bool isAutoRotate = true;
    bool isDebug = false;
    bool isShowBar = true;
    engine::Coroutine DMKeeper;
    bool broken = false;  // text, fill and colour stop following the value
    engine::Color AlphaColor = engine::Color::clear();

    float Heals() const { return _heals; }
    void set_Heals(float v);
    void Init(float h, bool _isShowBar);

    // The text a value shows: whole numbers, halves to even ("42" for 42.5).
    static std::string ValueText(float v);
    // The text of a floating damage number for a change d ("-12 HP").
    static std::string DamageText(float d);

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

  private:
    engine::Routine DamageKeeper();
    void spawnDamageNumber(float d);
    float _heals = 0;
};

}  // namespace rivertow
