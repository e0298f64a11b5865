/*
 * Decides whether to offer the rating window, then handles its star buttons. A request passes the
 * sent-count check and the round list before it is counted, queued and reset to zero stars.
 * ShowReviewWindowNOW starts after both checks, so calling it directly skips them.
 */
#include "services/Review.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "core/Utils.h"
#include "platform/PlayerPrefs.h"

namespace rivertow {

void Review::Reflect(engine::FieldVisitor& v) {
    v.field("ReviewWindow", ReviewWindow)
        .field("stars", stars)
        .field("SendButton", SendButton)
        .field("rounds", rounds);
}

void Review::Awake() {
    _instance = this;
    engine::Ref<Review> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->m_Data = d;
    });
    Utils::DebugLog("Review: init");
}

bool Review::ExistRound(int CurRound) const {
    return std::find(rounds.begin(), rounds.end(), CurRound) != rounds.end();
}

void Review::ShowReviewWindow() {
    // The count is read before it is raised: stored values 0, 1 and 2 pass, the third request
    // stores 3 and the next one stops here.
    if (engine::PlayerPrefs::GetInt(kSentKey, 0) > 2) return;
    Utils::DebugLog("Review: request show window");
    curRound = engine::PlayerPrefs::GetInt(kLevelStartKey, 1);
    // A stored 0 counts as round 1, the same value a missing key gives.
    if (curRound == 0) curRound = 1;
    Utils::DebugLog("curRound=" + std::to_string(curRound));
    if (!ExistRound(curRound)) return;
    Utils::DebugLog("Review: started");
    open_reason = "round_" + std::to_string(curRound);
    ShowReviewWindowNOW();
}

void Review::ShowReviewWindowNOW() {
    Utils::DebugLog("Review: open review custom(adnroid)");
    // Saved before the queue is looked up, so the count covers requests, including those made in a
    // scene without a queue.
    engine::PlayerPrefs::SetInt(kSentKey, engine::PlayerPrefs::GetInt(kSentKey, 0) + 1);
    engine::PlayerPrefs::Save();
    if (IPromptQueue* q = IPromptQueue::Instance(); q && ReviewWindow)
        q->AddWindowToOpen(ReviewWindow.get(), 3);
    else
        engine::Log::Warning("Review: no prompt queue in this scene; the rating window is not queued");
    SetStars(0);
}

// With star = 3 the objects at 0, 1 and 2 are lit and the rest go dark; 0 darkens them all and
// locks the send button.
void Review::SetStars(int star) {
    curStar = star;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < star);
    if (SendButton) SendButton->set_interactable(curStar != 0);
}

void Review::sendReview() {
    if (curStar > 0) {
        if (ReviewWindow) ReviewWindow->SetActive(false);
    } else if (SendButton) {
        // Nothing is chosen yet, so the window stays open and the button waits for SetStars to
        // unlock it.
        SendButton->set_interactable(false);
    }
}

void Review::close() {
    if (ReviewWindow) ReviewWindow->SetActive(false);
}

REGISTER_COMPONENT(Review) {
    t.method("ShowReviewWindow", &Review::ShowReviewWindow)
        .method("ShowReviewWindowNOW", &Review::ShowReviewWindowNOW)
        .method("SetStars", &Review::SetStars)
        .method("sendReview", &Review::sendReview)
        .method("close", &Review::close);
}

}  // namespace rivertow
