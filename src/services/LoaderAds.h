#pragma once
// LoaderAds: the panel that asks the player to wait while a rewarded video is asked for. The
// advertising facade puts a copy over the main canvas; after a tenth of a second it checks the
// network and either asks for the video (the panel goes when the reward arrives) or offers
// close and retry. A video that fails to show brings the close and retry view back, so the
// player is never left behind a spinner. One panel at a time: a new one closes the others.
#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class LoaderAds : public engine::Component {
  public:
    float timer = 5;    // seconds of waiting allowed
    float radius = 50;  // radius of the spinner circle
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> Lens;
    engine::Ref<engine::GameObject> loading_panel;
    engine::Ref<engine::GameObject> no_internet_panel;
    float Time_passed = 0;
    std::string placement;
    bool destroy = false;
    bool Showed = false;  // the video has been asked for
    std::function<void()> _callback, _callbackFail;
    bool internet = true;
    float a = 0;  // spinner angle, radians

    void init(std::function<void()> callback, std::function<void()> callbackFail,
              const std::string& _placement);
    void close(bool isFailBack);
    void Retry();
    // The close button's binding: close and run the failure callback.
    void CloseClick() { close(true); }

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine Waiting();
    void rewarded();
    void videoFailed();
    engine::Coroutine waiting_;
    bool closed_ = false;
};

}  // namespace rivertow
