#pragma once
// Review: the rating prompt. After a stage the stage reward prompt asks it to show; it queues
// the rating window in the prompt queue (priority 3) when the level-start count is one of its
// rounds, at most three times in the life of the installation (preferences "ReviewSended").
// The window lets the player pick stars; it opens no store page and records no result.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class DataManager;

class Review : public engine::Component {
  public:
    static Review* Instance() { return _instance.get(); }
    static constexpr const char* kSentKey = "ReviewSended";
    static constexpr const char* kLevelStartKey = "level_start_count";

    engine::Ref<DataManager> m_Data;
    engine::Ref<engine::GameObject> ReviewWindow;
    std::vector<engine::Ref<engine::GameObject>> stars;  // left to right
    engine::Ref<engine::Button> SendButton;
    std::vector<int> rounds;  // level-start counts at which the prompt may appear
    int curStar = 0;
    int curRound = 0;
    std::string open_reason;

    void ShowReviewWindow();
    void ShowReviewWindowNOW();
    void SetStars(int star);
    void sendReview();
    void close();
    bool ExistRound(int CurRound) const;
    bool iOSFlow() const { return false; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    inline static engine::Ref<Review> _instance;
};

}  // namespace rivertow
