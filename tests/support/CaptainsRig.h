#pragma once
// The menu's captain window and its skill tree on the shipped designer data, opened as the
// player opens them from the main screen.
#include "progression/CapitanWindow.h"
#include "progression/SkillTree.h"
#include "support/WorkshopRig.h"

namespace progtest {

class CaptainsFixture : public WorkshopFixture {
  protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        if (HasFatalFailure()) return;
        window = Find<rivertow::CapitanWindow>("MenuWindows/CapitanGeneral");
        tree = Find<rivertow::SkillTree>("MenuWindows/CapitanGeneral/Levels/CapitanSkillTree");
        ASSERT_TRUE(window && tree);
    }
    void OpenCaptains() {
        ClickPath("MenuWindows/General/CaptainsButton");
        Seconds(0.5f);
        ASSERT_TRUE(window->gameObject()->activeInHierarchy()) << Complaints();
    }
    void OpenTree() {
        OpenCaptains();
        if (HasFatalFailure()) return;
        ClickPath("MenuWindows/CapitanGeneral/SkillTreeButton");
        Seconds(0.5f);
        ASSERT_TRUE(tree->gameObject()->activeInHierarchy()) << Complaints();
        ASSERT_FALSE(tree->skillTree_Groups.empty());
    }
    rivertow::DM_capitan& Captain(int id = 0) { return store->Capitans[static_cast<size_t>(id)]; }
    // The node of a skill in the built tree.
    rivertow::SkillTree_item* Node(int skill) {
        for (auto* g : tree->skillTree_Groups)
            for (const auto& n : g->Items)
                if (n && n->id_data == skill) return n.get();
        return nullptr;
    }
    int Tier(const rivertow::SkillTree_item* n) {
        for (size_t i = 0; i < tree->skillTree_Groups.size(); ++i)
            if (tree->skillTree_Groups[i] == n->group) return static_cast<int>(i);
        return -1;
    }
    int Price(int tier, int entry) {
        return tree->PriceOf(tree->skillTree_Groups[static_cast<size_t>(tier)], entry);
    }
    // A learnable node of a tier: reachable from what the captain learned.
    rivertow::SkillTree_item* Learnable(int tier) {
        for (const auto& n : tree->skillTree_Groups[static_cast<size_t>(tier)]->Items)
            if (n && n->IsAvaible && n->Interactable && !n->IsPayed()) return n.get();
        return nullptr;
    }

    rivertow::CapitanWindow* window = nullptr;
    rivertow::SkillTree* tree = nullptr;
};

}  // namespace progtest
