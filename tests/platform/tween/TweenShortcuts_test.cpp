/*
 * Checks the shortcuts that tween interface, sprite and audio components, along with designer
 * tweens and animator curves on interface objects. The fixture keeps one canvas, and its helper
 * creates children with a rect under it. Tests set start values, create tweens and step the engine
 * in 1/8 s frames, comparing values half-way and at the end. Tweens are tied to the component they
 * write, which the kill test uses to stop one and leave its neighbour running.
 */
#include "platform/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "platform/tween/Animator.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenTestFixture.h"
#include "platform/ui/UI.h"

namespace engine::test {
namespace {

class TweenShortcutsTest : public TweenTest {
  protected:
    TweenShortcutsTest() { canvas = GameObject::Create("Canvas")->AddComponent<Canvas>(); }
    GameObject* Ui(const std::string& name) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        // Called for its effect, as the result is dropped: tests later look the rect up with
        // RectTransform::Find.
        RectTransform::Of(go);
        return go;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TweenShortcutsTest, EachComponentReachesItsEndValue) {
    auto* img = Ui("Image")->AddComponent<Image>();
    auto* text = Ui("Text")->AddComponent<Text>();
    auto* group = Ui("Group")->AddComponent<CanvasGroup>();
    auto* layout = Ui("Row")->AddComponent<LayoutElement>();
    RectTransform* rect = RectTransform::Find(Ui("Panel"));
    RectTransform* rectXY = RectTransform::Find(Ui("Panel2"));
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto* audio = GameObject::Create("Audio")->AddComponent<AudioSource>();
    img->set_fillAmount(1);
    // Start values are chosen for plain midpoints: 100 to 300 passes 200, and rectXY goes from
    // (10, 20) to (50, 60) through (30, 40).
    layout->set_minHeight(100);
    rect->set_anchoredPosition({0, 0});
    rectXY->set_anchoredPosition({10, 20});

    // The order matters, since the target checks below use indexes 0 and 5. Two tweens share
    // `rect` but write different properties, while the X and Y tweens share one property and must
    // each leave the other axis alone.
    std::vector<Tween> all = {
        DOFade(img, 0, 1),
        DOFillAmount(img, 0, 1),
        DOColor(text, Color{0, 0, 1, 1}, 1),
        DOFade(group, 0, 1),
        DOMinHeight(layout, 300, 1),
        DOAnchorPos(rect, {200, -100}, 1),
        DOAnchorPosX(rectXY, 50, 1),
        DOAnchorPosY(rectXY, 60, 1),
        DOSizeDelta(rect, {300, 50}, 1),
        DOColor(sprite, Color::black(), 1),
        DOFade(audio, 0, 1),
    };
    for (Tween& t : all) {
        ASSERT_TRUE(t.IsActive());
        // The ease is set before the first frame, so half the time gives half the change in the
        // checks that follow.
        t.SetEase(Ease::Linear);
    }
    EXPECT_EQ(all[0].target(), img);
    EXPECT_EQ(all[5].target(), rect);
    Step(4);
    EXPECT_FLOAT_EQ(img->color().a, 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(text->color().r, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(layout->minHeight(), 200.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(rectXY->anchoredPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(rectXY->anchoredPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(audio->volume(), 0.5f);
    Step(4);
    EXPECT_EQ(img->color().a, 0.0f);
    EXPECT_EQ(img->color().r, 1.0f);  // fades touch alpha only
    EXPECT_EQ(text->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(layout->minHeight(), 300.0f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{200, -100}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 50}));
    EXPECT_EQ(rectXY->anchoredPosition(), (Vector2{50, 60}));
    EXPECT_EQ(sprite->color(), Color::black());
    EXPECT_EQ(audio->volume(), 0.0f);
    for (Tween& t : all) EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenShortcutsTest, KillByComponentAndDestroyedComponents) {
    GameObject* go = Ui("Button");
    auto* img = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    Tween fade = DOFade(img, 0, 1);
    Tween alpha = DOFade(group, 0, 1);
    Step(2);
    // Both tweens sit on one game object, yet killing by the image counts 1, because the target is
    // the component and not its object.
    EXPECT_EQ(Tweens::Kill(img), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(alpha.IsActive());
    Object::DestroyImmediate(group);  // the component alone; the object stays
    Step(2);
    EXPECT_FALSE(alpha.IsActive());
    // Null components make empty handles.
    EXPECT_FALSE(DOFade(static_cast<Image*>(nullptr), 0, 1).IsActive());
    // DOAnchorPosX takes a bare nullptr; DOFade is overloaded for several component types and
    // needs the cast to choose one.
    EXPECT_FALSE(DOAnchorPosX(nullptr, 0, 1).IsActive());
}

TEST_F(TweenShortcutsTest, DesignerTweensAndAnimatorsOnInterfaceObjects) {
    GameObject* go = Ui("Popup");
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    auto* img = go->AddComponent<Image>();
    auto* fade = go->AddComponent<TweenAnimation>();
    fade->animationType = TweenAnimationType::Fade;  // the group's alpha when there is a group
    fade->endFloat = 0;
    // No duration is set on either tween, so the half-way values below also depend on the
    // component's default being 1 s.
    fade->ease = Ease::Linear;
    auto* slide = go->AddComponent<TweenAnimation>();
    slide->animationType = TweenAnimationType::AnchorPos;
    slide->endValue = {0, 400, 0};
    slide->ease = Ease::Linear;
    GameObject* badge = Ui("Badge");
    badge->SetActive(false);
    auto* badgeImg = badge->AddComponent<Image>();
    auto* anim = badge->AddComponent<Animator>();
    AnimatorState st;
    st.name = "Tint";
    // The animator's curves run over 0 to 1 s, so after four frames blue is at 0.5 and x at 40.
    // The states are filled in while the badge is inactive, before the animator can start.
    st.curves.push_back({"", "color.b", AnimationCurve::Linear(0, 1, 1, 0)});
    st.curves.push_back({"", "anchoredPosition.x", AnimationCurve::Linear(0, 0, 1, 80)});
    anim->states.push_back(st);
    go->SetActive(true);
    badge->SetActive(true);
    Step(4);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    // The untouched image shows that the fade picked the group and did not write both.
    EXPECT_EQ(img->color().a, 1.0f);
    EXPECT_FLOAT_EQ(RectTransform::Find(go)->anchoredPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(RectTransform::Find(badge)->anchoredPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(badgeImg->color().b, 0.5f);
}

}  // namespace
}  // namespace engine::test
