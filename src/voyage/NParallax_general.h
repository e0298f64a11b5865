#pragma once
// An older, simpler scrolling background: layers that move against the target's movement by
// their own factor per axis (NParallax_layer), and a sky band that keeps launching drifting
// cloud sprites from a start point until they pass an end point (NParallax_SkyLayer). No
// shipped scene uses it; a scene that holds it runs it through the engine's calls alone.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class NParallax_layer : public engine::Component {
  public:
    engine::Vector3 Speed{0, 0, 0};
    void Move(engine::Vector3 delta);
    void Reflect(engine::FieldVisitor& v) override;
};

class NParallax_general : public engine::Component {
  public:
    std::vector<engine::Ref<NParallax_layer>> layers;
    engine::Ref<engine::Transform> Target;
    engine::Vector3 delta, oldPos;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

class NParallax_SkyLayer : public engine::Component {
  public:
    struct SkyItem {
        const engine::Sprite* Sprite = nullptr;
        float SpawnPercent = 0;
        void Reflect(engine::FieldVisitor& v) {
            v.field("Sprite", Sprite).field("SpawnPercent", SpawnPercent);
        }
    };

    engine::Ref<engine::Transform> StartPosition, EndPosition;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    float Speed = 1;
    engine::Vector2 SpawnTimeRange{1, 2}, SpawnVerticalRange{0, 0};
    std::vector<SkyItem> SkyItems;
    std::vector<engine::Ref<engine::SpriteRenderer>> _sky_pool;
    float AllChanseCalcs = 0;

    // The drawn kind (its index), or -1 with no kinds.
    int RandomSpawn();
    void SpawnSky(int kind);
    engine::SpriteRenderer* getAvaibleEmpty() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

  private:
    int drawOnce();
    engine::Routine Spawner();
};

}  // namespace rivertow
