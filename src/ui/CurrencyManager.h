#pragma once
// CurrencyManager: the flying currency icons. A reward screen starts a flight at the place of
// the reward; 10 to 19 pooled icons scatter around it, then fly to the bank panel's icon of
// that currency, which pulses as each one lands. Bank counters ask GetUpdateDelay so that
// they start counting about two thirds into the first icon's flight.
//
// One process-wide object (a second copy destroys itself) on a screen-overlay canvas, with a
// fixed pool of icons made at creation. Flights and pulses run on real time, so they finish
// while game time is stopped.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class CurrencyManager : public engine::Component {
  public:
    struct CurrencyData {
        BankType Type = BankType::Silver;
        std::string Icon;  // sprite id of the flying icons ("" keeps the template's look)
        engine::Color Tint = engine::Color::white();
        bool IsAnimated = false;  // a flight has started and none of its icons has landed yet
        void Reflect(engine::FieldVisitor& v) {
            v.field("Type", Type).field("Icon", Icon).field("Tint", Tint);
        }
    };

    static CurrencyManager* Instance() { return _instance.get(); }

    std::string m_CoinPrefab = "ui/CurrencyIcon";  // prefab of one icon (an object with an image)
    int m_MaxItemsCount = 100;
    std::vector<CurrencyData> m_Data;
    float m_MinAnimDuration = 0.25f;
    float m_MaxAnimDuration = 0.75f;
    float m_OutPosSpread = 100;
    int m_MinSpawnCount = 10;
    int m_MaxSpawnCount = 20;  // exclusive
    float m_IconPulseMaxSize = 1.25f;
    std::deque<engine::Ref<engine::Image>> m_ItemsQueue;  // idle icons
    float m_FirstDelay = 0;

    void AnimateCurrency(engine::Vector3 _objPos, BankType _type);
    float GetUpdateDelay(BankType _currencyType) const;

    std::size_t idleCount() const { return m_ItemsQueue.size(); }
    int poolSize() const { return static_cast<int>(pool_.size()); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    void PrepairPrefabs();
    void Animate(engine::Vector3 _startPos, engine::Vector3 _endPos, BankType _type,
                 engine::RectTransform* _currencyIcon);
    void Arrive(engine::Image* icon, int dataIndex, const std::shared_ptr<engine::Sequence>& pulse,
                engine::Ref<engine::RectTransform> bankIcon);
    int dataIndexOf(BankType type) const;

    std::vector<engine::Ref<engine::Image>> pool_;
    inline static engine::Ref<CurrencyManager> _instance;
};

}  // namespace rivertow
