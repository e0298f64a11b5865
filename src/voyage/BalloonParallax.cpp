/*
 * Spawns groups of balloons along a long route and moves them with the background. Init ties the
 * component to the shown Parallax and, on every other long voyage, starts one SpawnBallons routine
 * per band. Each routine places its balloons over several frames and hands them to a randomly
 * picked BalloonsContainer. From then on UpdateBalloons passes the movement on to the containers,
 * which shift their own balloons.
 */
#include "voyage/BalloonParallax.h"

#include <cmath>
#include <optional>

#include "core/DataManager.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "voyage/Parallax.h"

namespace rivertow {

using namespace engine;

// ---- BalloonsContainer ----

void BalloonsContainer::Reflect(FieldVisitor& v) {
    v.field("m_Settings", m_Settings).field("m_Speed", m_Speed);
}

void BalloonsContainer::Init(Parallax* parallax) {
    m_Parallax = parallax;
    m_MainCamera = parallax && parallax->CCam ? parallax->CCam->GetComponent<Camera>() : nullptr;
}

void BalloonsContainer::AddBalloon(Transform* balloon) {
    if (!balloon) return;
    balloon->set_localScale({m_Settings.BallonScale, m_Settings.BallonScale, 1});
    m_Ballons.emplace_back(balloon);
}

void BalloonsContainer::UpdateItem(Vector3 delta) {
    const float drift = m_Speed * Time::deltaTime();
    m_Move = {delta.x * m_Settings.SpeedMultiplier.x, delta.y * m_Settings.SpeedMultiplier.y,
              delta.z * m_Settings.SpeedMultiplier.z};
    // Balloons destroyed elsewhere stay in the list as empty references and are skipped. The
    // others get the drift, which depends on frame time, plus their layer's share of the movement:
    // a delta of 2 with a multiplier of 0.5 adds 1.
    for (auto& b : m_Ballons) {
        if (!b) continue;
        Vector3 p = b->position();
        p.x += drift;
        b->set_position(p + m_Move);
    }
}

// ---- BalloonParallax ----

void BalloonParallax::Reflect(FieldVisitor& v) {
    v.field("m_SpawnCount", m_SpawnCount)
        .field("m_CountInGroup", m_CountInGroup)
        .field("m_Containers", m_Containers)
        .field("m_MinLevelDistance", m_MinLevelDistance)
        .field("m_MinBallonDistance", m_MinBallonDistance)
        .field("m_BallonPrefab", m_BallonPrefab)
        .field("m_Sprites", m_Sprites)
        .field("m_MaxPlaceTries", m_MaxPlaceTries);
}

void BalloonParallax::Init(DataManager* _data, Parallax* _region) {
    m_Data = _data;
    // This comes before spawning because SpawnPoints and the routines read m_Region and m_Fog.
    SetParallax(_region);
    if (!_data) return;
    const float length = _data->player.Track.getAllDistance();
    if (length < m_MinLevelDistance) {
        // A short route spawns nothing but arms the flag, so the next long one gets balloons. Long
        // routes flip it below and so alternate.
        _data->player.IsSpawnBallons = true;
        return;
    }
    // SetParallax leaves the old fog in place when the region is null; here it is dropped.
    m_Fog = _region && _region->Fog ? Material::Copy(*_region->Fog) : nullptr;
    if (_data->player.IsSpawnBallons) SpawnPoints(length);
    _data->player.IsSpawnBallons = !_data->player.IsSpawnBallons;
}

void BalloonParallax::SetParallax(Parallax* _region) {
    // The old background is released first so it no longer points here, then movement stops for
    // one real second. A resume still pending from an earlier switch is cancelled, or it would end
    // the new pause too soon.
    if (m_Region && m_Region.get() != _region) {
        m_Region->m_Ballons = nullptr;
        m_IsUpdateBallons = false;
        if (resume_) StopCoroutine(resume_);
        resume_ = StartCoroutine(ResumeLater());
    }
    m_Region = _region;
    if (!_region) return;
    _region->m_Ballons = this;
    m_Fog = _region->Fog ? Material::Copy(*_region->Fog) : nullptr;
    for (auto& c : m_Containers) {
        if (!c) continue;
        c->Init(_region);
        for (auto& b : c->m_Ballons) {
            auto* sr = b ? b->GetComponent<SpriteRenderer>() : nullptr;
            // Balloons already in the sky take the new background's fog, each with a copy of its
            // own.
            if (sr && m_Fog) sr->set_material(Material::Copy(*m_Fog));
        }
    }
}

Routine BalloonParallax::ResumeLater() {
    co_await WaitForSecondsRealtime(1.0f);
    m_IsUpdateBallons = true;
}

void BalloonParallax::UpdateBalloons(Vector3 _delta) {
    if (!m_IsUpdateBallons) return;
    for (auto& c : m_Containers)
        if (c) c->UpdateItem(_delta);
}

void BalloonParallax::SpawnPoints(float routeLength) {
    // The upper bound of an integer range is left out, hence the + 1: limits of 0 and 3 can give
    // 0, 1, 2 or 3. A result of 0 must return before the division below.
    const int count = Random::Range(static_cast<int>(m_SpawnCount.x), static_cast<int>(m_SpawnCount.y) + 1);
    if (count <= 0) return;
    // The first 50 units stay free. A route of 650 with 3 groups gives a step of 200 and bands of
    // 50-250, 250-450 and 450-650. Balloon centres spread over 80% of a band, here 160, so
    // neighbouring groups keep a gap.
    const float step = (routeLength - 50) / static_cast<float>(count);
    m_XSize = step * 0.8f;
    for (auto& c : m_Containers)
        if (c) c->Init(m_Region.get());
    for (int i = 0; i < count; ++i)
        StartCoroutine(
            SpawnBallons({step * static_cast<float>(i) + 50, step * static_cast<float>(i + 1) + 50}, i));
}

void BalloonParallax::SetBallonSettings(SpriteRenderer* balloon, const BalloonsContainer* container) {
    if (!balloon) return;
    // With no sprites listed the balloon keeps the one it came with.
    if (!m_Sprites.empty())
        balloon->set_sprite(m_Sprites[Random::Range(0, static_cast<int>(m_Sprites.size()))]);
    if (m_Fog) balloon->set_material(Material::Copy(*m_Fog));
    if (container) balloon->sortingOrder = container->Settings().OrderInlayer;
}

bool BalloonParallax::IsCollapsed(const std::vector<Ref<SpriteRenderer>>& list,
                                  const SpriteRenderer* balloon) const {
    if (!balloon) return false;
    const Rect a = balloon->bounds();
    const Vector3 pa = balloon->transform()->position();
    for (const auto& other : list) {
        if (!other || other.get() == balloon) continue;
        const Rect b = other->bounds();
        const bool overlap =
            a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
        if (overlap) return true;
        // The boxes alone would let small balloons stand almost side by side, so their centres
        // must also be far enough apart.
        if (Vector3::Distance(pa, other->transform()->position()) < m_MinBallonDistance) return true;
    }
    return false;
}

Routine BalloonParallax::SpawnBallons(Vector2 band, int i) {
    const int n = Random::Range(static_cast<int>(m_CountInGroup.x), static_cast<int>(m_CountInGroup.y) + 1);
    GameObject* group = GameObject::Create("Ballon_Group_" + std::to_string(i), transform());
    group->transform()->set_position({(band.x + band.y) / 2, 0, 0});
    m_Groups.emplace_back(group);
    Ref<GameObject> groupRef(group);
    std::vector<Ref<SpriteRenderer>> placed;
    for (int k = 0; k < n && !m_Containers.empty(); ++k) {
        // The scope is ended before each wait and opened again after it, so it is not held while
        // other code runs between frames. A new co_await in this loop needs the same pair around
        // it.
        std::optional<SceneryRandom> scenery(std::in_place);
        BalloonsContainer* container =
            m_Containers[Random::Range(0, static_cast<int>(m_Containers.size()))].get();
        if (!groupRef || !container) co_return;
        GameObject* balloon =
            m_BallonPrefab.empty() ? nullptr : Engine::Get().Instantiate(m_BallonPrefab, group->transform());
        if (!balloon) balloon = GameObject::Create("Ballon", group->transform());
        auto* sr = balloon->GetComponent<SpriteRenderer>();
        if (!sr) sr = balloon->AddComponent<SpriteRenderer>();
        sr->sortingLayerName = "Background";
        SetBallonSettings(sr, container);
        bool free = false;
        for (int tries = 0; tries < m_MaxPlaceTries && !free; ++tries) {
            // The group may have been destroyed during the wait, and the unplaced balloon is its
            // child, so neither may be touched before this test.
            if (!groupRef) co_return;
            const float x = groupRef->transform()->position().x + Random::Range(-m_XSize / 2, m_XSize / 2);
            // Heights are whole numbers from 16 to 21, as 22 is excluded.
            balloon->transform()->set_position({x, static_cast<float>(Random::Range(16, 22)), 0});
            free = !IsCollapsed(placed, sr);
            if (free) break;
            scenery.reset();
            co_await NextFrame();
            scenery.emplace();
        }
        if (!free) {
            // The band is too crowded for one more: leave it out rather than try for ever.
            if (m_GaveUp++ == 0)
                Log::Warningf(
                    "BalloonParallax: no free place for a balloon of group {} after {} tries; left out", i,
                    m_MaxPlaceTries);
            Object::Destroy(balloon);
            scenery.reset();
            co_await NextFrame();
            continue;
        }
        placed.emplace_back(sr);
        // Until now the balloon hung under its group, out of reach of UpdateItem, so it stood
        // still while places were tried. Under the container its local z is set to 0 to lie in
        // that layer's plane.
        balloon->transform()->SetParent(container->transform(), true);
        Vector3 lp = balloon->transform()->localPosition();
        balloon->transform()->set_localPosition({lp.x, lp.y, 0});
        container->AddBalloon(balloon->transform());
        scenery.reset();
        co_await NextFrame();
    }
}

REGISTER_COMPONENT(BalloonsContainer) {}
REGISTER_COMPONENT(BalloonParallax) {}

}  // namespace rivertow
