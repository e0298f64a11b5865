#pragma once
// VideoPlayer: a short looping flip-book of pictures on an interface image, played on real
// time so that it goes on while game time is stopped. A rate of 0 or less shows the first
// picture and holds it; a player without pictures shows nothing. Without `isRepeat` it plays
// once and holds its last picture.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
}

namespace rivertow {

class VideoPlayer : public engine::Component {
  public:
    std::vector<const engine::Sprite*> Frames;
    bool isRepeat = true;
    int FPS = 16;
    engine::Ref<engine::Image> Display;
    bool IsPlaying = false;
    bool IsPaused = false;
    int CurFrame = 0;
    engine::Coroutine corutine;

    void PlayVideo();
    void PauseVideo();
    engine::Routine PlayerCor();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool running_ = false;
};

}  // namespace rivertow
