/*
 * Cycles a group button through the icons of its available offers and mirrors the current offer's
 * countdown. OfferWindow supplies the offers through SetAvailableOffers; Update then advances the
 * index on a timer, and SwitchIcon turns the index into an offer and either shows its icon at once
 * or animates the change.
 */
#include "progression/OfferButton.h"

#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progression/OfferItem.h"

namespace rivertow {

void OfferButton::Reflect(engine::FieldVisitor& v) {
    v.field("m_TimerText", m_TimerText)
        .field("m_OfferIconSwitchTime", m_OfferIconSwitchTime)
        .field("m_Icons", m_Icons);
}

void OfferButton::OnEnable() {
    m_IconIndex = 0;
    m_SwitchTimer = m_OfferIconSwitchTime;
}

void OfferButton::SetAvailableOffers(const std::vector<OfferData>& _offers) {
    m_AvailableOffers = _offers;
    // Icons of offers that left the group go; the current one is chosen again.
    for (const OfferData& o : m_AvailableOffers)
        if (o.OpenButtonIcon) o.OpenButtonIcon->SetActive(false);
    // With no current offer, SwitchIcon shows the chosen icon directly instead of animating. The
    // index is kept, so the same position is used again if it still fits.
    m_CurrentOffer = {};
    SwitchIcon();
}

void OfferButton::Update() {
    if (m_AvailableOffers.empty()) {
        // The button switches itself off here; OfferWindow::CheckOffers activates it again when
        // its group has offers.
        gameObject()->SetActive(false);
        return;
    }
    m_SwitchTimer -= engine::Time::deltaTime();
    if (m_SwitchTimer <= 0 && m_AvailableOffers.size() > 1) {
        m_SwitchTimer = m_OfferIconSwitchTime;
        ++m_IconIndex;
        SwitchIcon();
        return;
    }
    // The text is copied from the card, so it is only as fresh as the card's last SetTimer from
    // OfferWindow::UpdateOffers.
    if (m_CurrentOffer.OfferUI && m_TimerText) {
        if (const engine::Text* t = m_CurrentOffer.OfferUI->GetTimerText()) m_TimerText->set_text(t->text());
    }
}

void OfferButton::SwitchIcon() {
    if (m_AvailableOffers.empty()) return;
    // Wraps the cycle and also catches a list that has shrunk: with 3 offers, index 3 becomes 0.
    if (m_IconIndex >= static_cast<int>(m_AvailableOffers.size()) || m_IconIndex < 0) m_IconIndex = 0;
    // Copied before the current offer is overwritten, since the animation needs the old icon.
    const OfferData previous = m_CurrentOffer;
    m_CurrentOffer = m_AvailableOffers[static_cast<std::size_t>(m_IconIndex)];
    if (!previous.OfferUI || previous == m_CurrentOffer) {
        if (m_CurrentOffer.OpenButtonIcon) m_CurrentOffer.OpenButtonIcon->SetActive(true);
        return;
    }
    AnimateSwitch(previous.OpenButtonIcon.get(), m_CurrentOffer.OpenButtonIcon.get());
}

void OfferButton::AnimateSwitch(engine::GameObject* _oldIcon, engine::GameObject* _newIcon) {
    // A switch still under way is ended before the icons are touched again.
    switch_.Kill(true);
    if (_newIcon) {
        // The new icon is activated at scale 0, so it stays invisible while the old one shrinks
        // for 0.25 seconds, then grows for another 0.25.
        _newIcon->transform()->set_localScale({0, 0, 0});
        _newIcon->SetActive(true);
    }
    engine::Ref<engine::GameObject> oldRef(_oldIcon);
    switch_ = engine::Tweens::Sequence();
    if (_oldIcon)
        switch_.Append(
            engine::Tweens::DOScale(_oldIcon->transform(), 0.0f, 0.25f).SetEase(engine::Ease::InFlash));
    if (_newIcon)
        switch_.Append(
            engine::Tweens::DOScale(_newIcon->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutFlash));
    switch_
        .OnComplete([oldRef] {
            if (engine::GameObject* o = oldRef.get()) {
                o->SetActive(false);
                // Full scale is restored once the icon is hidden, because SwitchIcon may later
                // show it without a tween.
                o->transform()->set_localScale({1, 1, 1});
            }
        })
        .SetLink(this);
}

REGISTER_COMPONENT(OfferButton) {}

}  // namespace rivertow
