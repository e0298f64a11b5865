#pragma once
// ParallaxLayer: one scrolling layer of a region background. Its children at set-up are the
// tile templates; the layer lays copies of them side by side over its width, cycling through
// the templates in x order, moves by its fraction of the camera's movement and, once the
// tiles' middle has fallen a quarter of the width behind the camera (or ahead of it), moves
// the far end's tile to the other end, one tile a frame, so the row never ends.
// ParallaxTile is one live tile; ParallaxSky is the layer of drifting clouds.
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class Parallax;

class ParallaxTile : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    int _index = 0;
    std::vector<engine::Ref<engine::GameObject>> _backgroundObjects;

    int Index() const { return _index; }
    int Depth() const;
    void set_Depth(int order);
    // Takes a decoration: parented here, shown, drawn just above the tile.
    void SetBackgroundObject(engine::GameObject* obj);
    // Hides and gives back every decoration.
    std::vector<engine::Ref<engine::GameObject>> RemoveBackgroundObjects();
};

class ParallaxLayer : public engine::Component {
  public:
    struct TilePreset {
        std::string name;
        const engine::Sprite* sprite = nullptr;
        std::string layerSortName;
        engine::Color color = engine::Color::white();
        float width = 0;
        engine::Vector3 scale{1, 1, 1};
        engine::Vector3 position;
        engine::MaterialPtr material;
        std::vector<engine::Ref<engine::GameObject>> decorations;
        std::vector<std::vector<engine::Ref<engine::GameObject>>> backgroundObjectsFree;
        std::vector<engine::Vector3> backgroundObjectsPositions;
        // Tile advance: width times the x scale.
        float advance() const { return width * scale.x; }
    };

    // Settings (scene)
    float _layerWidth = 180;
    engine::Vector3 _speedMultiplier{0.5f, 0, 0};
    std::string _tileTemplate;  // prefab of a tile; empty: a plain sprite tile
    int _orderInLayer = 0;
    bool debug = false;

    // State
    engine::Ref<Parallax> _controller;
    engine::MaterialPtr _fog;
    std::vector<TilePreset> _tilePresets;
    std::vector<engine::Ref<ParallaxTile>> _tileParts;
    engine::Vector3 move;
    engine::Ref<ParallaxTile> tile;
    engine::Vector3 tilePos;
    float middle_pos = 0;

    const std::string& TileTemplate() const { return _tileTemplate; }

    virtual void Init(Parallax* controller, engine::MaterialPtr fog);
    virtual void SetBackgroundObjects(int tilePresetIndex, int tileIndex);
    virtual void HideBackgroundObjects(int tilePresetIndex, int tileIndex);
    virtual void PreUpdate() {}
    virtual void UpdateItem();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    // The preset read from a template child; `width` is left to the caller.
    TilePreset readPreset(engine::GameObject* templ) const;
    // Inserts before the first preset whose x is not below the new one's.
    void insertPreset(TilePreset p);
    // A live tile of preset `index` at local x, appended to _tileParts.
    ParallaxTile* makeTile(int index, float x, bool named);
    // Lays tiles from `x` while x < `until`.
    void layTiles(float x, float until, bool named);
    // An idle copy of decoration `i` of preset `p` (a new one when none is idle).
    engine::GameObject* takeDecoration(TilePreset& p, int i, ParallaxTile* on);
    float tileAdvance(const ParallaxTile* t) const;
};

class ParallaxSky : public ParallaxLayer {
  public:
    engine::Vector2 _tileSize{20, 20};
    engine::Vector2 _cloudsOnCell{0, 5};  // inclusive range of clouds per cell
    engine::Vector2 _matrixSize{3, 2};    // columns, rows of cells per tile
    float _speed = 0.1f;                  // drift, world units per second

    std::map<const engine::GameObject*, int> cloudsObjects;
    engine::Vector3 constMove;

    void Init(Parallax* controller, engine::MaterialPtr fog) override;
    void SetBackgroundObjects(int tilePresetIndex, int tileIndex) override;
    void HideBackgroundObjects(int tilePresetIndex, int tileIndex) override;
    void PreUpdate() override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
