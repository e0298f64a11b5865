#pragma once
// An engine rig with the data store: created on its own object with the designer lists filled
// in (in code, or from a data file) before its creation runs, the way the first scene makes it.
#include <functional>
#include <string>

#include "core/DataManager.h"
#include "support/EngineRig.h"

namespace rigs {

using StoreFill = std::function<void(rivertow::DataManager&)>;

class StoreRig : public EngineRig {
  public:
    // The store on a new object named `objectName`. `fill` sets designer lists before the
    // store's creation (designer data, save load, tutorial repair) runs. No data file unless
    // given; `keep` carries the object across scene loads.
    rivertow::DataManager* MakeStore(const StoreFill& fill = {}, const std::string& dataFile = "",
                                     const std::string& objectName = "Data", bool keep = false) {
        auto* go = engine::GameObject::Create(objectName);
        go->SetActive(false);
        auto* d = go->AddComponent<rivertow::DataManager>();
        d->dataFile = dataFile;
        if (fill) fill(*d);
        if (keep) eng->DontDestroyOnLoad(go);
        go->SetActive(true);
        store = d;
        return d;
    }
    // The store on the shipped designer data.
    rivertow::DataManager* MakeShippedStore(const StoreFill& fill = {},
                                            const std::string& objectName = "Data", bool keep = false) {
        return MakeStore(fill, "gamedata/gamedata.json", objectName, keep);
    }
    // The store as the first scene has it: created awake on the shipped data (its default
    // file), kept across scene loads when `keep`.
    rivertow::DataManager* MakeAwakeStore(const std::string& objectName, bool keep = true) {
        auto* go = engine::GameObject::Create(objectName);
        store = go->AddComponent<rivertow::DataManager>();
        if (keep) eng->DontDestroyOnLoad(go);
        return store;
    }
    // A store that never starts: only its records are used, nothing is loaded or saved.
    rivertow::DataManager* MakeRecordsOnlyStore(const std::string& objectName = "Store") {
        auto* go = engine::GameObject::Create(objectName);
        go->SetActive(false);
        store = go->AddComponent<rivertow::DataManager>();
        return store;
    }

    // Ends the store as a process exit would (the preferences keep what was saved).
    static void DestroyStore(rivertow::DataManager* dm) {
        engine::Object::DestroyImmediate(dm->gameObject());
    }

    // A one-leg route of `length` units with no finish, as the map writes it for a free voyage.
    static void OneLegRoute(rivertow::DataManager& d, float length) {
        rivertow::DM_track::TrackPart leg;
        leg.Distance = length;
        leg.ToChangeDistance = -1;
        leg.id_finish = -1;
        d.player.Track.Parts = {leg};
    }
    // The main tutorial over (branch 0), so no tutorial step interrupts.
    static void TutorialDone(rivertow::DataManager& d) {
        if (!d.Tutorial.Branches.empty()) d.Tutorial.Branches[0].isComplited = true;
    }

    rivertow::DataManager* store = nullptr;
};

}  // namespace rigs
