/*
 * Runs a timed cycle of shop rewards: tiles are claimed one by one, and claiming the ordinary ones
 * opens a final energy reward. The last entry of AdsPanels is that energy tile and is left out of
 * the progress count. Build restores the window from the player's saved flags and AdsTimer, while
 * paid records a claim and starts the timer if none is set. Update watches the timer and, when it
 * has passed, RefreshAdsRewards clears the cycle and builds the window again. m_IsUpdateTimer
 * suspends that watch while a video is requested or playing.
 */
#include "progression/SilverAdsWindow.h"

#include "core/DataManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AppLovinBase.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

void SilverAdsWindow::AdsPanel::Reflect(engine::FieldVisitor& v) {
    v.field("SilverIcon", SilverIcon)
        .field("SilverPanel", SilverPanel)
        .field("SilverText", SilverText)
        .field("AdsButton", AdsButton)
        .field("OkObject", OkObject)
        .field("NoticeObject", NoticeObject)
        .field("AdsButtonNum", AdsButtonNum);
}

void SilverAdsWindow::Reflect(engine::FieldVisitor& v) {
    v.field("AdsPanels", AdsPanels)
        .field("AdsProgress", AdsProgress)
        .field("ProgressText", ProgressText)
        .field("TimerText", TimerText)
        .field("TimerContainer", TimerContainer)
        .field("progressPanel", progressPanel)
        .field("EnergyButton", EnergyButton)
        .field("LockColor", LockColor)
        .field("NormalColor", NormalColor)
        .field("HourRestart", HourRestart);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// The energy tile is found by position, so a tile added after it in the scene data would take over
// its role.
SilverAdsWindow::AdsPanel* SilverAdsWindow::GeneralPanel() {
    return AdsPanels.empty() ? nullptr : &AdsPanels.back();
}

// With data at hand the window is rebuilt each time it is enabled. Otherwise the build waits for
// the data manager's callback, and if the window was disabled meanwhile only the pointer is kept
// and the next OnEnable builds it.
void SilverAdsWindow::OnEnable() {
    if (_data) {
        SetRewards();
        Build();
        return;
    }
    engine::Ref<SilverAdsWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        SilverAdsWindow* w = self.get();
        if (!w) return;
        w->_data = d;
        if (!w->isActiveAndEnabled()) return;  // built when it shows
        w->SetRewards();
        w->Build();
    });
}

// AdsButtonNum, not the tile's position, picks the reward from the station level. A tile without a
// matching entry keeps hasReward false, and tile() later refuses to pay it. Both fields are
// cleared first so that nothing from an earlier level survives.
void SilverAdsWindow::SetRewards() {
    DataManager* d = _data.get();
    DM_stantion::Level* level = d ? d->getLevel() : nullptr;
    for (auto& p : AdsPanels) {
        p.hasReward = false;
        p.Reward = {};
        if (!level || p.AdsButtonNum < 0 || p.AdsButtonNum >= static_cast<int>(level->AdsRewards.size())) {
            engine::Log::Errorf(
                "SilverAdsWindow: the power station's level has no video reward {}; the tile pays nothing",
                p.AdsButtonNum);
        } else {
            p.Reward = level->AdsRewards[static_cast<std::size_t>(p.AdsButtonNum)];
            p.hasReward = true;
        }
        if (engine::Text* t = p.SilverText.get()) t->set_text("+" + std::to_string(p.Reward.RewardValue));
    }
}

float SilverAdsWindow::barMax() const {
    return AdsProgress ? AdsProgress->maxValue() : 3.0f;
}

// Draws one tile as claimed or free. With dataIgnore true the player's flag isn't written, which
// Build needs because it is drawing from those same flags. The data is saved in either case.
void SilverAdsWindow::setPanel(AdsPanel& panel, bool isLock, bool dataIgnore) {
    Show(panel.AdsButton, !isLock);
    Show(panel.OkObject, isLock);
    const engine::Color c = isLock ? LockColor : NormalColor;
    if (engine::Image* i = panel.SilverIcon.get()) i->set_color(c);
    if (engine::Image* i = panel.SilverPanel.get()) i->set_color(c);
    // The energy tile's text keeps its colour when it locks.
    if (engine::Text* t = panel.SilverText.get(); t && &panel != GeneralPanel()) t->set_color(c);
    panel.isLock = isLock;
    DataManager* d = _data.get();
    if (!d) return;
    if (!dataIgnore) d->player.UpdateShopAds(panel.AdsButtonNum, isLock);
    d->SaveData(true);
}

// Recounts the claimed ordinary tiles after a payment and updates the bar. It relies on isLock, so
// the tile's own setPanel must run first.
void SilverAdsWindow::setPanel() {
    int n = 0;
    for (auto& p : AdsPanels)
        if (&p != GeneralPanel() && p.isLock) ++n;
    if (engine::Slider* s = AdsProgress.get()) s->set_value(static_cast<float>(n));
    // The text uses the value read back from the slider, so it agrees with whatever the slider
    // accepted.
    const float value = AdsProgress ? AdsProgress->value() : static_cast<float>(n);
    if (engine::Text* t = ProgressText.get())
        t->set_text(std::to_string(static_cast<int>(value)) + "/" +
                    std::to_string(static_cast<int>(barMax())));
    // The third claimed tile replaces the progress panel with the energy button.
    if (n > 2) {
        Show(progressPanel, false);
        Show(EnergyButton, true);
    }
    UpdateMarkers();
}

