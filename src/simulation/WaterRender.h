#pragma once
// The water drawing of a voyage. The water is one sprite whose material's shader
// ("Water/Surface", WaterShader.h) draws the surface; WaterRender feeds that material from
// the water hub every frame: the shadows of the tug and the barge, the bow splash, the three
// travelling waves, the weather, the static part's offsets, the hub's centre and the
// finish's stop zones. WaterMaterialSetter changes the water's colours at once or by a slow
// fade; WaterEmptyController keeps the scale of a water sprite that has no hub current.
#include <array>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class WaveGenerator;
class ShipController;

class WaterRender : public engine::Component {
  public:
    static engine::Ref<WaterRender> instance;

    engine::Ref<engine::SpriteRenderer> _waterRenderer;  // scene: the water sprite
    bool SplashEnable = true;                            // scene: forces the splash on
    engine::MaterialPtr _waterMaterial;
    std::array<engine::Vector4, 2> _shadowParam{};
    std::array<float, 6> _StopperZone{};
    engine::Ref<WaveGenerator> _waveGenerator;
    bool isInit = false;
    std::array<engine::Vector4, 5> DynWave{};
    engine::Ref<ShipController> _shipController;
    engine::Vector3 _weatherParam;
    engine::Vector4 _randomsetParam;
    engine::Vector3 _newPosWaterRender;
    engine::Vector2 localScale{1, 1};

    // The finish's stop zones as (start x, end x) world pairs; the shader holds three.
    void setStoppers(const std::vector<std::pair<float, float>>& zones);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void onLatch();
    void onShip(ShipController* s);
    // The static part's sines, so that the drawn surface is the one the bodies float on.
    void sendStaticWaves();
};

class WaterMaterialSetter : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> SR;  // scene: the water sprite
    float Time = 10;                         // scene: fade length in steps of 0.01
    engine::Color colorOrig, DepthColorOrig, colorNew, DepthColorNew;
    float DepthOffsetOrig = 0, hardnessDepthOrig = 0, DepthOffsetNew = 0, hardnessDepthNew = 0;

    // Colours of NewMat: at once with `momentum`, else by a fade from the current ones. A fade
    // started while one runs replaces it (two fades side by side made the water flicker).
    void setMaterial(const engine::Material& NewMat, bool momentum);
    engine::Routine SmoothChange();
    bool fading() const { return static_cast<bool>(fade_); }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Coroutine fade_;
};

class WaterEmptyController : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> _waterRenderer;  // scene
    engine::MaterialPtr _waterMaterial;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
};

}  // namespace rivertow
