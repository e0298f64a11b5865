/*
 * Shows the one port picture that fits the station's level and passes a button call on to the SDK
 * manager. Awake waits for the data store, finds the station by id_port and subscribes to its
 * level event; each change is converted to a picture index and handed to setLevel. OnDestroy
 * unsubscribes.
 */
#include "progression/Menu.h"

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "services/RondelSDKManager.h"

namespace rivertow {

void Menu::Reflect(engine::FieldVisitor& v) {
    v.field("id_port", id_port).field("Port_level", Port_level);
}

void Menu::Awake() {
    engine::Ref<Menu> self(this);
    DataManager::getInstance([self](DataManager* d) {
        Menu* m = self.get();
        if (!m || !d) return;
        m->_data = d;
        for (auto& st : d->stantions)
            if (st.id == m->id_port) {
                // Points into the store's own station list, so it is valid only as long as the
                // store; OnDestroy therefore tests _data first.
                m->m_PortStantion = &st;
                break;
            }
        if (!m->m_PortStantion) {
            engine::Log::Infof("Menu: no station {0}; no port picture", m->id_port);
            return;
        }
        m->m_PortStantion->onLevelChange.Add(m, &Menu::OnLevelChange);
        // The event reports later changes only, so the current level is drawn once by hand.
        m->OnLevelChange();
    });
}

void Menu::OnDestroy() {
    // A store destroyed first took its stations (and their events) with it.
    if (_data && m_PortStantion) m_PortStantion->onLevelChange.Remove(this, &Menu::OnLevelChange);
}

void Menu::OnLevelChange() {
    if (m_PortStantion) setLevel(m_PortStantion->GetConvertedCurLevel());
}

// Exactly the entry at index level is switched on. With 3 pictures, level 1 shows the second;
// level 3 or -1 shows none and leaves shown_ at -1.
void Menu::setLevel(int level) {
    shown_ = -1;
    for (std::size_t i = 0; i < Port_level.size(); ++i) {
        const bool on = static_cast<int>(i) == level;
        if (Port_level[i]) Port_level[i]->SetActive(on);
        if (on) shown_ = level;
    }
}

void Menu::Oppo() {
    engine::Log::Info("调取OPPO");
    if (RondelSDKManager* r = RondelSDKManager::Instance()) r->Oppo();
}

REGISTER_COMPONENT(Menu) {
    t.method("Oppo", &Menu::Oppo);
}

}  // namespace rivertow
