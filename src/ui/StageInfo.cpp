/*
 * Shows a stage number one above the station's converted level. Awake looks the station up in the
 * data store, subscribes to its completions and draws once; each completion then redraws through
 * StageComplete. OnDestroy drops the subscription by its owner.
 */
#include "ui/StageInfo.h"

#include <string>

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"

namespace rivertow {

void StageInfo::Reflect(engine::FieldVisitor& v) {
    v.field("StageMapText", StageMapText);
}

void StageInfo::Awake() {
    engine::Ref<StageInfo> self(this);
    DataManager::getInstance([self](DataManager* d) {
        StageInfo* s = self.get();
        if (!s) return;
        s->_data = d;
        s->m_AesStation = d->getStantion(d->id_stantion_aes);
        if (!s->m_AesStation) {
            engine::Log::Errorf("StageInfo: the staged station {} does not exist; no stage shown",
                                d->id_stantion_aes);
            return;
        }
        s->m_AesStation->OnStageComplete.Add(engine::Delegate<>(s, "stage", [self] {
            if (self) self->StageComplete();
        }));
        s->StageComplete();
    });
}

void StageInfo::OnDestroy() {
    // The station pointer is a raw one, so it is followed only while the data store is alive.
    if (_data && m_AesStation) m_AesStation->OnStageComplete.RemoveOwner(this);
}

void StageInfo::StageComplete() {
    if (!_data || !m_AesStation) return;
    // A converted level of 4 shows 5; a level of 10 gives 11, which makes DrawNameToMap hide the
    // object.
    DrawNameToMap(m_AesStation->GetConvertedCurLevel() + 1);
}

void StageInfo::DrawNameToMap(int lvl) {
    if (lvl > 10) gameObject()->SetActive(false);
    if (StageMapText) StageMapText->set_text(std::to_string(lvl));
}

REGISTER_COMPONENT(StageInfo) {}

}  // namespace rivertow
