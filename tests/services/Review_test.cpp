// The rating prompt: queued on its rounds, at most three times for the installation, and its
// star and send buttons.
#include "services/Review.h"

#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/WindowsRig.h"
#include "ui/WindowAutoOpen.h"

namespace uitest {
namespace {

using rivertow::Review;

// Builds the prompt by hand with its window closed, five stars, a send button and the listed
// rounds 1 and 5. The queue is woken first, as the prompt goes into it.
class ReviewTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        MakeStore();
        queue = engine::GameObject::Create("Queue")->AddComponent<rivertow::WindowAutoOpen>();
        rivertow::Scene_manager::isLoading = true;  // prompts are still being collected
        queue->MyAwake();
        auto* go = engine::GameObject::Create("Review");
        review = go->AddComponent<Review>();
        review->ReviewWindow = engine::GameObject::Create("RateUs");
        review->ReviewWindow->SetActive(false);
        for (int i = 0; i < 5; ++i)
            review->stars.emplace_back(
                engine::GameObject::Create("Star" + std::to_string(i), go->transform()));
        review->SendButton = engine::GameObject::Create("Send")->AddComponent<engine::Button>();
        review->rounds = {1, 5};
    }
    // Reads the stored count of prompts, taking a missing key as 0.
    int Sent() { return engine::PlayerPrefs::GetInt(Review::kSentKey, 0); }
    rivertow::WindowAutoOpen* queue = nullptr;
    Review* review = nullptr;
};

TEST_F(ReviewTest, QueuedOnAListedRoundUntilTheThirdTime) {
    EXPECT_EQ(Review::Instance(), review);
    // Starting from 2 leaves exactly one prompt before the maximum. The second call is on the same
    // listed round, so only the count can stop it.
    engine::PlayerPrefs::SetInt(Review::kSentKey, 2);
    review->ShowReviewWindow();  // no level-start count stored: round 1, which is listed
    EXPECT_EQ(Sent(), 3);
    EXPECT_EQ(queue->queuedCount(), 1u);
    EXPECT_EQ(review->open_reason, "round_1");
    review->ShowReviewWindow();
    EXPECT_EQ(Sent(), 3) << "three times at most";
}

TEST_F(ReviewTest, OnlyOnItsRounds) {
    engine::PlayerPrefs::SetInt(Review::kLevelStartKey, 0);  // counts as 1
    review->ShowReviewWindow();
    EXPECT_EQ(Sent(), 1);
    engine::PlayerPrefs::SetInt(Review::kLevelStartKey, 4);
    review->ShowReviewWindow();
    EXPECT_EQ(Sent(), 1);
    // Round 1 was accepted above. With only 5 listed it is refused, so the list decides and the
    // first round has no special right.
    review->rounds = {5};
    engine::PlayerPrefs::SetInt(Review::kLevelStartKey, 1);
    review->ShowReviewWindow();
    EXPECT_EQ(Sent(), 1);
}

TEST_F(ReviewTest, StarsAndTheSendButton) {
    review->ShowReviewWindowNOW();
    EXPECT_FALSE(review->SendButton->interactable());
    review->ReviewWindow->SetActive(true);
    review->sendReview();  // no star: the window stays, the button stays off
    EXPECT_TRUE(review->ReviewWindow->activeSelf());
    EXPECT_FALSE(review->SendButton->interactable());
    // Three stars light the entries 0 to 2, so entry 2 is the last one lit and entry 3 the first
    // one dark. Choosing a star is also what enables the button.
    review->SetStars(3);
    int shown = 0;
    for (auto& s : review->stars) shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(review->stars[2]->activeSelf());
    EXPECT_FALSE(review->stars[3]->activeSelf());
    EXPECT_TRUE(review->SendButton->interactable());
    // The same call that did nothing without a star now closes the window.
    review->sendReview();
    EXPECT_FALSE(review->ReviewWindow->activeSelf());
}

}  // namespace
}  // namespace uitest
