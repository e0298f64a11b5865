#pragma once
// BalloonParallax: hot-air balloons scattered along a long route, every other long voyage.
// Each group stands in its own band of the route; a balloon that would overlap one already
// placed tries another place on the next frame. The balloons drift slowly and follow the
// camera at their layer's fractions (BalloonsContainer), with the shown background's fog.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class DataManager;
class Parallax;

class BalloonsContainer : public engine::Component {
  public:
    struct LayerSettings {
        engine::Vector3 SpeedMultiplier{0, 0, 0};
        int OrderInlayer = 0;
        float BallonScale = 1;
        void Reflect(engine::FieldVisitor& v) {
            v.field("SpeedMultiplier", SpeedMultiplier)
                .field("OrderInlayer", OrderInlayer)
                .field("BallonScale", BallonScale);
        }
    };

    LayerSettings m_Settings;
    float m_Speed = 0.1f;
    std::vector<engine::Ref<engine::Transform>> m_Ballons;
    engine::Ref<Parallax> m_Parallax;
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Vector3 m_Move;

    const LayerSettings& Settings() const { return m_Settings; }
    void Init(Parallax* parallax);
    void AddBalloon(engine::Transform* balloon);
    void UpdateItem(engine::Vector3 delta);

    void Reflect(engine::FieldVisitor& v) override;
};

class BalloonParallax : public engine::Component {
  public:
    // Settings (scene)
    engine::Vector2 m_SpawnCount{0, 3};
    engine::Vector2 m_CountInGroup{1, 5};
    std::vector<engine::Ref<BalloonsContainer>> m_Containers;
    float m_MinLevelDistance = 400;
    float m_MinBallonDistance = 5;
    std::string m_BallonPrefab;  // the balloon template
    std::vector<const engine::Sprite*> m_Sprites;
    // Tries a balloon may take to find a free place before its group gives it up. Every try
    // is one frame; a crowded band would otherwise keep a routine busy for the whole voyage.
    int m_MaxPlaceTries = 120;

    // State
    engine::Ref<DataManager> m_Data;
    engine::MaterialPtr m_Fog;
    engine::Ref<Parallax> m_Region;
    float m_XSize = 0;
    bool m_IsUpdateBallons = true;
    std::vector<engine::Ref<engine::GameObject>> m_Groups;  // spawned groups, first first
    int m_GaveUp = 0;                                       // balloons left out for want of room

    void Init(DataManager* _data, Parallax* _region);
    void SetParallax(Parallax* _region);
    void UpdateBalloons(engine::Vector3 _delta);
    void SpawnPoints(float routeLength);
    // Overlap of the balloon with any earlier one of the list (boxes touching count) or a
    // distance closer than m_MinBallonDistance.
    bool IsCollapsed(const std::vector<engine::Ref<engine::SpriteRenderer>>& list,
                     const engine::SpriteRenderer* balloon) const;
    void SetBallonSettings(engine::SpriteRenderer* balloon, const BalloonsContainer* container);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine SpawnBallons(engine::Vector2 band, int i);
    engine::Routine ResumeLater();
    engine::Coroutine resume_;
};

}  // namespace rivertow
