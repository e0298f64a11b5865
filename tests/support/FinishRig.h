#pragma once
// The finish side of a voyage in code: one finish object per region with its stop zones, and
// the result screen that places them.
#include "support/VoyageWorldRig.h"
#include "voyage/FinishController.h"
#include "voyage/FinishStopper.h"
#include "voyage/Finish_item.h"

namespace voyagetest {

struct FinishObjects {
    rivertow::FinishController* fc = nullptr;
    engine::Ref<rivertow::Finish_item> forest, taiga;  // the unused one is destroyed
};

// A finish whose three zones sit at [x0, x0+10], [x0+10, x0+20], [x0+20, x0+30] of its object.
inline rivertow::Finish_item* MakeFinishItem(rivertow::region_type region, const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->set_position({0, -1, 0});
    auto* item = go->AddComponent<rivertow::Finish_item>();
    item->Region_type = region;
    auto* st = go->AddComponent<rivertow::FinishStopper>();
    for (int z = 0; z < 3; ++z) {
        auto* a = engine::GameObject::Create("Z" + std::to_string(z) + "Start", go->transform());
        a->transform()->set_localPosition({-30.0f + 10.0f * z, 0, 0});
        auto* b = engine::GameObject::Create("Z" + std::to_string(z) + "End", go->transform());
        b->transform()->set_localPosition({-20.0f + 10.0f * z, 0, 0});
        st->Zones[z].PointStart = a->transform();
        st->Zones[z].PointEnd = b->transform();
    }
    item->Stopper = st;
    return item;
}

inline FinishObjects MakeFinish() {
    FinishObjects f;
    f.forest = MakeFinishItem(rivertow::region_type::Forest, "FinishForest");
    f.taiga = MakeFinishItem(rivertow::region_type::Taiga, "FinishTaiga");
    auto* go = engine::GameObject::Create("Finish");
    go->SetActive(false);
    f.fc = go->AddComponent<rivertow::FinishController>();
    f.fc->Finishes = {f.forest, f.taiga};
    go->AddComponent<rivertow::CargoSpawner>();
    go->SetActive(true);
    return f;
}

}  // namespace voyagetest
