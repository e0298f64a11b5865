/*
 * Offers the yard's whole load in one press and takes the payment for it. Init hooks the crane,
 * the barge and the buttons; after that the open button either loads at once or shows the prompt,
 * whose gold and video branches both end in AutoLoadCargo. Two flags, m_CargoCountChanged and
 * m_IsAdsLoaded, carry crane and barge events over to ResetOpenButton, which decides when the
 * button may be pressed again. waitAds_ holds back a second payment while a video is pending.
 */
#include "progression/AutoLoadWindow.h"

#include <string>

#include "cargo/CargoInterfaces.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"

namespace rivertow {

namespace {
// Both kinds of video, rewarded and interstitial, are shown under this one placement name.
const char* const kPlacement = "cargo_place";
}

void AutoLoadWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_GoldButton", m_GoldButton)
        .field("m_AdsButton", m_AdsButton)
        .field("m_OpenButton", m_OpenButton)
        .field("m_CloseButton", m_CloseButton)
        .field("m_Prompt", m_Prompt)
        .field("platformSpawner", platformSpawner)
        .field("m_AdsIcon", m_AdsIcon)
        .field("m_NoAdsIcon", m_NoAdsIcon)
        .field("m_GoldPriceText", m_GoldPriceText)
        .field("m_GoldAutoLoadPrice", m_GoldAutoLoadPrice);
}

// Runs its body once, so the listeners below are not added twice. The crane and the spawner have
// to exist by then: a null one is skipped, and a later call returns before it could hook them.
void AutoLoadWindow::Init() {
    if (inited_) return;
    inited_ = true;
    if (Manipulator* m = Manipulator::instance)
        m->onManipulatorUsed.Add(this, &AutoLoadWindow::ResetOpenButton);
    // A barge that is already there is listened to directly; otherwise the spawner's event hands
    // it to ListenBarge when it appears.
    if (IPlatformSpawner* s = platformSpawner.get()) {
        if (PlatformController* p = s->getPlatform())
            ListenBarge(p);
        else
            s->SpawnedEvent().Add(this, &AutoLoadWindow::ListenBarge);
    }
    // The click handlers hold a Ref and test it at each click, rather than relying on a bare this.
    engine::Ref<AutoLoadWindow> self(this);
    if (m_OpenButton)
        m_OpenButton->onClick.AddListener([self] {
            if (self) self->OpenButtonClick();
        });
    if (m_GoldButton)
        m_GoldButton->onClick.AddListener([self] {
            if (self) self->GoldButtonClick();
        });
    if (m_AdsButton)
        m_AdsButton->onClick.AddListener([self] {
            if (self) self->AdsButtonClick();
        });
    if (m_CloseButton)
        m_CloseButton->onClick.AddListener([self] {
            if (self) self->ClosePrompt();
        });
    if (m_GoldPriceText) m_GoldPriceText->set_text(std::to_string(m_GoldAutoLoadPrice));
    m_Data = DataManager::instance;
    SetState();
    CargoCrafted();  // the yard starts with an empty head: loading all is offered at once
}

// Has the signature of the spawn event, so it serves both as its handler and as a direct call from
// Init. The same barge announced twice is registered once, which keeps one cargo change from being
// reported twice.
void AutoLoadWindow::ListenBarge(PlatformController* p) {
    if (!p || barge_.get() == p) return;
    barge_ = p;
    p->onCargoChange.Add(this, &AutoLoadWindow::CargoCountChanged);
}

// Undoes the registrations made by Init and ListenBarge, since those events belong to objects that
// may outlive this component. barge_ is kept for this purpose: it names the barge that was
// actually registered.
void AutoLoadWindow::OnDestroy() {
    if (Manipulator* m = Manipulator::instance)
        m->onManipulatorUsed.Remove(this, &AutoLoadWindow::ResetOpenButton);
    if (IPlatformSpawner* s = platformSpawner.get())
        s->SpawnedEvent().Remove(this, &AutoLoadWindow::ListenBarge);
    if (PlatformController* p = barge_.get())
        p->onCargoChange.Remove(this, &AutoLoadWindow::CargoCountChanged);
}

// Shows one of the two icons, by the same test that OpenButtonClick uses to load for free. With no
// data the player counts as not unlocked, so the video icon shows.
void AutoLoadWindow::SetState() {
    const bool unlocked = m_Data && (m_Data->player.AutoLoad || m_Data->Tutorial.isTutorial());
    if (m_AdsIcon) m_AdsIcon->SetActive(!unlocked);
    if (m_NoAdsIcon) m_NoAdsIcon->SetActive(unlocked);
}

void AutoLoadWindow::OpenButtonClick() {
    if (!m_Data) return;
    // The unlock loads for nothing; so does the yard of the main tutorial, where a new player
    // learns the voyage with too little gold for the prompt.
    if (m_Data->player.AutoLoad || m_Data->Tutorial.isTutorial()) {
        AutoLoadCargo();
        return;
    }
    OpenPrompt();
}

// Sets both pay buttons afresh, because AutoLoadCargo leaves them disabled. With the default price
// of 200, a player with 199 gold sees the gold button greyed and one with 200 can press it. The
// gold is read only here, so GoldButtonClick still depends on GetGold's answer.
void AutoLoadWindow::OpenPrompt() {
    if (!m_Data) return;
    if (m_GoldButton) m_GoldButton->set_interactable(m_Data->player.Gold >= m_GoldAutoLoadPrice);
    if (m_AdsButton) m_AdsButton->set_interactable(true);
    if (m_Prompt) m_Prompt->SetActive(true);
}

