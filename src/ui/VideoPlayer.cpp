/*
 * Steps an image through a list of pictures from a coroutine. Enabling starts it; disabling stops
 * it and rewinds the index. The running_ flag marks a live coroutine, so a repeated play call
 * resumes a paused one instead of starting a second.
 */
#include "ui/VideoPlayer.h"

#include "platform/ui/Image.h"

namespace rivertow {

void VideoPlayer::Reflect(engine::FieldVisitor& v) {
    v.field("Frames", Frames).field("isRepeat", isRepeat).field("FPS", FPS).field("Display", Display);
}

void VideoPlayer::OnEnable() {
    PlayVideo();
}

void VideoPlayer::OnDisable() {
    CurFrame = 0;
    if (running_) StopCoroutine(corutine);
    corutine = {};
    running_ = false;
}

void VideoPlayer::PlayVideo() {
    IsPlaying = true;
    IsPaused = false;
    if (running_) return;
    // Set before the start, so that a routine ending in its very first step, as with FPS 0, leaves
    // the flag false.
    running_ = true;
    corutine = StartCoroutine(PlayerCor());
}

void VideoPlayer::PauseVideo() {
    IsPlaying = false;
    IsPaused = true;
}

engine::Routine VideoPlayer::PlayerCor() {
    if (FPS <= 0) {
        // No rate: the first picture, held (a rate of zero never advances).
        CurFrame = 0;
        if (engine::Image* d = Display.get(); d && !Frames.empty()) d->set_sprite(Frames.front());
        running_ = false;
        co_return;
    }
    const float interval = 1.0f / static_cast<float>(FPS);
    while (true) {
        co_await engine::WaitForSecondsRealtime(interval);
        // The test follows the wait, so a paused or empty player still yields on every pass
        // instead of spinning.
        if (IsPaused || Frames.empty()) continue;
        CurFrame += 1;
        // After a single play of 4 pictures the index rests at 3; the next play makes it 4, which
        // wraps to 0.
        if (CurFrame >= static_cast<int>(Frames.size())) CurFrame = 0;
        if (engine::Image* d = Display.get()) d->set_sprite(Frames[static_cast<std::size_t>(CurFrame)]);
        if (!isRepeat && CurFrame == static_cast<int>(Frames.size()) - 1) {
            // Played once: it holds its last picture (a later play starts it over).
            running_ = false;
            co_return;
        }
    }
}

REGISTER_COMPONENT(VideoPlayer) {
    t.method("PlayVideo", &VideoPlayer::PlayVideo).method("PauseVideo", &VideoPlayer::PauseVideo);
}

}  // namespace rivertow
