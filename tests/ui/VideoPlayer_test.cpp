// The flip-book on real time, its pause, a rate of 0, and the animations held until the scene
// has finished loading.
#include "ui/VideoPlayer.h"

#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"
#include "ui/AnimateOnSceneLoaded.h"

namespace uitest {
namespace {

using rivertow::VideoPlayer;

// Each test builds a player with Make and moves time in frames of 1/64 s, so at 16 pictures a
// second a picture lasts four frames. The binary fractions add up exactly, which lets the tests
// name the very frame on which a picture changes.
class VideoPlayerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        for (int i = 0; i < 8; ++i) frames[i].id = "f" + std::to_string(i);
    }
    // Count may be 0 for an empty list. The rate, the display and the pictures are set while the
    // object is inactive, so the player starts with all of them in place.
    VideoPlayer* Make(int fps, int count = 8) {
        auto* go = engine::GameObject::Create("Video");
        go->SetActive(false);
        auto* v = go->AddComponent<VideoPlayer>();
        v->Display = go->AddComponent<engine::Image>();
        for (int i = 0; i < count; ++i) v->Frames.push_back(&frames[i]);
        v->FPS = fps;
        go->SetActive(true);
        return v;
    }
    // Frames of exactly 1/64 s, so 1/16 s is four of them.
    void Frames(int n) { Step(n, 1.0f / 64); }
    // The player holds plain pointers into this array, so the pictures belong to the fixture and
    // not to the player.
    engine::Sprite frames[8];
};

TEST_F(VideoPlayerTest, OneLoopOfEightPicturesAtSixteenTakesHalfASecondAlsoWithTimeStopped) {
    VideoPlayer* v = Make(16);
    engine::Time::set_timeScale(0);
    std::vector<int> shown;
    // 32 frames of 1/64 s are 0.5 s, which is 8 intervals at 16 a second. The list takes an index
    // only when it changes: it begins with 0, and the eighth change wraps from 7 back to 0.
    for (int i = 0; i < 32; ++i) {  // 0.5 s
        Frames(1);
        if (shown.empty() || shown.back() != v->CurFrame) shown.push_back(v->CurFrame);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0})) << "index 0 comes after the last picture";
    EXPECT_EQ(v->Display->sprite(), &frames[0]);
    engine::Time::set_timeScale(1);
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndPlayGoesOnWithoutSkipping) {
    VideoPlayer* v = Make(16);
    Frames(12);  // three pictures on
    ASSERT_EQ(v->CurFrame, 3);
    v->PauseVideo();
    // 64 frames would be 16 pictures if the pause did not hold. After PlayVideo four frames give
    // just one step, 3 to 4, so the paused time is not made up.
    Frames(64);  // 1 s
    EXPECT_EQ(v->CurFrame, 3);
    EXPECT_EQ(v->Display->sprite(), &frames[3]);
    v->PlayVideo();
    Frames(4);
    EXPECT_EQ(v->CurFrame, 4);
    // Disabling returns it to the start; after the next enable the display keeps its picture
    // for one interval, then shows picture 1.
    v->gameObject()->SetActive(false);
    EXPECT_EQ(v->CurFrame, 0);
    v->gameObject()->SetActive(true);
    // Three frames are 3/64 s, short of the 4/64 s interval, so the old picture 4 is still
    // displayed although CurFrame is already 0. The fourth frame moves the index to 1, and picture
    // 0 is not displayed in between.
    Frames(3);
    EXPECT_EQ(v->Display->sprite(), &frames[4]);
    Frames(1);
    EXPECT_EQ(v->Display->sprite(), &frames[1]);
}

TEST_F(VideoPlayerTest, WithoutRepeatItPlaysOnceAndHoldsTheLastPicture) {
    VideoPlayer* v = Make(16);
    v->isRepeat = false;
    Frames(64);  // two loops' worth
    EXPECT_EQ(v->CurFrame, 7);
    EXPECT_EQ(v->Display->sprite(), &frames[7]);
    // The index rests on 7, so the first interval after this call wraps to picture 0.
    v->PlayVideo();  // a later play starts it over
    Frames(4);
    EXPECT_EQ(v->Display->sprite(), &frames[0]);
}

TEST_F(VideoPlayerTest, RateZeroShowsTheFirstPictureAndAnEmptyListShowsNothing) {
    // A rate of 0 gives no usable interval length, so the index must stay at 0 while the first
    // picture is still displayed.
    VideoPlayer* v = Make(0);
    Frames(64);
    EXPECT_EQ(v->CurFrame, 0);
    EXPECT_EQ(v->Display->sprite(), &frames[0]);
    VideoPlayer* empty = Make(16, 0);
    Frames(16);
    EXPECT_EQ(empty->Display->sprite(), nullptr);
    EXPECT_EQ(empty->CurFrame, 0);
}

TEST_F(VideoPlayerTest, AnimationsWaitForTheEndOfLoadingAndPlayOnce) {
    auto* go = engine::GameObject::Create("Title");
    go->SetActive(false);
    auto* punch = go->AddComponent<engine::TweenAnimation>();
    punch->animationType = engine::TweenAnimationType::UniformScale;
    punch->endFloat = 2;
    punch->duration = 0.1f;
    // With autoPlay off the tween cannot start itself, so a change of scale can come only from
    // AnimateOnSceneLoaded.
    punch->autoPlay = false;
    auto* a = go->AddComponent<rivertow::AnimateOnSceneLoaded>();
    a->m_Animations.emplace_back(punch);
    // The flag is raised before the object is activated, so the component already finds a loading
    // scene when it wakes.
    rivertow::Scene_manager::isLoading = true;
    go->SetActive(true);
    ASSERT_TRUE(a->m_IsCheck);
    // This is five times the tween's 0.1 s, so a scale still at 1 means it was held and not merely
    // slow.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << "held while the scene loads";
    rivertow::Scene_manager::isLoading = false;
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
    EXPECT_FALSE(a->enabled()) << "then it sleeps";

    auto* idle = engine::GameObject::Create("Idle")->AddComponent<rivertow::AnimateOnSceneLoaded>();
    Step(2);
    EXPECT_FALSE(idle->enabled()) << "an empty list stops updating after one frame";
}

}  // namespace
}  // namespace uitest
