/*
 * Runs two independent effects. The first measures how far Target moved since the last frame and
 * passes the opposite movement to its layers, which scale it per axis. The second has a coroutine
 * that draws a cloud kind by weight and launches it, while Update drifts the clouds and retires
 * those past the end. Both halves of the sky share _sky_pool, where a renderer without a sprite is
 * free for reuse.
 */
#include "voyage/NParallax_general.h"

#include "platform/Random.h"

namespace rivertow {

using namespace engine;

void NParallax_layer::Reflect(FieldVisitor& v) {
    v.field("Speed", Speed);
}

void NParallax_layer::Move(Vector3 delta) {
    transform()->Translate({delta.x * Speed.x, delta.y * Speed.y, delta.z * Speed.z}, true);
}

void NParallax_general::Reflect(FieldVisitor& v) {
    v.field("layers", layers).field("Target", Target);
}

void NParallax_general::Start() {
    // The first Update measures from here, so Target should be set by now; otherwise the layers
    // would shift by more than its real movement.
    if (Target) oldPos = Target->position();
}

void NParallax_general::Update() {
    if (!Target) return;
    const Vector3 now = Target->position();
    // Old minus new, so layers go against the target: a move of 2 to the right with Speed.x 0.5
    // shifts a layer by -1.
    delta = oldPos - now;
    for (auto& l : layers)
        if (l) l->Move(delta);
    oldPos = now;
}

void NParallax_SkyLayer::Reflect(FieldVisitor& v) {
    v.field("StartPosition", StartPosition)
        .field("EndPosition", EndPosition)
        .field("sortingLayer", sortingLayer)
        .field("sortingOrder", sortingOrder)
        .field("Speed", Speed)
        .field("SpawnTimeRange", SpawnTimeRange)
        .field("SpawnVerticalRange", SpawnVerticalRange)
        .field("SkyItems", SkyItems);
}

void NParallax_SkyLayer::Start() {
    StartCoroutine(Spawner());
}

Routine NParallax_SkyLayer::Spawner() {
    for (;;) {
        // The first cloud starts without a wait. With no kinds the index is -1, which SpawnSky
        // ignores.
        SpawnSky(RandomSpawn());
        co_await WaitForSeconds(Random::Range(SpawnTimeRange.x, SpawnTimeRange.y));
    }
}

// Weights need not add up to any fixed total: with 1 and 3 the draw runs from 0 to 4, 0.8 picks
// the first and 2.5 the second. The total is summed once and kept, so later changes to the weights
// do not reach it.
int NParallax_SkyLayer::drawOnce() {
    if (AllChanseCalcs == 0)
        for (const auto& s : SkyItems) AllChanseCalcs += s.SpawnPercent;
    const float r = Random::Range(0.0f, AllChanseCalcs);
    float sum = 0;
    for (int i = 0; i < static_cast<int>(SkyItems.size()); ++i) {
        sum += SkyItems[i].SpawnPercent;
        if (sum >= r) return i;
    }
    return static_cast<int>(SkyItems.size()) - 1;
}

int NParallax_SkyLayer::RandomSpawn() {
    // drawOnce would give -1 for an empty list, and the redraw test below uses the result as an
    // index.
    if (SkyItems.empty()) return -1;
    int kind = drawOnce();
    // Avoid two clouds of the same picture in a row; after five redraws take what comes.
    for (int redraw = 0; redraw < 5 && !_sky_pool.empty() && _sky_pool.back() &&
                         _sky_pool.back()->sprite() == SkyItems[kind].Sprite;
         ++redraw)
        kind = drawOnce();
    return kind;
}

SpriteRenderer* NParallax_SkyLayer::getAvaibleEmpty() const {
    for (const auto& r : _sky_pool)
        if (r && !r->sprite()) return r.get();
    return nullptr;
}

void NParallax_SkyLayer::SpawnSky(int kind) {
    if (kind < 0 || kind >= static_cast<int>(SkyItems.size()) || !StartPosition) return;
    SpriteRenderer* r = getAvaibleEmpty();
    if (r) {
        r->set_sprite(SkyItems[kind].Sprite);
    } else {
        GameObject* go = GameObject::Create("Sky", transform());
        r = go->AddComponent<SpriteRenderer>();
        r->set_sprite(SkyItems[kind].Sprite);
        // Sorting is set only at creation; a reused renderer keeps it and needs just a new sprite
        // and position.
        r->sortingOrder = sortingOrder;
        r->sortingLayerName = sortingLayer;
        _sky_pool.emplace_back(r);
    }
    r->transform()->set_position(StartPosition->position() +
                                 Vector3{0, Random::Range(SpawnVerticalRange.x, SpawnVerticalRange.y), 0});
}

void NParallax_SkyLayer::Update() {
    const float step = Speed * Time::deltaTime();
    const float end = EndPosition ? EndPosition->position().x : 0;
    for (auto& r : _sky_pool) {
        if (!r || !r->sprite()) continue;
        r->transform()->Translate({step, 0, 0}, true);
        const float x = r->transform()->position().x;
        // The sign of Speed decides which side is past the end: at Speed -1 with the end at -20, a
        // cloud at -20.5 is retired. Clearing the sprite hides it and frees the renderer; without
        // an EndPosition clouds are not retired.
        if (EndPosition && (Speed > 0 ? x > end : x < end))
            r->set_sprite(static_cast<const Sprite*>(nullptr));
    }
}

REGISTER_COMPONENT(NParallax_layer) {}
REGISTER_COMPONENT(NParallax_general) {}
REGISTER_COMPONENT(NParallax_SkyLayer) {}

}  // namespace rivertow
