// Objects with the fast disabler hide whenever they are shown during the main tutorial.
#include "tutorial/FastDisablerForTutorial.h"

#include "support/TutorialRig.h"

namespace {

// Each table row gets a restarted rig and its own tutorial store, then a new object with the
// component, whose active flag is checked after its first frames and again after a second
// activation.
class FastDisablerForTutorialTest : public rigs::TutorialRig {};

TEST_F(FastDisablerForTutorialTest, HidesOnEveryShowWhileTheMainTutorialRuns) {
    struct Case {
        const char* name;
        int branches;
        bool mainDone;
        bool shown;
    };
    const Case cases[] = {
        {"main tutorial running", 3, false, false},
        {"main tutorial done", 3, true, true},
        {"no branches saved: nothing to wait for", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeTutorialStore(c.branches, [&](rivertow::DM_tutorial& t) {
            // Only branch 0 is marked done; the other two stay as the store made them, so
            // finishing the first is enough to keep the object shown.
            if (c.mainDone && !t.Branches.empty()) t.Branches[0].isComplited = true;
        });
        auto* go = engine::GameObject::Create("ShopButton");
        go->AddComponent<rivertow::FastDisablerForTutorial>();
        Step(2);
        EXPECT_EQ(go->activeSelf(), c.shown);
        // A real off-to-on change only in the first case; in the others the object is still
        // active.
        go->SetActive(true);  // shown again by some window
        Step();
        EXPECT_EQ(go->activeSelf(), c.shown) << "asked again at each show";
    }
}

}  // namespace