// One condition drives the notices on all tiles: they show until the first flag is set, and stay
// hidden during the tutorial.
void SilverAdsWindow::UpdateMarkers() {
    DataManager* d = _data.get();
    const bool firstTaken = d && !d->player.isAdsShowed.empty() && d->player.isAdsShowed[0];
    const bool tutorial = d && d->Tutorial.isTutorial();
    for (auto& p : AdsPanels) Show(p.NoticeObject, !firstTaken && !tutorial);
}

// Rebuilds the whole window in order: timer, flags, tiles, a reset if the cycle is over, then the
// energy tile and the bar. The order matters because the reset depends on both the timer and the
// number of claimed tiles.
void SilverAdsWindow::Build() {
    DataManager* d = _data.get();
    if (!d || AdsPanels.empty()) return;
    DM_player& pl = d->player;
    const DateTime now = DateTime::Now();
    if (pl.AdsTimer.IsSet()) {
        Timer = pl.AdsTimer;
        timerSpan = Timer - now;
        isTimerRun = Timer > now;
        Show(TimerContainer, true);
    } else {
        // An unset timer becomes the minimum date, which lies before now, so the reset test below
        // succeeds and a window without a cycle starts with every tile free.
        Timer = DateTime::MinValue();
        isTimerRun = false;
        Show(TimerContainer, false);
    }
    // The flags are renewed only when they are missing; a running cycle keeps its state.
    if (pl.isAdsShowed.size() <= 3) pl.UpdateShopAds();
    // A number outside the saved flags reads as not claimed instead of indexing past the end.
    auto flag = [&](int num) {
        return num >= 0 && num < static_cast<int>(pl.isAdsShowed.size()) &&
               pl.isAdsShowed[static_cast<std::size_t>(num)];
    };
    // This count includes the energy tile, unlike n further down: with four tiles, three ordinary
    // claims give 3 and the energy claim makes it 4.
    int bar = 0;
    for (auto& p : AdsPanels) {
        const bool taken = flag(p.AdsButtonNum);
        setPanel(p, taken, true);
        if (taken) ++bar;
    }
    AdsPanel& general = *GeneralPanel();
    // A running timer blocks the reset even when all tiles are claimed, so the player waits for
    // the cycle to end.
    if (!isTimerRun && (bar >= 4 || Timer < now)) {
        setPanel(general, false, true);
        Show(progressPanel, true);
        Show(EnergyButton, false);
        // The count goes back to zero so that the code below takes the branch for a locked-out
        // energy reward.
        bar = 0;
        for (auto& p : AdsPanels) {
            // The flag is cleared before setPanel, whose save then includes it.
            pl.UpdateShopAds(p.AdsButtonNum, false);
            if (&p != &general) setPanel(p, false, true);
        }
    }
    if (bar >= 3) {
        // Locking the tile sets its colours and isLock; the lines below then correct the visible
        // parts from its real flag. With three ordinary claims and no energy claim, the energy
        // button and AdsButton show; once it is claimed, OkObject and the progress panel show
        // instead.
        setPanel(general, true, true);
        const bool taken = flag(general.AdsButtonNum);
        Show(progressPanel, taken);
        Show(EnergyButton, !taken);
        Show(general.OkObject, taken);
        Show(general.AdsButton, !taken);
    } else {
        setPanel(general, false, true);
        Show(progressPanel, true);
        Show(EnergyButton, false);
    }
    int n = 0;
    for (auto& p : AdsPanels)
        if (&p != &general && p.isLock) ++n;
    if (engine::Slider* s = AdsProgress.get()) s->set_value(static_cast<float>(n));
    if (engine::Text* t = ProgressText.get())
        t->set_text(std::to_string(n) + "/" + std::to_string(static_cast<int>(barMax())));
    UpdateMarkers();
}

// Common gate for claims: an id outside the list, or a tile without a reward, is logged and gives
// null, and the callers then stop.
SilverAdsWindow::AdsPanel* SilverAdsWindow::tile(int id, const char* what) {
    if (id < 0 || id >= static_cast<int>(AdsPanels.size())) {
        engine::Log::Errorf("SilverAdsWindow: {} for tile {}, which does not exist", what, id);
        return nullptr;
    }
    AdsPanel& p = AdsPanels[static_cast<std::size_t>(id)];
    if (!p.hasReward) {
        engine::Log::Errorf("SilverAdsWindow: tile {} has no reward to pay", id);
        return nullptr;
    }
    return &p;
}

