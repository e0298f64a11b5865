#pragma once
// TutorialController: the tutorial of one scene. It holds the scene's branches (each with only
// the slides that live in this scene), copies the saved progress of DM_tutorial into them at
// start-up and arms the next slide of every incomplete branch. When a slide closes it writes
// the branch's progress back, saves and arms the next slides again.
//
// A slide that is already armed, waiting for its delay or shown is not armed a second time:
// the search runs after every close, and arming again would stack listeners, saves and relays.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "tutorial/TutorialSlide.h"

namespace rivertow {

class DataManager;
class ShipController;

class TutorialController : public engine::Component {
  public:
    inline static engine::Ref<TutorialController> instance;

    std::vector<SlideBranch> Branches;
    engine::Color EndFade{1, 1, 1, 1};
    float TimeAnim = 1;
    engine::Ease EasyAnim = engine::Ease::Unset;
    bool isTestOpenFirstSlide = false;
    bool isTutorialActive = false;

    DataManager* _data = nullptr;
    engine::Ref<ShipController> _ship;

    void MyAwake();
    void FindNextSlide();
    TutorialSlide* FindSlide(int BranchId, int SlideID);
    void OpenSlide(TutorialSlide& slide);
    void OnOpenSlide();
    void OnCloseSlide(TutorialSlide* Slide);
    void OnBranchComplite(SlideBranch* branch);
    void SetComplitedBranch(int idBranch);
    // Waits `Time` s of game time, then while the ship pauses its calculation, then runs
    // `Callback`.
    void StartDelay(float Time, std::function<void()> Callback);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine DelayCorutine(float Time, std::function<void()> Callback);
    bool awoken_ = false;
};

}  // namespace rivertow
