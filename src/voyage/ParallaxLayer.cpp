/*
 * Turns a layer's child objects into presets and keeps a row of live tiles made from them around
 * the controller's centre. Init reads and hides the children, then layTiles calls makeTile and
 * SetBackgroundObjects in turn for each place in the row. _tileParts runs from left to right, and
 * UpdateItem depends on that order when it takes a tile from one end and puts it at the other.
 * ParallaxSky shares the laying and wrapping but has its own Init, scatters its decorations at
 * random and adds a drift through PreUpdate.
 */
#include "voyage/ParallaxLayer.h"

#include <algorithm>

#include "platform/Random.h"
#include "voyage/Parallax.h"

namespace rivertow {

using namespace engine;

// ---- ParallaxTile ----

int ParallaxTile::Depth() const {
    return _spriteRenderer ? _spriteRenderer->sortingOrder : 0;
}

void ParallaxTile::set_Depth(int order) {
    if (_spriteRenderer) _spriteRenderer->sortingOrder = order;
}

void ParallaxTile::SetBackgroundObject(GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(transform(), false);
    _backgroundObjects.emplace_back(obj);
    obj->SetActive(true);
    // Every nested sprite gets the same order, replacing its own: on a tile of order 3 they all
    // become 4. ParallaxSky sets them again afterwards.
    for (SpriteRenderer* sr : obj->GetComponentsInChildren<SpriteRenderer>(true))
        sr->sortingOrder = Depth() + 1;
}

std::vector<Ref<GameObject>> ParallaxTile::RemoveBackgroundObjects() {
    for (auto& o : _backgroundObjects)
        if (o) o->SetActive(false);
    // The list keeps the order in which decorations were added, empty refs included, because
    // ParallaxLayer::HideBackgroundObjects matches entries to pools by position.
    std::vector<Ref<GameObject>> out = _backgroundObjects;
    _backgroundObjects.clear();
    return out;
}

// ---- ParallaxLayer ----

void ParallaxLayer::Reflect(FieldVisitor& v) {
    v.field("_layerWidth", _layerWidth)
        .field("_speedMultiplier", _speedMultiplier)
        .field("_tileTemplate", _tileTemplate)
        .field("_orderInLayer", _orderInLayer)
        .field("debug", debug);
}

ParallaxLayer::TilePreset ParallaxLayer::readPreset(GameObject* templ) const {
    TilePreset p;
    p.name = templ->name();
    // A template without a sprite renderer still gives a preset, with no sprite and the default
    // white colour.
    if (auto* sr = templ->GetComponent<SpriteRenderer>()) {
        p.sprite = sr->sprite();
        p.layerSortName = sr->sortingLayerName;
        p.color = sr->color();
        p.material = sr->sharedMaterial();
    }
    p.scale = templ->transform()->localScale();
    p.position = templ->transform()->localPosition();
    return p;
}

void ParallaxLayer::insertPreset(TilePreset p) {
    // Keeps the presets in ascending x, which becomes the order of the tiles. With presets at 5
    // and 20, another at 20 goes between them, ahead of the older one.
    auto it = std::find_if(_tilePresets.begin(), _tilePresets.end(),
                           [&](const TilePreset& q) { return !(q.position.x < p.position.x); });
    _tilePresets.insert(it, std::move(p));
}

void ParallaxLayer::Init(Parallax* controller, MaterialPtr fog) {
    _controller = controller;
    _fog = std::move(fog);
    // Templates are gathered before any tile is made, because tiles become children of the same
    // transform. A second Init would take those tiles for templates.
    std::vector<GameObject*> templates;
    for (int i = 0; i < transform()->childCount(); ++i)
        templates.push_back(transform()->GetChild(i)->gameObject());
    for (GameObject* templ : templates) {
        TilePreset p = readPreset(templ);
        // The slightly reduced width makes neighbours overlap and hides seams: a sprite 20 wide
        // advances 19.98 at scale 1. Without a sprite the width is 0, and layTiles stops after
        // that tile.
        p.width = p.sprite ? p.sprite->size().x * 0.999f : 0;
        if (_fog) p.material = _fog;
        for (int c = 0; c < templ->transform()->childCount(); ++c) {
            GameObject* deco = templ->transform()->GetChild(c)->gameObject();
            for (SpriteRenderer* sr : deco->GetComponentsInChildren<SpriteRenderer>(true))
                sr->set_sharedMaterial(p.material);
            // These three lists run in parallel: entry i of each belongs to the same decoration.
            // The pool starts empty because the decoration itself serves only as the source for
            // copies.
            p.decorations.emplace_back(deco);
            p.backgroundObjectsFree.emplace_back();
            p.backgroundObjectsPositions.push_back(deco->transform()->localPosition());
        }
        insertPreset(std::move(p));
        templ->SetActive(false);
    }
    // With a width of 180 the row starts at -90 and goes on while x is below 120; an advance of 20
    // gives 11 tiles, the last at 110.
    layTiles(-_layerWidth * 0.5f, _layerWidth / 1.5f, true);
}

void ParallaxLayer::layTiles(float x, float until, bool named) {
    if (_tilePresets.empty()) return;
    int n = 0;
    // A preset without width would never advance: one tile of it is all there is.
    while (x < until) {
        // Cycles through the presets: three of them give 0, 1, 2, 0 and so on.
        const int index = n % static_cast<int>(_tilePresets.size());
        makeTile(index, x, named);
        // Must come straight after makeTile, since it decorates the last entry of _tileParts. The
        // call is virtual, so a sky layer scatters its clouds here.
        SetBackgroundObjects(index, n);
        const float step = _tilePresets[index].advance();
        if (!(step > 0)) break;
        x += step;
        ++n;
    }
}

ParallaxTile* ParallaxLayer::makeTile(int index, float x, bool named) {
    const TilePreset& p = _tilePresets[index];
    GameObject* go = nullptr;
    if (!_tileTemplate.empty()) go = Engine::Get().Instantiate(_tileTemplate, transform());
    // Also the fallback when the named prefab cannot be instantiated. The components below are
    // added only if the object lacks them.
    if (!go) go = GameObject::Create("Tile", transform());
    if (named) go->set_name(p.name + "_" + std::to_string(index));
    // The template's own position is not applied; its x has only decided the order of the presets.
    go->transform()->set_localPosition({x, 0, 0});
    go->transform()->set_localScale(p.scale);
    auto* sr = go->GetComponent<SpriteRenderer>();
    if (!sr) sr = go->AddComponent<SpriteRenderer>();
    sr->set_sprite(p.sprite);
    sr->set_color(p.color);
    sr->set_sharedMaterial(p.material);
    sr->sortingLayerName = p.layerSortName;
    sr->sortingOrder = _orderInLayer;
    auto* t = go->GetComponent<ParallaxTile>();
    if (!t) t = go->AddComponent<ParallaxTile>();
    t->_spriteRenderer = sr;
    // This is the preset's index, not the tile's place in the row, so it stays valid when
    // UpdateItem rotates _tileParts.
    t->_index = index;
    go->SetActive(true);
    _tileParts.emplace_back(t);
    return t;
}

// Takes the longest idle copy from the pool, and adds a new one first if the pool is empty. The
// result can be null, for instance when the source decoration is gone, so callers test it.
GameObject* ParallaxLayer::takeDecoration(TilePreset& p, int i, ParallaxTile* on) {
    auto& idle = p.backgroundObjectsFree[i];
    if (idle.empty()) {
        GameObject* copy =
            p.decorations[i] ? Engine::Get().Instantiate(p.decorations[i].get(), on->transform()) : nullptr;
        if (!copy) return nullptr;
        idle.emplace_back(copy);
    }
    GameObject* obj = idle.front().get();
    idle.erase(idle.begin());
    return obj;
}

void ParallaxLayer::SetBackgroundObjects(int tilePresetIndex, int) {
    if (tilePresetIndex < 0 || tilePresetIndex >= static_cast<int>(_tilePresets.size()) || _tileParts.empty())
        return;
    ParallaxTile* t = _tileParts.back().get();
    TilePreset& p = _tilePresets[tilePresetIndex];
    for (int i = 0; i < static_cast<int>(p.decorations.size()); ++i) {
        GameObject* obj = takeDecoration(p, i, t);
        if (!obj) continue;
        t->SetBackgroundObject(obj);
        // Set after the decoration has been parented to the tile, because the stored position is
        // relative to the tile.
        obj->transform()->set_localPosition(p.backgroundObjectsPositions[i]);
    }
}

// The preset index must be the one the tile was made from, or its decorations land in the pools of
// another preset. Returned objects are parented to the layer, so they no longer belong to the
// tile.
void ParallaxLayer::HideBackgroundObjects(int tilePresetIndex, int tileIndex) {
    if (tilePresetIndex < 0 || tilePresetIndex >= static_cast<int>(_tilePresets.size())) return;
    if (tileIndex < 0 || tileIndex >= static_cast<int>(_tileParts.size()) || !_tileParts[tileIndex]) return;
    TilePreset& p = _tilePresets[tilePresetIndex];
    auto objs = _tileParts[tileIndex]->RemoveBackgroundObjects();
    for (std::size_t i = 0; i < objs.size() && i < p.backgroundObjectsFree.size(); ++i) {
        if (!objs[i]) continue;
        objs[i]->transform()->SetParent(transform(), false);
        p.backgroundObjectsFree[i].push_back(objs[i]);
    }
}

float ParallaxLayer::tileAdvance(const ParallaxTile* t) const {
    if (!t || t->Index() < 0 || t->Index() >= static_cast<int>(_tilePresets.size())) return 0;
    return _tilePresets[t->Index()].advance();
}

void ParallaxLayer::UpdateItem() {
    PreUpdate();
    const Vector3 delta = _controller ? _controller->delta : Vector3{};
    move = {delta.x * _speedMultiplier.x, delta.y * _speedMultiplier.y, delta.z * _speedMultiplier.z};
    // With no usable end tile there is nothing to wrap, but the layer still moves.
    if (_tileParts.empty() || !_tileParts.front() || !_tileParts.back()) {
        transform()->Translate(move, true);
        return;
    }
    const float first = _tileParts.front()->transform()->position().x;
    const float last = _tileParts.back()->transform()->position().x;
    // Measured after the drift of PreUpdate but before this frame's parallax move, which therefore
    // counts in the next frame's check.
    middle_pos = (first + last) / 2;
    transform()->Translate(move, true);
    const float target = _controller ? _controller->Center().x : 0;
    if (_tileParts.size() < 2) return;
    // With a width of 180 the slack is 45: for a centre at 100, a middle below 55 sends the front
    // tile to the right end and one above 145 sends the back tile to the left. The gap between the
    // two limits keeps a tile from flipping back and forth.
    if (middle_pos < target - _layerWidth * 0.25f) {
        tile = _tileParts.front();
        const Transform* lastT = _tileParts.back()->transform();
        tilePos = tile->transform()->localPosition();
        tilePos.x = lastT->localPosition().x + tileAdvance(_tileParts.back().get());
        tile->transform()->set_localPosition(tilePos);
        // Keeps the list in step with the positions: A, B, C becomes B, C, A. The reverse
        // iterators in the other branch give C, A, B.
        std::rotate(_tileParts.begin(), _tileParts.begin() + 1, _tileParts.end());
    } else if (middle_pos > target + _layerWidth * 0.25f) {
        tile = _tileParts.back();
        const Transform* firstT = _tileParts.front()->transform();
        tilePos = tile->transform()->localPosition();
        tilePos.x = firstT->localPosition().x - tileAdvance(_tileParts.front().get());
        tile->transform()->set_localPosition(tilePos);
        std::rotate(_tileParts.rbegin(), _tileParts.rbegin() + 1, _tileParts.rend());
    }
}

// ---- ParallaxSky ----

void ParallaxSky::Reflect(FieldVisitor& v) {
    ParallaxLayer::Reflect(v);
    v.field("_tileSize", _tileSize)
        .field("_cloudsOnCell", _cloudsOnCell)
        .field("_matrixSize", _matrixSize)
        .field("_speed", _speed);
}

// Replaces the base set-up without calling it. The tile width comes from _tileSize, not from the
// sprite, the fog material is used even when null, and decorations keep their own materials.
void ParallaxSky::Init(Parallax* controller, MaterialPtr fog) {
    _controller = controller;
    _fog = std::move(fog);
    std::vector<GameObject*> templates;
    for (int i = 0; i < transform()->childCount(); ++i)
        templates.push_back(transform()->GetChild(i)->gameObject());
    for (GameObject* templ : templates) {
        TilePreset p = readPreset(templ);
        p.width = _tileSize.x;
        p.material = _fog;
        for (int c = 0; c < templ->transform()->childCount(); ++c) {
            GameObject* deco = templ->transform()->GetChild(c)->gameObject();
            p.decorations.emplace_back(deco);
            p.backgroundObjectsFree.emplace_back();
            p.backgroundObjectsPositions.push_back(deco->transform()->localPosition());
        }
        insertPreset(std::move(p));
        templ->SetActive(false);
    }
    // Only the start is shifted: with a width of 180 it falls between -135 and -45 while the end
    // stays at 90, so the number of tiles varies too.
    const float jitter = Random::Range(-_layerWidth / 4, _layerWidth / 4);
    layTiles(-_layerWidth * 0.5f + jitter, _layerWidth * 0.5f, false);
}

void ParallaxSky::SetBackgroundObjects(int tilePresetIndex, int) {
    if (tilePresetIndex < 0 || tilePresetIndex >= static_cast<int>(_tilePresets.size()) || _tileParts.empty())
        return;
    ParallaxTile* t = _tileParts.back().get();
    TilePreset& p = _tilePresets[tilePresetIndex];
    const int kinds = static_cast<int>(p.decorations.size());
    if (kinds == 0) return;
    // At least one column and row, so the cell size never divides by zero. A 20 by 20 tile with 3
    // columns and 2 rows has cells of about 6.67 by 10.
    const int cols = std::max(1, static_cast<int>(_matrixSize.x)),
              rows = std::max(1, static_cast<int>(_matrixSize.y));
    const float cw = _tileSize.x / static_cast<float>(cols), ch = _tileSize.y / static_cast<float>(rows);
    std::vector<int> bag;
    for (int a = 0; a < cols; ++a) {
        for (int d = 0; d < rows; ++d) {
            // The integer range leaves out its upper end, hence the + 1: settings 0 and 5 give 0
            // to 5 clouds.
            const int count =
                Random::Range(static_cast<int>(_cloudsOnCell.x), static_cast<int>(_cloudsOnCell.y) + 1);
            for (int k = 0; k < count; ++k) {
                // Each kind is drawn once before any repeats; the bag is refilled when empty and
                // carries over from cell to cell within the tile.
                if (bag.empty())
                    for (int i = 0; i < kinds; ++i) bag.push_back(i);
                const int pick = Random::Range(0, static_cast<int>(bag.size()));
                const int index = bag[pick];
                bag.erase(bag.begin() + pick);
                GameObject* obj = takeDecoration(p, index, t);
                if (!obj) continue;
                t->SetBackgroundObject(obj);
                // Clouds are added in random order, so the kind is remembered here for
                // HideBackgroundObjects to find the right pool.
                cloudsObjects[obj] = index;
                // Cells are laid around the tile's centre: for width 20 and 3 columns, column 0
                // covers about -10 to -3.33.
                const float x = Random::Range(a * cw - _tileSize.x / 2, (a + 1) * cw - _tileSize.x / 2);
                const float y = Random::Range(d * ch - _tileSize.y / 2, (d + 1) * ch - _tileSize.y / 2);
                obj->transform()->set_localPosition({x, y, 0});
                // Overrides the order given by SetBackgroundObject. On a tile of order 5, kind 0
                // gets 6, kind 1 gets 5 and kind 2 gets 4, behind the tile.
                for (SpriteRenderer* sr : obj->GetComponentsInChildren<SpriteRenderer>(true))
                    sr->sortingOrder = t->Depth() + 1 - index;
            }
        }
    }
}

void ParallaxSky::HideBackgroundObjects(int tilePresetIndex, int tileIndex) {
    if (tilePresetIndex < 0 || tilePresetIndex >= static_cast<int>(_tilePresets.size())) return;
    if (tileIndex < 0 || tileIndex >= static_cast<int>(_tileParts.size()) || !_tileParts[tileIndex]) return;
    TilePreset& p = _tilePresets[tilePresetIndex];
    for (auto& obj : _tileParts[tileIndex]->RemoveBackgroundObjects()) {
        if (!obj) continue;
        auto it = cloudsObjects.find(obj.get());
        if (it == cloudsObjects.end()) continue;
        const int i = it->second;
        // The entry lasts only while the cloud is on a tile; SetBackgroundObjects writes a new one
        // when the cloud is reused.
        cloudsObjects.erase(it);
        if (i < 0 || i >= static_cast<int>(p.backgroundObjectsFree.size())) continue;
        obj->transform()->SetParent(transform(), false);
        p.backgroundObjectsFree[i].push_back(obj);
    }
}

void ParallaxSky::PreUpdate() {
    // Scaled by the frame time, so the drift does not depend on the frame rate; it comes on top of
    // the camera's share of movement.
    constMove = {_speed * Time::deltaTime(), 0, 0};
    transform()->Translate(constMove, true);
}

REGISTER_COMPONENT(ParallaxTile) {}
REGISTER_COMPONENT(ParallaxLayer) {}
REGISTER_COMPONENT(ParallaxSky) {}

}  // namespace rivertow
