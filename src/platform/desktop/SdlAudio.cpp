/*
 * Plays clips on SDL_mixer channels, decoding each file on first use and keeping it by clip id.
 * Start hands out a voice number that packs the channel with a count of its uses, and the other
 * calls turn it back through channelOf, which refuses a voice whose channel has gone to a later
 * sound. Open must succeed first: until then Start returns -1.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Log.h"

namespace engine::desktop {

bool SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Infof("Desktop: no audio device ({}); sound is off", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Infof("Desktop: cannot open audio ({}); sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Halted before anything is freed, as the mixer reads the chunks while they play.
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id); it != chunks_.end()) return it->second;
    Mix_Chunk* c = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
    if (!c && !clip.file.empty())
        Log::Warningf("Desktop: cannot decode {} ({}); it plays silence", clip.file, Mix_GetError());
    // A failure is stored as null too, so it is logged once per clip and not decoded again.
    chunks_[clip.id] = c;
    return c;
}

int SdlAudio::channelOf(int voice) const {
    if (voice < 0) return -1;
    const int ch = voice % kChannels;
    // Voice 133 is channel 5 (133 % 64) at its second use (133 / 64 = 2).
    return generation_[static_cast<std::size_t>(ch)] == voice / kChannels ? ch : -1;
}

int SdlAudio::Start(const AudioClip& clip, bool loop, float volume, float /*pitch*/, double fromTime) {
    if (!open_) return -1;
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    int ch = -1;
    if (!loop && fromTime > 0 && clip.length > 0 && fromTime < clip.length) {
        // Start part-way through a clip played once: a view of the decoded samples from the
        // right frame on (16-bit stereo frames are 4 bytes). Looped clips start over.
        const auto offset = static_cast<Uint32>(fromTime / clip.length * c->alen) & ~3u;
        // Copies the chunk's header alone; the samples stay owned by c, which allocated = 0
        // records.
        auto part = std::make_unique<Mix_Chunk>(*c);
        part->abuf = c->abuf + offset;
        part->alen = c->alen - offset;
        part->allocated = 0;
        ch = Mix_PlayChannel(-1, part.get(), 0);
        // Kept because the mixer goes on reading the chunk after this returns; the channel's
        // former view, already finished, is freed here.
        if (ch >= 0) parts_[ch] = std::move(part);
    } else {
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return -1;
    // A channel keeps its volume from one sound to the next, so each start sets it.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int gen = ++generation_[static_cast<std::size_t>(ch)];
    return ch + gen * kChannels;
}

void SdlAudio::Stop(int voice) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}
void SdlAudio::SetPaused(int voice, bool paused) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}
void SdlAudio::SetVolume(int voice, float volume) {
    const int ch = channelOf(voice);
    if (ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
bool SdlAudio::IsPlaying(int voice) const {
    const int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine::desktop
