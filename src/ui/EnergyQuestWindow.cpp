/*
 * Init waits for the data store, keeps it in m_Data and runs the first energy check unless the
 * tutorial is still on. CheckEnergy can be called again later, but does nothing until m_Data is
 * set. It reads and stamps the show time in the player record, so that the delay outlives this
 * component.
 */
#include "ui/EnergyQuestWindow.h"

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void EnergyQuestWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_OpenWindowButton", m_OpenWindowButton)
        .field("m_PortButton", m_PortButton)
        .field("m_MinEnergy", m_MinEnergy)
        .field("m_ShowDelaySeconds", m_ShowDelaySeconds);
}

void EnergyQuestWindow::Init() {
    engine::Ref<EnergyQuestWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        EnergyQuestWindow* w = self.get();
        if (!w) return;
        w->m_Data = d;
        if (!d->Tutorial.isTutorial()) w->CheckEnergy();
    });
}

void EnergyQuestWindow::CheckEnergy() {
    DataManager* d = m_Data.get();
    if (!d) return;
    DM_player& p = d->player;
    if (static_cast<float>(p.Energy) <= m_MinEnergy) {
        const DateTime now = DateTime::Now();
        // With a delay of 3600, a prompt stamped at 12:00:00 holds back others up to and including
        // 13:00:00. An unset time never holds one back.
        const bool shownLately =
            p.EnergyQuestShowTime.IsSet() && !(p.EnergyQuestShowTime.AddSeconds(m_ShowDelaySeconds) < now);
        if (!shownLately) {
            p.EnergyQuestShowTime = now;
            if (WindowAutoOpen* q = WindowAutoOpen::Instance(); q && m_OpenWindowButton)
                q->AddWindowToOpen(m_OpenWindowButton.get(), 4);
        }
    }
    // Refreshed at any energy level: a count of 2 still shows the button, 3 hides it.
    if (m_PortButton) m_PortButton->SetActive(p.PortEnergyAdsCount < 3);
}

void EnergyQuestWindow::OpenShop() {
    if (WindowManager* m = WindowManager::instance.get()) m->TryOpenShop(4, true);
}

void EnergyQuestWindow::OpenPort() {
    Scene_manager::load_scene_and_open(Scene_names::Map, "FuelStantion");
}

REGISTER_COMPONENT(EnergyQuestWindow) {
    t.method("Init", &EnergyQuestWindow::Init)
        .method("CheckEnergy", &EnergyQuestWindow::CheckEnergy)
        .method("OpenShop", &EnergyQuestWindow::OpenShop)
        .method("OpenPort", &EnergyQuestWindow::OpenPort);
}

}  // namespace rivertow
