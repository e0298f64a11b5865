/*
 * Flies pooled icons from a point to the bank panel's icon and pulses that icon as they land.
 * AnimateCurrency finds the target and brings both points into screen coordinates, Animate takes
 * icons from the queue and starts a sequence for each, and Arrive puts them back. Animate also
 * sets the flag and delay that GetUpdateDelay reads, so a counter should ask after the flight has
 * started.
 */
#include "ui/CurrencyManager.h"

#include "platform/Random.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "ui/UpPanelBank.h"

namespace rivertow {

void CurrencyManager::Reflect(engine::FieldVisitor& v) {
    v.field("m_CoinPrefab", m_CoinPrefab)
        .field("m_MaxItemsCount", m_MaxItemsCount)
        .field("m_Data", m_Data)
        .field("m_MinAnimDuration", m_MinAnimDuration)
        .field("m_MaxAnimDuration", m_MaxAnimDuration)
        .field("m_OutPosSpread", m_OutPosSpread)
        .field("m_MinSpawnCount", m_MinSpawnCount)
        .field("m_MaxSpawnCount", m_MaxSpawnCount)
        .field("m_IconPulseMaxSize", m_IconPulseMaxSize);
}

void CurrencyManager::Awake() {
    // The object that came first stays. Returning here keeps the extra copy from replacing it or
    // building a second pool.
    if (CurrencyManager* other = _instance.get(); other && other != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    PrepairPrefabs();
}

void CurrencyManager::PrepairPrefabs() {
    for (int i = 0; i < m_MaxItemsCount; ++i) {
        engine::GameObject* go = engine::Instantiate(m_CoinPrefab, transform());
        // One failure means the prefab is missing, so the loop stops. The pool stays empty and
        // later flights show nothing.
        if (!go) {
            engine::Log::Error("CurrencyManager: no icon prefab \"" + m_CoinPrefab + "\"; no flying icons");
            return;
        }
        engine::Image* img = go->GetComponent<engine::Image>();
        if (!img) img = go->AddComponent<engine::Image>();
        // Flying icons must not catch taps meant for the controls under them.
        img->raycastTarget = false;
        go->SetActive(false);
        pool_.emplace_back(img);
        m_ItemsQueue.emplace_back(img);
    }
}

int CurrencyManager::dataIndexOf(BankType type) const {
    // The first entry of a type wins. Callers take -1 as a currency without flying icons.
    for (std::size_t i = 0; i < m_Data.size(); ++i)
        if (m_Data[i].Type == type) return static_cast<int>(i);
    return -1;
}

void CurrencyManager::AnimateCurrency(engine::Vector3 _objPos, BankType _type) {
    UpPanelBank* bank = UpPanelBank::Instance();
    engine::RectTransform* icon = bank ? bank->GetIconTransform(_type) : nullptr;
    // With the bank icon hidden there is nowhere to land, so no flight starts.
    if (!icon || !icon->gameObject()->activeInHierarchy()) return;
    engine::Vector3 start = _objPos;
    engine::Vector3 end = icon->transform()->position();
    engine::Canvas* canvas = icon->canvas();
    if (canvas) canvas = canvas->rootCanvas();
    // On an overlay canvas positions are already screen positions; other modes need converting.
    // Both points go through the bank icon's canvas, so _objPos must be in the same world space as
    // that icon.
    if (canvas && canvas->renderMode != engine::Canvas::RenderMode::ScreenSpaceOverlay &&
        canvas->renderCamera()) {
        const engine::Vector2 s = canvas->WorldToScreen(start);
        const engine::Vector2 e = canvas->WorldToScreen(end);
        start = {s.x, s.y, 0};
        end = {e.x, e.y, 0};
    }
    Animate(start, end, _type, icon);
}

void CurrencyManager::Animate(engine::Vector3 _startPos, engine::Vector3 _endPos, BankType _type,
                              engine::RectTransform* _currencyIcon) {
    const int index = dataIndexOf(_type);
    if (index < 0) return;
    const int count = engine::Random::Range(m_MinSpawnCount, m_MaxSpawnCount);
    // Zero marks that no icon has drawn its duration yet. The field is shared by all currencies,
    // so the latest flight sets it.
    m_FirstDelay = 0;
    m_Data[static_cast<std::size_t>(index)].IsAnimated = true;
    // One holder for the whole flight: each landing can stop the pulse begun by the landing
    // before.
    auto pulse = std::make_shared<engine::Sequence>();
    const engine::Ref<engine::RectTransform> bankIcon(_currencyIcon);
    const CurrencyData& data = m_Data[static_cast<std::size_t>(index)];
    const engine::Sprite* sprite = data.Icon.empty() ? nullptr : engine::Sprites::Find(data.Icon);

    for (int i = 0; i < count; ++i) {
        engine::Image* img = nullptr;
        // Icons destroyed in the meantime come out as null and are dropped from the queue.
        while (!m_ItemsQueue.empty() && !img) {
            img = m_ItemsQueue.front().get();
            m_ItemsQueue.pop_front();
        }
        if (!img) {
            // No icon at all means no landing to clear the flag, so it is cleared here. Running
            // out later only makes the flight smaller.
            if (i == 0) m_Data[static_cast<std::size_t>(index)].IsAnimated = false;
            continue;
        }
        if (sprite) img->set_sprite(sprite);
        img->set_color(data.Tint);
        engine::Transform* t = img->transform();
        t->set_position(_startPos);
        t->set_localScale(engine::Vector3::zero());
        img->gameObject()->SetActive(true);

        const float r = engine::Random::Range(m_MinAnimDuration, m_MaxAnimDuration);
        if (m_FirstDelay == 0) m_FirstDelay = r;
        const float dx = engine::Random::Range(-m_OutPosSpread, m_OutPosSpread);
        const float dy = engine::Random::Range(-m_OutPosSpread, m_OutPosSpread);

        engine::Sequence s = engine::Tweens::Sequence();
        // The parts add up to r: 0.2 for scattering and growing, 0.1 waiting, 0.7 flying. With r =
        // 0.5 that is 0.1 s, 0.05 s and 0.35 s.
        s.Append(engine::Tweens::DOMove(t, _startPos + engine::Vector3{dx, dy, 0}, 0.2f * r)
                     .SetEase(engine::Ease::InCubic))
            .Join(engine::Tweens::DOScale(t, 1.0f, 0.2f * r).SetEase(engine::Ease::InCubic))
            .AppendInterval(0.1f * r)
            .Append(engine::Tweens::DOMove(t, _endPos, 0.7f * r).SetEase(engine::Ease::InCubic));
        engine::Ref<engine::Image> icon(img);
        engine::Ref<CurrencyManager> self(this);
        // The entry is passed by index, not by reference, and Arrive checks its range before use.
        s.OnComplete([self, icon, index, pulse, bankIcon] {
            if (CurrencyManager* m = self.get()) m->Arrive(icon.get(), index, pulse, bankIcon);
        });
        s.SetRealtime(true).SetLink(this);
    }
}

void CurrencyManager::Arrive(engine::Image* icon, int dataIndex,
                             const std::shared_ptr<engine::Sequence>& pulse,
                             engine::Ref<engine::RectTransform> bankIcon) {
    // Killing runs OnKill, which puts the bank icon back to scale 1. Without it, quick landings
    // would start the next pulse from an enlarged icon.
    pulse->Kill();
    if (engine::RectTransform* b = bankIcon.get()) {
        engine::Transform* bt = b->transform();
        engine::Ref<engine::Transform> target(bt);
        engine::Sequence p = engine::Tweens::Sequence();
        p.Append(engine::Tweens::DOScale(bt, m_IconPulseMaxSize, 0.05f).SetEase(engine::Ease::OutCubic))
            .Append(engine::Tweens::DOScale(bt, 1.0f, 0.05f).SetEase(engine::Ease::InCubic))
            .OnKill([target] {
                if (engine::Transform* t = target.get()) t->set_localScale(engine::Vector3::one());
            });
        p.SetRealtime(true).SetLink(this);
        *pulse = p;
    }
    if (icon) {
        // Hidden before it goes back to the queue; Animate shows it again on its next use.
        icon->gameObject()->SetActive(false);
        m_ItemsQueue.emplace_back(icon);
    }
    if (dataIndex >= 0 && dataIndex < static_cast<int>(m_Data.size()))
        m_Data[static_cast<std::size_t>(dataIndex)].IsAnimated = false;
}

float CurrencyManager::GetUpdateDelay(BankType _currencyType) const {
    const int i = dataIndexOf(_currencyType);
    if (i < 0) return 0;
    // For a first icon lasting 0.4 s this gives 0.26 s. Before a flight and after its first
    // landing it gives 0, so the counter starts at once.
    return m_Data[static_cast<std::size_t>(i)].IsAnimated ? m_FirstDelay * 0.65f : 0.0f;
}

REGISTER_COMPONENT(CurrencyManager) {}

}  // namespace rivertow