// Pays one tile. The balance is raised before setPanel so that its save holds both the reward and
// the claimed flag; then the bar is recounted and the timer started if needed.
void SilverAdsWindow::paid(int id, BankType type) {
    AdsPanel* p = tile(id, "a payment");
    DataManager* d = _data.get();
    if (!p || !d) return;
    if (CurrencyManager* f = CurrencyManager::Instance(); f && p->SilverIcon)
        f->AnimateCurrency(p->SilverIcon->transform()->position(), type);
    if (type == BankType::Gold)
        d->player.AddGold(p->Reward.RewardValue);
    else
        d->player.AddSilver(p->Reward.RewardValue);
    setPanel(*p, true, false);  // saves
    setPanel();
    UpdateTimer();
}

void SilverAdsWindow::take(int id, BankType type) {
    if (!tile(id, "a video")) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    // Stops Update from ending the cycle during the video, which would clear the flags just before
    // the claim is recorded. Both callbacks switch it on again.
    m_IsUpdateTimer = false;
    engine::Ref<SilverAdsWindow> self(this);
    ads->ShowRewardAd(
        [self, id, type] {
            SilverAdsWindow* w = self.get();
            if (!w) return;
            w->paid(id, type);
            w->m_IsUpdateTimer = true;
        },
        [self] {
            if (SilverAdsWindow* w = self.get()) w->m_IsUpdateTimer = true;
        },
        "shop_adspanel_" + std::to_string(id));
}

void SilverAdsWindow::ShowAdsSilver(int id) {
    // Tile 0 pays at once without a video; other ids go through take.
    if (id == 0) {
        paid(0, BankType::Silver);
        return;
    }
    take(id, BankType::Silver);
}

void SilverAdsWindow::ShowAdsGold(int id) {
    take(id, BankType::Gold);
}

// Pays the energy reward after a video. The amount comes from the tile at index 3 while the one
// marked as claimed is the last tile, and with exactly four tiles these are the same.
void SilverAdsWindow::ShowEnergyAds() {
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads || AdsPanels.size() < 4) {
        if (AdsPanels.size() < 4) engine::Log::Error("SilverAdsWindow: the energy tile needs four tiles");
        return;
    }
    m_IsUpdateTimer = false;
    engine::Ref<SilverAdsWindow> self(this);
    ads->ShowRewardAd(
        [self] {
            SilverAdsWindow* w = self.get();
            DataManager* d = w ? w->_data.get() : nullptr;
            if (!w || !d) return;
            AdsPanel& general = *w->GeneralPanel();
            if (CurrencyManager* f = CurrencyManager::Instance(); f && general.SilverIcon)
                f->AnimateCurrency(general.SilverIcon->transform()->position(), BankType::Energy);
            const AdsPanel& fourth = w->AdsPanels[3];
            if (fourth.hasReward)
                d->player.AddEnergy(fourth.Reward.RewardValue);
            else
                engine::Log::Error("SilverAdsWindow: the energy tile has no reward to pay");
            w->setPanel(general, true, false);  // saves
            w->m_IsUpdateTimer = true;
        },
        [self] {
            if (SilverAdsWindow* w = self.get()) w->m_IsUpdateTimer = true;
        },
        "shop_adspanel_energy");
}

// The first claim fixes the end of the cycle. With HourRestart at 8, a claim at 10:00 sets 18:00,
// and another at 12:00 leaves it there.
void SilverAdsWindow::UpdateTimer() {
    DataManager* d = _data.get();
    if (!d || d->player.AdsTimer.IsSet()) return;  // a running cycle is never extended
    Timer = DateTime::Now().Add(TimeSpan::FromHours(HourRestart));
    d->player.AdsTimer = Timer;
    d->SaveData(true);
    Show(TimerContainer, true);
}

// Copies the saved timer, refreshes the countdown text and ends the cycle once the time has
// passed. It does nothing without a set timer or while a video holds m_IsUpdateTimer false.
void SilverAdsWindow::Update() {
    DataManager* d = _data.get();
    if (!d || !d->player.AdsTimer.IsSet() || !m_IsUpdateTimer) return;
    Timer = d->player.AdsTimer;
    const DateTime now = DateTime::Now();
    timerSpan = Timer - now;
    isTimerRun = Timer > now;
    if (TimerText) TextMeshExtensions::SetTimer(TimerText.get(), timerSpan);
    if (Timer < now) RefreshAdsRewards();
}

// Renews the flags and unsets the timer before Build, which would otherwise read the old cycle.
// With the timer unset, Update returns early until the next claim starts a new one.
void SilverAdsWindow::RefreshAdsRewards() {
    DataManager* d = _data.get();
    if (!d) return;
    d->player.UpdateShopAds();
    d->player.AdsTimer = DateTime();
    d->SaveData(true);
    Show(TimerContainer, false);
    Build();
}

REGISTER_COMPONENT(SilverAdsWindow) {
    t.method("ShowAdsSilver", &SilverAdsWindow::ShowAdsSilver)
        .method("ShowAdsGold", &SilverAdsWindow::ShowAdsGold)
        .method("ShowEnergyAds", &SilverAdsWindow::ShowEnergyAds)
        .method("RefreshAdsRewards", &SilverAdsWindow::RefreshAdsRewards);
}

}  // namespace rivertow
