/*
 * Fills the river map with drifting clouds when the component wakes. Awake settles the wind first,
 * because InitClouds passes it on through SpawnClouds to CloudScript::Init as the direction of
 * travel. The clouds share one material made here, so a change to it through GetCloudsMaterial
 * shows on them together.
 */
#include "map/CloudsController.h"

#include <algorithm>

#include "map/CloudScript.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace rivertow {

void CloudsController::SpawnPointCloud::Reflect(engine::FieldVisitor& v) {
    v.field("_pointCloud", _pointCloud).field("_spawnRadiusCloud", _spawnRadiusCloud);
}
void CloudsController::SpawnCloudPoints::Reflect(engine::FieldVisitor& v) {
    v.field("Points", Points);
}

void CloudsController::Reflect(engine::FieldVisitor& v) {
    v.field("m_CloudPrefab", m_CloudPrefab)
        .field("m_Sprites", m_Sprites)
        .field("m_SpawnPointsArray", m_SpawnPointsArray)
        .field("m_MapSize", m_MapSize)
        .field("m_MinSpeed", m_MinSpeed)
        .field("m_MaxSpeed", m_MaxSpeed)
        .field("m_MinMoveAngle", m_MinMoveAngle)
        .field("m_MaxMoveAngle", m_MaxMoveAngle)
        .field("m_DefaultMaterial", m_DefaultMaterial);
}

void CloudsController::Awake() {
    const float a = engine::Random::Range(m_MinMoveAngle, m_MaxMoveAngle);
    const float b = engine::Random::Range(m_MinMoveAngle, m_MaxMoveAngle);
    // The two random values serve as x and y parts of a direction: 0.6 and 0.8 give a wind of
    // (-0.6, -0.8). Near zero there is no direction to normalise, so the wind is zero and Init
    // leaves the clouds still.
    const engine::Vector3 w{-a, -b, 0};
    m_WindDirection = w.magnitude() > 1e-5f ? w.normalized() : engine::Vector3{0, 0, 0};
    InitClouds();
}

void CloudsController::InitClouds() {
    // Working on a copy keeps the fading out of the default material.
    m_CloudMaterial =
        m_DefaultMaterial ? engine::Material::Copy(*m_DefaultMaterial) : engine::Material::Create("Clouds");
    // Shuffle: a fresh random key for every picture, sorted by key.
    std::vector<std::pair<float, const engine::Sprite*>> keyed;
    for (const std::string& id : m_Sprites)
        keyed.emplace_back(engine::Random::value(), engine::Sprites::Find(id));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    if (m_SpawnPointsArray.empty()) {
        m_CurrentPoints = nullptr;
        return;
    }
    m_SelectedPointsIndex = engine::Random::Range(0, static_cast<int>(m_SpawnPointsArray.size()));
    // Points into m_SpawnPointsArray, so it holds only while that vector is not resized.
    m_CurrentPoints = &m_SpawnPointsArray[static_cast<size_t>(m_SelectedPointsIndex)];
    size_t next = 0;
    for (const SpawnPointCloud& p : m_CurrentPoints->Points) {
        // The index wraps: with three pictures the fourth cloud takes the first again.
        const engine::Sprite* pic = keyed.empty() ? nullptr : keyed[next++ % keyed.size()].second;
        SpawnClouds(p._pointCloud, p._spawnRadiusCloud, pic);
    }
}

void CloudsController::SpawnClouds(engine::Vector2 _pointCloud, float _spawnRadiusCloud,
                                   const engine::Sprite* _Sprites) {
    if (!m_CloudPrefab) {
        engine::Log::Warning("CloudsController: no cloud template; the map has no clouds");
        return;
    }
    engine::GameObject* go = engine::Instantiate(m_CloudPrefab->gameObject(), transform());
    if (!go) return;
    go->SetActive(true);
    auto* cloud = go->GetComponent<CloudScript>();
    if (!cloud) return;
    engine::Vector2 dir = engine::Random::insideUnitCircle();
    dir = dir.magnitude() > 1e-5f ? dir.normalized() : engine::Vector2{0, 0};
    const engine::Vector3 local{_pointCloud.x + dir.x * _spawnRadiusCloud,
                                _pointCloud.y + dir.y * _spawnRadiusCloud, 0};
    // Must come before Init, which reads this position as the start of the drift.
    go->transform()->set_localPosition(local);
    const float speed = engine::Random::Range(m_MinSpeed, m_MaxSpeed);
    // With wind (-1, 0) and map size 51.17, a cloud at x 10 drifts to -41.17, and its copy, offset
    // by +51.17, is then at 10.
    cloud->Init(_Sprites, speed, local + m_WindDirection * m_MapSize, m_WindDirection * -m_MapSize,
                m_CloudMaterial);
    m_Clouds.emplace_back(cloud);
}

REGISTER_COMPONENT(CloudsController) {}

}  // namespace rivertow
