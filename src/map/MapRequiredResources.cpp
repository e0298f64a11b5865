/*
 * Looks up one station in the data store and builds rows from the price entries of its current
 * level. Start subscribes Init to the station's OnStageComplete and then calls it directly, so the
 * first display and later refreshes share one path. OnDestroy takes the subscription back.
 */
#include "map/MapRequiredResources.h"

#include "core/DataManager.h"
#include "map/RequiredResource.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

namespace rivertow {

void MapRequiredResources::Reflect(engine::FieldVisitor& v) {
    v.field("m_Template", m_Template).field("m_Container", m_Container);
}

void MapRequiredResources::Start() {
    // The callback captures a Ref and tests it, because this component could be destroyed before
    // the store arrives.
    engine::Ref<MapRequiredResources> self(this);
    DataManager::getInstance([self](DataManager* d) {
        MapRequiredResources* w = self.get();
        if (!w || !d) return;
        w->data_ = d;
        w->m_AesStation = d->getStantion(d->id_stantion_aes);
        if (w->m_AesStation && !w->listening_) {
            w->listening_ = true;
            w->m_AesStation->OnStageComplete.Add(w, &MapRequiredResources::Init);
        }
        // The subscription above is already in place, so leaving early here skips only the first
        // Init.
        if (d->Tutorial.isTutorial()) {
            w->gameObject()->SetActive(false);
            return;
        }
        w->Init();
    });
}

void MapRequiredResources::OnDestroy() {
    if (listening_ && m_AesStation) m_AesStation->OnStageComplete.Remove(this, &MapRequiredResources::Init);
    listening_ = false;
}

void MapRequiredResources::ClearItems() {
    for (auto& r : m_Items)
        if (r) engine::Object::Destroy(r->gameObject());
    m_Items.clear();
}

void MapRequiredResources::Init() {
    // Clearing comes before the checks, so a missing template or level leaves an empty list
    // instead of the previous stage's rows.
    ClearItems();
    if (!data_ || !m_AesStation || !m_Template) return;
    DM_stantion::Level* level = m_AesStation->getLevel();
    if (!level) return;
    engine::Transform* parent = m_Container ? m_Container->transform() : transform();
    for (const auto& p : level->price) {
        engine::GameObject* go = engine::Instantiate(m_Template->gameObject(), parent);
        go->set_name("Required_" + std::to_string(m_Items.size()));
        go->SetActive(true);
        auto* row = go->GetComponent<RequiredResource>();
        if (!row) continue;
        m_Items.emplace_back(row);
        // A cargo id without a record still gets its row with both counts; only the icon is
        // lacking.
        DM_cargo* cargo = data_->getCargo(p.id_cargo);
        row->Init(cargo ? cargo->iconMini : "",
                  static_cast<int>(m_AesStation->getInventoryCount(p.id_cargo, false)), p.countCargo);
    }
}

REGISTER_COMPONENT(MapRequiredResources) {
    t.method("Init", &MapRequiredResources::Init);
}

}  // namespace rivertow
