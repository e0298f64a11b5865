#include "platform/ui/Toggle.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Join;
using uitest::UiFixture;

class ToggleTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    Toggle* MakeToggle(const std::string& name, float x, bool on, ToggleGroup* group = nullptr) {
        Image* bg = MakeImage(name, canvas->gameObject(), {x, 0, 100, 100});
        Image* check = MakeImage(name + "Check", bg->gameObject(), {10, 10, 80, 80});
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        t->toggleTransition = Toggle::ToggleTransition::None;
        t->SetIsOnWithoutNotify(on);
        t->set_group(group);
        t->onValueChanged.AddListener(
            [this, name](bool v) { log.push_back(name + ":" + (v ? "on" : "off")); });
        return t;
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
    Toggle* t = MakeToggle("T", 0, false);
    Frames();
    auto* check = static_cast<Graphic*>(t->graphic.get());
    EXPECT_EQ(check->tint().a, 0.0f);
    ClickAt({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(check->tint().a, 1.0f);
    ClickAt({50, 50});
    EXPECT_FALSE(t->isOn());
    t->set_interactable(false);
    ClickAt({50, 50});
    EXPECT_FALSE(t->isOn());
    t->SetIsOnWithoutNotify(true);
    t->set_isOn(true);  // no change, no event
    EXPECT_EQ(Join(log), "T:on T:off");
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, true, group);
    Toggle* b = MakeToggle("B", 200, false, group);
    Toggle* c = MakeToggle("C", 400, false, group);
    Frames();
    ClickAt({250, 50});
    EXPECT_EQ(Join(log), "A:off B:on");
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    // Clicking the one that is on leaves it on, and still reports it.
    log.clear();
    ClickAt({250, 50});
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(Join(log), "B:on");
    EXPECT_EQ(group->GetFirstActiveToggle(), b);

    // With switching off allowed, the group may have none on.
    log.clear();
    group->allowSwitchOff = true;
    ClickAt({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(Join(log), "B:off");

    // Turning one on from code turns the others off; SetAllTogglesOff clears them all.
    group->allowSwitchOff = false;
    c->set_isOn(true);
    a->set_isOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{a});
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());

    // A toggle that leaves the group no longer switches the others.
    a->set_group(nullptr);
    a->set_isOn(true);
    b->set_isOn(true);
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(b->isOn());
}

TEST_F(ToggleTest, GroupStartsInAValidState) {
    auto* none = GameObject::Create("None")->AddComponent<ToggleGroup>();
    Toggle* n1 = MakeToggle("N1", 0, false, none);
    Toggle* n2 = MakeToggle("N2", 200, false, none);
    auto* many = GameObject::Create("Many")->AddComponent<ToggleGroup>();
    Toggle* m1 = MakeToggle("M1", 400, true, many);
    Toggle* m2 = MakeToggle("M2", 600, true, many);
    Frames();
    EXPECT_TRUE(n1->isOn());
    EXPECT_FALSE(n2->isOn());
    // Both were on when they joined: the one that joined last stays on.
    EXPECT_FALSE(m1->isOn());
    EXPECT_TRUE(m2->isOn());
}

}  // namespace
