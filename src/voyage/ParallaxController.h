#pragma once
// ParallaxController: the voyage's region backgrounds. It builds one background for each
// region the route crosses (the first template of each kind), shows the first region's,
// switches to the next region's when the river lock calls NextStage, and fades the shown
// background's weather effect and fog in and out when the weather and the lock ask.
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/render/CameraRig.h"
#include "platform/tween/Tween.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

class DataManager;
class Parallax;
class SkyboxSetter;
class WaterMaterialSetter;
class BalloonParallax;

class ParallaxController : public engine::Component, public IParallax {
  public:
    // Settings (scene)
    engine::Ref<engine::CameraBrain> CameraBrain;
    engine::Ref<engine::VirtualCamera> VirtualCamera;
    engine::Ref<engine::Transform> Target;
    std::vector<engine::Ref<engine::GameObject>> Parallaxes;  // background templates
    engine::Ref<SkyboxSetter> skyboxSetter;
    engine::Ref<WaterMaterialSetter> waterMaterialSetter;
    engine::Ref<BalloonParallax> m_Ballons;

    // State
    std::vector<engine::Ref<Parallax>> _parallaxes;
    int _currentIndex = -1;
    engine::Ref<DataManager> _data;
    engine::Tween StartEffectTween, StopEffectTween;

    Parallax* Current() const;
    void NextStage(region_type type);
    void StartEffect() override;
    void StopEffect() override;
    void setSlowMove() {}
    void setNormalMove() {}
    void setParallax(region_type type);
    bool isParallaxExists(region_type type) const;
    void SetNewParallax(Parallax* p);
    // Builds the backgrounds from the route (runs when the data store answers).
    void Build(DataManager* data);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    int indexOf(region_type type) const;
    void playMusic(const Parallax* p);
};

}  // namespace rivertow
