#pragma once
// ShipDamageAnimator: floating damage numbers over the tug ("-0.4 HP"). Damage is summed per
// kind (hull, rope); once a sum passes 0.1 a number is scheduled a moment later and shows
// everything that arrived meanwhile, rises and fades.
#include <string>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

class ShipDamageAnimator : public engine::Component, public IShipDamageAnimator {
  public:
    // Scene
    engine::Ref<engine::Transform> m_RopPoint, m_ShipPoint;
    engine::Color m_HotTempColor{1, 0.35f, 0.2f, 1}, m_ColdTempColor{0.4f, 0.75f, 1, 1},
        m_RopeColor{1, 0.85f, 0.3f, 1};
    float m_Height = 10;
    float m_Time = 1;
    std::string m_DamagePrefab;  // a prefab holding a text

    // Run-time
    float m_RopeDamage = 0, m_ShipDamage = 0;
    engine::Tween m_RopeSequence, m_ShipSequence;

    // Sums at or below this never show.
    static constexpr float kShowFrom = 0.1f;

    void ShipDamage(float value, bool isOverheat) override;
    void RopeDamaged(float value) override;
    engine::GameObject* CreateDamageObj(float value, engine::Transform* spawnPoint, engine::Color textColor);
    // The number's text: "-" + the amount to one decimal (halves to even) + " HP".
    static std::string DamageText(float value);

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;
};

}  // namespace rivertow
