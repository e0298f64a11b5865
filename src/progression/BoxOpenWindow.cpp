/*
 * Runs one showing of the opening panel: enabling it resets the buttons and starts the delay, and
 * disabling it cancels that delay. A watched video is passed on to BoxWindows, which does the
 * multiplying and the crediting; this component only keeps the button and the waiting flag in step
 * with it.
 */
#include "progression/BoxOpenWindow.h"

#include "platform/Fields.h"
#include "platform/Log.h"
#include "progression/BoxWindows.h"
#include "services/AppLovinBase.h"

namespace rivertow {

void BoxOpenWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_ParentScript", m_ParentScript)
        .field("m_AdsMultiplierButton", m_AdsMultiplierButton)
        .field("m_ContinueButton", m_ContinueButton)
        .field("m_ClaimText", m_ClaimText)
        .field("m_RewardMultiplier", m_RewardMultiplier)
        .field("ContinueDelay", ContinueDelay);
}

// The listeners are added here and not in OnEnable, which runs at every showing and would stack up
// duplicates.
void BoxOpenWindow::Awake() {
    engine::Ref<BoxOpenWindow> self(this);
    if (m_AdsMultiplierButton)
        m_AdsMultiplierButton->onClick.AddListener([self] {
            if (self) self->ShowAds();
        });
    if (m_ContinueButton)
        m_ContinueButton->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

void BoxOpenWindow::OnEnable() {
    // The panel is reused, so what the last showing left behind is reset: the waiting flag, and
    // the video button that a watched video hid. Last sibling puts that button after the other
    // children of its parent.
    waitAds_ = false;
    if (m_AdsMultiplierButton) {
        m_AdsMultiplierButton->gameObject()->SetActive(false);
        m_AdsMultiplierButton->transform()->SetAsLastSibling();
        m_AdsMultiplierButton->gameObject()->SetActive(true);
    }
    if (m_ContinueButton) m_ContinueButton->set_interactable(false);
    if (m_ClaimText) m_ClaimText->SetActive(false);
    // The lambda holds a bare this, so OnDisable has to cancel it. delay_ is nonzero only while
    // the call is pending.
    delay_ = Invoke(
        [this] {
            delay_ = 0;
            if (m_ContinueButton) m_ContinueButton->set_interactable(true);
            if (m_ClaimText) m_ClaimText->SetActive(true);
        },
        ContinueDelay);
}

// A panel closed after 1 of its 2 seconds starts again with the full delay at the next showing,
// with no old timer to release the button early.
void BoxOpenWindow::OnDisable() {
    if (delay_) CancelInvoke(delay_);
    delay_ = 0;
}

void BoxOpenWindow::ShowAds() {
    if (waitAds_) return;  // one video per tap sequence: a second tap waits for the first answer
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("BoxOpenWindow: no advertising facade; the video is not offered");
        return;
    }
    waitAds_ = true;
    engine::Ref<BoxOpenWindow> self(this);
    ads->ShowRewardAd(
        [self] {
            // The button is hidden only after success, which ends the offer for this showing; a
            // failure just clears the flag and leaves it for another try.
            BoxOpenWindow* w = self.get();
            if (!w) return;
            w->waitAds_ = false;
            if (BoxWindows* parent = w->m_ParentScript.get()) parent->RewardMultiplier(w->m_RewardMultiplier);
            if (w->m_AdsMultiplierButton) w->m_AdsMultiplierButton->gameObject()->SetActive(false);
        },
        [self] {
            if (self) self->waitAds_ = false;
        },
        "box_multiplier");
}

// Deactivating the object leads to OnDisable. No reward hangs on this tap, as BoxWindows credits
// the totals before it shows the panel.
void BoxOpenWindow::Close() {
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(BoxOpenWindow) {
    t.method("ShowAds", &BoxOpenWindow::ShowAds).method("Close", &BoxOpenWindow::Close);
}

}  // namespace rivertow
