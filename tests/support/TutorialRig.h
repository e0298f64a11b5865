#pragma once
// A store holding only tutorial progress, a tutorial controller built in code, and buttons
// with a click helper that goes through the relays the shown slides add.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/StoreRig.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialSlide.h"

namespace rigs {

class TutorialRig : public StoreRig, public ::testing::Test {
  protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }
    // A fresh engine and preferences for the next case of a table.
    void Restart() {
        StopEngine();
        StartEngine();
    }

    // `branches` incomplete branches, each at a new game's start (nothing shown, nothing
    // closed). `keepSave` reads what an earlier store saved.
    rivertow::DataManager* MakeTutorialStore(int branches,
                                             const std::function<void(rivertow::DM_tutorial&)>& edit = {},
                                             bool keepSave = false) {
        if (!keepSave) engine::PlayerPrefs::DeleteAll();
        return MakeStore([&](rivertow::DataManager& d) {
            d.Tutorial.Branches.assign(static_cast<std::size_t>(branches), {});
            for (auto& b : d.Tutorial.Branches) b.CurSlideClose = -1;
            if (edit) edit(d.Tutorial);
        });
    }

    static rivertow::SlideBranch Branch(int id) {
        rivertow::SlideBranch b;
        b.ID = id;
        b.Name = "Branch" + std::to_string(id);
        return b;
    }
    static rivertow::TutorialSlide Slide(int id, rivertow::TutorialSlide::TriggerType open,
                                         rivertow::TutorialSlide::TriggerType ok) {
        rivertow::TutorialSlide s;
        s.ID = id;
        s.Name = "Slide" + std::to_string(id);
        s.triggerType = open;
        s.triggerOKType = ok;
        return s;
    }
    rivertow::TutorialController* MakeController(std::vector<rivertow::SlideBranch> branches,
                                                 bool testFirst = false) {
        for (std::size_t i = 0; i < branches.size(); ++i)
            for (auto& s : branches[i].Slides) s.BranchId = static_cast<int>(i);
        auto* go = engine::GameObject::Create("Tutorial");
        go->SetActive(false);
        auto* c = go->AddComponent<rivertow::TutorialController>();
        c->Branches = std::move(branches);
        c->isTestOpenFirstSlide = testFirst;
        go->SetActive(true);
        c->MyAwake();
        return c;
    }

    static engine::GameObject* MakeButton(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Button>();
        return go;
    }
    // The live relays a shown slide put on `go`.
    static int Relays(engine::GameObject* go) {
        int n = 0;
        for (auto* e : go->GetComponentsInChildren<rivertow::TutorialEvent>(true))
            if (!e->isDestroyPending() && e->gameObject() == go) ++n;
        return n;
    }
    // A click (press and release) on `go`, through its live relay; false when it has none.
    static bool Click(engine::GameObject* go, bool pressOnly = false) {
        for (auto* e : go->GetComponentsInChildren<rivertow::TutorialEvent>(true)) {
            if (e->isDestroyPending() || e->gameObject() != go) continue;
            engine::PointerEventData p;
            e->OnPointerDown(p);
            if (!pressOnly) e->OnPointerClick(p);
            return true;
        }
        return false;
    }
};

}  // namespace rigs
