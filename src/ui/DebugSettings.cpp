/*
 * Steps the power station's construction stage by hand in builds with the testers' tools.
 * ChangeStageLevel edits the station held by the data manager, asks the map object to redraw and
 * saves, in that order.
 */
#include "ui/DebugSettings.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Utils.h"

namespace rivertow {

void DebugSettings::Reflect(engine::FieldVisitor& v) {
    v.field("OnDebugStageChange", OnDebugStageChange).field("m_AesMapStation", m_AesMapStation);
}

void DebugSettings::Awake() {
    Instance = engine::Ref<DebugSettings>(this);
    m_Data = engine::Ref<DataManager>(DataManager::instance);
}

void DebugSettings::ChangeStageLevel(int delta) {
    if (!Utils::DebugToolsBuilt()) return;
    // Falls back to the current manager if none existed at Awake.
    DataManager* d = m_Data ? m_Data.get() : DataManager::instance;
    if (!d) return;
    try {
        DM_stantion* st = nullptr;
        for (DM_stantion& s : d->stantions)
            if (s.id == d->id_stantion_aes) st = &s;
        if (!st || st->levels.empty()) return;
        const int n = static_cast<int>(st->levels.size());
        // A stored stage outside the list is pulled in before it is used as an index.
        const int c = std::clamp(st->currentLevel, 0, n - 1);
        if (delta > 0) OnDebugStageChange.Invoke();
        st->levels[static_cast<std::size_t>(c)].rewards.isClaim = delta > 0;
        // With four stages, +1 from stage 3 claims it and stays there; -1 from stage 2 clears the
        // claims of 2 and 1.
        st->currentLevel = std::clamp(c + delta, 0, n - 1);
        if (delta < 0) st->levels[static_cast<std::size_t>(st->currentLevel)].rewards.isClaim = false;
        st->Inventory.clear();
        if (engine::Component* m = m_AesMapStation.get()) {
            // The redraw is called by method name, so this code needs no knowledge of the
            // station's class.
            engine::SceneCall redraw;
            redraw.target = engine::Ref<engine::Object>(m);
            redraw.method = "setBuild";
            redraw.where = "DebugSettings";
            redraw.Invoke();
        }
        d->SaveData(true);
    } catch (const std::exception&) {
        // A testers' control: a failure leaves the store as far as it got.
    }
}

REGISTER_COMPONENT(DebugSettings) {
    t.method("ChangeStageLevel", &DebugSettings::ChangeStageLevel);
}

}  // namespace rivertow
