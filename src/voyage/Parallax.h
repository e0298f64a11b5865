#pragma once
// Parallax: one region background of the voyage. It carries the region's music, sky, water
// material, fog and optional weather effect, and its child layers (ParallaxLayer) scroll at
// their own fractions of the camera's movement. Only the shown background moves; it updates
// the camera rig's brain by hand late in the frame so the layers follow the camera's final
// place, not last frame's.
//
// SkyboxSetter puts the shown background's sky on the camera.
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Material.h"
#include "platform/render/Skybox.h"

namespace rivertow {

class DataManager;
class ParallaxLayer;
class WeatherEffects;
class BalloonParallax;

// The fog shader of the background sprites: tints each sprite towards "_FogColor" by
// "_FogNear" / "_FogMax" (more fog as the weather pulls "_FogMax" in).
namespace FogShader {
inline constexpr const char* kName = "Sprites/Fog";
void Register();
float Amount(const engine::Material& m);
}  // namespace FogShader

// The scenery's own random numbers: while one stands, draws come from a stream of the
// backgrounds apart from the game's, so clouds and balloons never change the waves or the
// weather a seed gives.
class SceneryRandom {
  public:
    SceneryRandom();
    ~SceneryRandom();
    SceneryRandom(const SceneryRandom&) = delete;
    SceneryRandom& operator=(const SceneryRandom&) = delete;

  private:
    engine::RandomStreamScope scope_;
};

class Parallax : public engine::Component {
  public:
    // Settings (scene)
    const engine::AudioClip* Music = nullptr;
    region_type type = region_type::Forest;
    engine::MaterialPtr skybox;
    engine::MaterialPtr WaterMaterial;
    engine::MaterialPtr Fog;
    engine::Ref<WeatherEffects> Effect;

    // State
    engine::Ref<engine::CameraBrain> CCam;
    engine::Ref<engine::VirtualCamera> VCam;
    engine::Ref<engine::Transform> _target;
    std::vector<engine::Ref<ParallaxLayer>> _parallaxLayers;
    engine::Ref<DataManager> _dataManager;
    engine::MaterialPtr _fog;
    engine::Vector3 delta;
    engine::Vector3 _oldPosition;
    float _verticalView = 0;
    float _oldOrtoSize = 0;
    engine::Vector2 newPosEffect;
    engine::FramingTransposer* transposer = nullptr;
    engine::Ref<BalloonParallax> m_Ballons;
    bool isInit = false;

    engine::Vector3 Center() const;
    void Init(engine::Transform* Target, engine::CameraBrain* CCam, engine::VirtualCamera* VCam);
    // The background starts tracking from where the camera stands now: shown for the first
    // time at a lock far down the river, its layers would otherwise jump by the whole distance.
    void ResetTracking();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
};

class SkyboxSetter : public engine::Component {
  public:
    engine::Ref<engine::Skybox> skybox;
    engine::Ref<Parallax> currentParallax;

    Parallax* get_Parallax() const { return currentParallax.get(); }
    void set_Parallax(Parallax* p);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