void AutoLoadWindow::ClosePrompt() {
    if (m_Prompt) m_Prompt->SetActive(false);
}

// Only notes that the load changed; the amount is ignored. ResetOpenButton uses the note up at the
// next open and empty head.
void AutoLoadWindow::CargoCountChanged(float) {
    m_CargoCountChanged = true;
}

// Any report of a full head disables the button and ends the hold left by an auto-load. An open,
// empty head enables it again only if the cargo count has changed since the last time. So a grab
// turns it off, placing the cargo sets m_CargoCountChanged, and the release turns it on. A closed,
// empty head changes nothing.
void AutoLoadWindow::ResetOpenButton(bool _isOpen, bool _isEmpty) {
    if (_isOpen && _isEmpty) {
        // While m_IsAdsLoaded is set the change note is not cleared; it stays pending until a full
        // head has lifted the hold and the head is empty again.
        if (m_CargoCountChanged && !m_IsAdsLoaded) {
            if (m_OpenButton) m_OpenButton->set_interactable(true);
            m_CargoCountChanged = false;
        }
    } else if (!_isEmpty) {
        if (m_OpenButton) m_OpenButton->set_interactable(false);
        m_IsAdsLoaded = false;
    }
}

// New cargo makes loading worthwhile again, so this enables the button without looking at the two
// flags. A head that holds something keeps it as it is; a scene without a crane counts as empty.
void AutoLoadWindow::CargoCrafted() {
    Manipulator* m = Manipulator::instance;
    if ((!m || m->IsManipulatorEmpty()) && m_OpenButton) m_OpenButton->set_interactable(true);
}

// Refused while a video is pending, so one load is not paid for twice. GetGold comes before the
// load and the event: when it refuses, nothing is loaded or reported.
void AutoLoadWindow::GoldButtonClick() {
    if (!m_Data || waitAds_) return;
    if (!m_Data->player.GetGold(m_GoldAutoLoadPrice)) return;
    if (EventManager* em = EventManager::Instance())
        em->GoldWastingEvent("cargo_autoload", m_GoldAutoLoadPrice);
    AutoLoadCargo();
    m_Data->SaveData(true);  // the gold is gone: the save knows it at once
}

void AutoLoadWindow::AdsButtonClick() {
    if (!m_Data || waitAds_) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("AutoLoadWindow: no advertising facade; the video is not offered");
        return;
    }
    // Set before the ad call, so that a callback arriving during the call finds it set and can
    // clear it.
    waitAds_ = true;
    engine::Ref<AutoLoadWindow> self(this);
    auto shown = [self] {
        AutoLoadWindow* w = self.get();
        // Only the first success counts: it clears waitAds_, and a repeated one stops here instead
        // of loading again.
        if (!w || !w->waitAds_) return;
        w->waitAds_ = false;
        w->AdsShowed();
    };
    auto failed = [self] {
        if (self) self->waitAds_ = false;
    };
    // A player whose AutoLoadAdsCount is 0 gets an interstitial if one is ready, even when a
    // rewarded video is ready too. Once AdsShowed has raised the count to 1, a ready rewarded
    // video comes first and the interstitial is the fallback. With neither ready the rewarded call
    // is made anyway, and its failure callback frees the buttons.
    if (ads->isRewardReadyBool && m_Data->player.AutoLoadAdsCount != 0) {
        ads->ShowRewardAd(shown, failed, kPlacement);
    } else if (ads->isInterReady()) {
        ads->SetInterCallback(shown, failed, nullptr);
        ads->ShowInterstitialAd(kPlacement, true, false);
    } else {
        ads->ShowRewardAd(shown, failed, kPlacement);
    }
}

// Reached only through the success callback, so a failed video neither loads nor counts. The
// raised count also changes which kind of video AdsButtonClick prefers next time.
void AutoLoadWindow::AdsShowed() {
    if (!m_Data) return;
    AutoLoadCargo();
    m_Data->player.AutoLoadAdsCount += 1;
    m_Data->SaveData(true);
}

// The common end of the free, gold and video paths; payment is the caller's business. All three
// buttons go off first: OpenPrompt restores the two pay buttons, while the open button waits for
// ResetOpenButton or CargoCrafted.
void AutoLoadWindow::AutoLoadCargo() {
    if (m_OpenButton) m_OpenButton->set_interactable(false);
    if (m_AdsButton) m_AdsButton->set_interactable(false);
    if (m_GoldButton) m_GoldButton->set_interactable(false);
    if (CargoLoadSpawner* y = CargoLoadSpawner::instance)
        y->CargoPlaceAds();
    else
        engine::Log::Warning("AutoLoadWindow: no loading yard in this scene; nothing is loaded");
    ClosePrompt();
    // Set after the placement, so that an empty crane head does not enable the button again on the
    // strength of the cargo just placed.
    m_IsAdsLoaded = true;
}

// Records the unlock but loads nothing itself: the next press of the open button takes the free
// branch. SetState must follow the flag, as it reads it to swap the icons.
void AutoLoadWindow::AutoLoadPayed() {
    if (!m_Data) return;
    m_Data->player.AutoLoad = true;
    m_Data->SaveData(true);
    SetState();
    ClosePrompt();
}

REGISTER_COMPONENT(AutoLoadWindow) {
    t.method("Init", &AutoLoadWindow::Init)
        .method("CargoCrafted", &AutoLoadWindow::CargoCrafted)
        .method("AutoLoadPayed", &AutoLoadWindow::AutoLoadPayed)
        .method("OpenButtonClick", &AutoLoadWindow::OpenButtonClick)
        .method("ClosePrompt", &AutoLoadWindow::ClosePrompt);
}

}  // namespace rivertow
