#include "platform/ui/Button.h"

#include "platform/ui/UiFixture.h"

namespace uitest {

// Bound from scene data in UiScene.json.
class ClickCounter : public engine::Component {
  public:
    int total = 0;
    int hits = 0;
    void Add(int n) { total += n; }
    void Hit() { ++hits; }
};
REGISTER_COMPONENT(ClickCounter) {
    t.method("Add", &ClickCounter::Add);
    t.method("Hit", &ClickCounter::Hit);
}

}  // namespace uitest

namespace {

using namespace engine;
using uitest::ClickCounter;
using uitest::UiFixture;

class ButtonTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        button = MakeButton("B", canvas->gameObject(), {100, 100, 200, 100});
        button->colors.fadeDuration = 0;
        image = button->gameObject()->GetComponent<Image>();
        Frames();
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
};

TEST_F(ButtonTest, ListenersAreAddedRemovedAndReplaced) {
    std::vector<std::string> log;
    Delegate<> a([&] { log.push_back("a"); });
    Delegate<> b([&] { log.push_back("b"); });
    button->onClick.AddListener(a);
    button->onClick.AddListener(b);
    button->Click();
    button->onClick.RemoveListener(a);
    button->Click();
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { log.push_back("c"); });
    ClickAt({150, 150});
    EXPECT_EQ(uitest::Join(log), "a b b c");
}

TEST_F(ButtonTest, NotInteractableOrDisabledButtonsDoNotClick) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->set_interactable(false);
    ClickAt({150, 150});
    button->Click();
    EXPECT_EQ(clicks, 0);
    button->set_interactable(true);

    // A canvas group above that is not interactable disables the button too.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->set_interactable(false);
    EXPECT_FALSE(button->IsInteractable());
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 0);
    group->set_interactable(true);

    button->set_enabled(false);
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 0);
    button->set_enabled(true);
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ColourTransitionFollowsThePointer) {
    button->colors.highlightedColor = {1, 1, 0, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {1, 0, 0, 0.5f};
    button->colors.selectedColor = {0, 1, 0, 1};
    button->navigation = Selectable::Navigation::None;  // no selected look after a press
    MoveTo({800, 800});
    EXPECT_EQ(image->tint(), Color(1, 1, 1, 1));
    MoveTo({150, 150});
    EXPECT_EQ(image->tint(), Color(1, 1, 0, 1));
    Press({150, 150});
    EXPECT_EQ(image->tint(), Color(0.5f, 0.5f, 0.5f, 1));
    Release({150, 150});
    EXPECT_EQ(image->tint(), Color(1, 1, 0, 1));
    MoveTo({800, 800});
    EXPECT_EQ(image->tint(), Color(1, 1, 1, 1));
    button->set_interactable(false);
    EXPECT_EQ(image->tint(), Color(1, 0, 0, 0.5f));

    // The tint shows in the drawn colour, times the image's own colour.
    image->set_color({0.5f, 1, 1, 1});
    Frames();
    const DrawItem* item = nullptr;
    for (const auto& it : Renderer::Get()->frame().items())
        if (it.source == "Canvas/B") item = &it;
    ASSERT_TRUE(item);
    EXPECT_NEAR(item->vertices[0].color.r, 0.5f, 1e-5);
    EXPECT_NEAR(item->vertices[0].color.g, 0.0f, 1e-5);
    EXPECT_NEAR(item->vertices[0].color.a, 0.5f, 1e-5);

    // A press selects a button that navigates: it shows the selected colour until a press elsewhere.
    button->set_interactable(true);
    button->navigation = Selectable::Navigation::Automatic;
    ClickAt({150, 150});
    MoveTo({800, 800});
    EXPECT_EQ(image->tint(), Color(0, 1, 0, 1));
    ClickAt({800, 800});
    EXPECT_EQ(image->tint(), Color(1, 1, 1, 1));
}

// A picture drawn with pressed and disabled looks shows them (under the tint, if any); one without keeps
// its own picture in every state.
TEST_F(ButtonTest, StatePicturesFollowTheState) {
    button->navigation = Selectable::Navigation::None;
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    image->set_sprite("key");
    auto shown = [&] { return image->overrideSprite() ? image->overrideSprite()->id : std::string(); };
    EXPECT_EQ(shown(), "key");
    Press({150, 150});
    EXPECT_EQ(shown(), "key_down");
    EXPECT_EQ(image->tint(), Color(0.5f, 0.5f, 0.5f, 1)) << "the tint still applies";
    Release({150, 150});
    EXPECT_EQ(shown(), "key");
    button->set_interactable(false);
    EXPECT_EQ(shown(), "key_off");
    button->set_interactable(true);
    EXPECT_EQ(shown(), "key");

    // Without a colour transition the pictures still follow the state.
    button->transition = Selectable::Transition::None;
    button->set_interactable(false);
    EXPECT_EQ(shown(), "key_off");
    Press({150, 150});
    EXPECT_EQ(shown(), "key_off") << "a disabled button stays disabled under the pointer";
    Release({150, 150});
    button->set_interactable(true);
    Press({150, 150});
    EXPECT_EQ(shown(), "key_down");
    Release({150, 150});
    EXPECT_EQ(shown(), "key");

    image->set_sprite("panel");
    Press({150, 150});
    EXPECT_EQ(shown(), "panel");
    Release({150, 150});
    button->set_interactable(false);
    EXPECT_EQ(shown(), "panel");
}

TEST_F(ButtonTest, FadesTakeTheirTimeOnTheRealClock) {
    button->colors.fadeDuration = 0.1f;
    button->colors.pressedColor = {0, 0, 0, 1};
    eng->set_timeScale(0);  // fades run while the game is paused
    Press({150, 150});
    EXPECT_NEAR(image->tint().r, 1.0f, 1e-5);  // the 0.1 s fade toward black starts this frame
    Frames(3);
    EXPECT_NEAR(image->tint().r, 0.5f, 1e-4);
    Frames(3);
    EXPECT_NEAR(image->tint().r, 0.0f, 1e-5);
}

TEST_F(ButtonTest, SceneBoundClicksCallTheirTargets) {
    ASSERT_TRUE(SceneManager::LoadScene("UiScene"));
    Frames();
    auto* play = GameObject::Find("Canvas/Play")->GetComponent<Button>();
    auto* counter = GameObject::Find("Counter")->GetComponent<ClickCounter>();
    ASSERT_TRUE(play && counter);
    EXPECT_EQ(play->onClick.calls.size(), 2u);
    // The button is 300 x 120 in the middle of the screen.
    ClickAt({540, 960});
    EXPECT_EQ(counter->total, 5);
    EXPECT_EQ(counter->hits, 1);
    play->Click();
    EXPECT_EQ(counter->total, 10);
    // The label's text is drawn in upper case.
    auto* label = GameObject::Find("Canvas/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->shownText(), "ИГРАТЬ");
    EXPECT_EQ(label->text(), "Играть");
}

}  // namespace
