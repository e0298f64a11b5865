#pragma once
// CloudsController: the clouds over the river map. At creation it picks a wind direction and
// one of its sets of spawn points, and puts a cloud on the edge of each point's circle, each
// with a picture (shuffled, reused when they run out), a speed and the shared cloud material
// whose opacity the fader changes with the zoom.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace rivertow {

class CloudScript;

class CloudsController : public engine::Component {
  public:
    struct SpawnPointCloud {
        engine::Vector2 _pointCloud{0, 0};
        float _spawnRadiusCloud = 0;
        void Reflect(engine::FieldVisitor& v);
    };
    struct SpawnCloudPoints {
        std::vector<SpawnPointCloud> Points;
        void Reflect(engine::FieldVisitor& v);
    };

    engine::Ref<CloudScript> m_CloudPrefab;
    std::vector<std::string> m_Sprites;
    std::vector<SpawnCloudPoints> m_SpawnPointsArray;
    float m_MapSize = 51.17f;
    float m_MinSpeed = 0.2f, m_MaxSpeed = 0.5f;
    float m_MinMoveAngle = -1, m_MaxMoveAngle = 1;
    engine::MaterialPtr m_DefaultMaterial;

    int m_SelectedPointsIndex = 0;
    const SpawnCloudPoints* m_CurrentPoints = nullptr;
    std::vector<engine::Ref<CloudScript>> m_Clouds;
    engine::Vector3 m_WindDirection{0, 0, 0};

    const engine::MaterialPtr& GetCloudsMaterial() const { return m_CloudMaterial; }
    void InitClouds();
    void SpawnClouds(engine::Vector2 _pointCloud, float _spawnRadiusCloud, const engine::Sprite* _Sprites);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    engine::MaterialPtr m_CloudMaterial;
};

}  // namespace rivertow
