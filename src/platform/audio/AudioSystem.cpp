/*
 * Owns the clips, mixers and optional backend, and drives the registered sources once per late
 * frame. The JSON index is read on the first clip, mixer or group lookup, and clips are then built
 * one by one as their ids are asked for. Sources are held as plain pointers that they add and
 * remove themselves, and this class reaches into their private playback state to restart voices or
 * list them. Plays are logged and voices listed from engine state, so both work without a device.
 */
#include "platform/audio/AudioSystem.h"

#include <filesystem>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Engine& e) : engine_(e) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the module (none in practice: objects go first) must not call back.
    for (AudioSource* s : sources_) s->system_ = nullptr;
}

AudioSystem* AudioSystem::Get() {
    Engine* e = Engine::TryGet();
    return e ? e->GetModule<AudioSystem>() : nullptr;
}

void AudioSystem::loadIndex() {
    // Set before the work, so a missing or unusable index isn't read again on each lookup.
    loaded_ = true;
    const std::string file = engine_.DataPath("audio/audio.json");
    std::optional<Json> j;
    if (std::filesystem::exists(file))
        j = SceneLoader::ReadJsonFile(file, "Audio");
    else
        Log::Infof("Audio: no clip index at {}", file);
    if (j && j->contains("clips")) {
        if ((*j)["clips"].is_object())
            for (auto& [id, e] : (*j)["clips"].items()) entries_[id] = e;
        else
            Log::Errorf("Audio: {}: \"clips\" must be an object", file);
    }
    if (j && j->contains("mixers") && (*j)["mixers"].is_object())
        for (auto& [name, m] : (*j)["mixers"].items()) mixers_.push_back(AudioMixer::FromJson(name, m));
    // Guarantees at least one mixer, which the front() calls in FindMixer and FindGroup rely on.
    if (mixers_.empty()) mixers_.push_back(AudioMixer::Default());
}

// Returns the same pointer for an id on each call, so set_clip can compare clips by address.
// Unknown ids are cached too, as silent clips, which limits their warning to one per id. Null
// comes back only for an empty id.
const AudioClip* AudioSystem::FindClip(const std::string& id) {
    if (id.empty()) return nullptr;
    if (auto it = clips_.find(id); it != clips_.end()) return it->second.get();
    if (!loaded_) loadIndex();
    auto c = std::make_unique<AudioClip>();
    c->id = id;
    auto e = entries_.find(id);
    if (e == entries_.end()) {
        Log::Warningf("Audio: unknown clip \"{}\"; it plays silence", id);
        c->missing = true;
    } else {
        const Json& j = e->second;
        std::string fileName;
        if (j.is_object() && j.contains("file") && j["file"].is_string())
            fileName = j["file"].get<std::string>();
        const std::string path = engine_.DataPath("audio/" + fileName);
        float len = 0;
        int freq = 0, ch = 0;
        if (!fileName.empty() && std::filesystem::exists(path)) {
            c->file = path;
            if (ReadAudioFileInfo(path, len, freq, ch)) {
                c->length = len, c->frequency = freq, c->channels = ch;
            } else {
                Log::Warningf("Audio: cannot read the length of \"{}\" ({})", id, path);
            }
        } else {
            Log::Warningf("Audio: the file of clip \"{}\" ({}) is missing; it plays silence", id, path);
            c->missing = true;
        }
        // The index has the last word, even for a missing file: with "length": 4 the clip stays
        // silent but keeps its source playing for 4 seconds. Negative lengths become 0.
        if (j.is_object() && j.contains("length") && j["length"].is_number())
            c->length = std::max(0.0f, j["length"].get<float>());
    }
    // Taken before the move; the clip itself stays at the same address when its ownership passes
    // to the map.
    const AudioClip* raw = c.get();
    clips_[id] = std::move(c);
    return raw;
}

AudioMixer* AudioSystem::FindMixer(const std::string& name) {
    if (!loaded_) loadIndex();
    if (name.empty()) return mixers_.front().get();
    for (auto& m : mixers_)
        if (m->name == name) return m.get();
    return nullptr;
}

// Splits at the first slash: "Main/Music" looks for the group "Music" in the mixer "Main", and a
// bare "Music" searches the first mixer. What follows the slash is matched as a group name, not as
// a path through the tree.
AudioMixerGroup* AudioSystem::FindGroup(const std::string& path) {
    if (!loaded_) loadIndex();
    const auto slash = path.find('/');
    if (slash == std::string::npos) return mixers_.front()->FindGroup(path);
    AudioMixer* m = FindMixer(path.substr(0, slash));
    return m ? m->FindGroup(path.substr(slash + 1)) : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> b) {
    // Handles mean something only to the backend that issued them, so main voices are stopped
    // while the old one still exists. Playing sources then start on the new one at their current
    // time.
    for (AudioSource* s : sources_) s->stopVoice();
    backend_ = std::move(b);
    for (AudioSource* s : sources_)
        if (s->playing_) s->startVoice();
}

void AudioSystem::Unregister(AudioSource* s) {
    std::erase(sources_, s);
}
void AudioSystem::Unregister(AudioListener* l) {
    std::erase(listeners_, l);
}

// With no listener registered sound runs normally; once there are some, at least one must be
// active and enabled.
bool AudioSystem::listenerPaused() const {
    if (AudioListener::pause) return true;
    if (listeners_.empty()) return false;
    for (const AudioListener* l : listeners_)
        if (l->isActiveAndEnabled()) return false;
    return true;
}

void AudioSystem::RecordPlay(const AudioSource& s, const AudioClip* clip, float volume, bool oneShot) {
    PlayEvent e;
    e.frame = engine_.frameCount();
    e.source = s.gameObject() ? s.gameObject()->path() : std::string();
    e.clip = clip ? clip->id : std::string();
    e.volume = volume;
    e.oneShot = oneShot;
    plays_.push_back(std::move(e));
    // A long headless run must not grow without bound.
    if (plays_.size() > 10000) plays_.erase(plays_.begin(), plays_.begin() + 5000);
}

void AudioSystem::OnLateFrame() {
    const bool paused = listenerPaused();
    // Unscaled time keeps sound running at its normal rate when game time is slowed or stopped.
    const float dt = engine_.unscaledDeltaTime();
    const std::vector<AudioSource*> snapshot = sources_;  // a source may be made or destroyed meanwhile
    for (AudioSource* s : snapshot) {
        // Looks the pointer up in the live list before using it, since an earlier source's step
        // may have led to its destruction. Sources made during the loop wait for the next frame.
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) continue;
        if (s->isActiveAndEnabled()) s->Advance(dt, paused);
    }
}

// Lists what should be heard according to the engine, one entry per main clip and one per
// one-shot. Paused voices are included and flagged, and missing clips appear with volume 0 because
// they never get a device voice.
std::vector<AudioSystem::Voice> AudioSystem::Voices() const {
    std::vector<Voice> out;
    const bool paused = listenerPaused();
    for (const AudioSource* s : sources_) {
        if (!s->isActiveAndEnabled()) continue;
        const std::string path = s->gameObject() ? s->gameObject()->path() : std::string();
        if (s->playing_ && s->clip_) {
            Voice v;
            v.source = path;
            v.clip = s->clip_->id;
            v.volume = s->clip_->missing ? 0.0f : s->effectiveVolume();
            v.pitch = s->pitch;
            v.loop = s->loop;
            v.paused = s->paused_ || paused;
            v.time = s->time();
            out.push_back(std::move(v));
        }
        for (const auto& o : s->oneShots_) {
            Voice v;
            v.source = path;
            v.clip = o.clip->id;
            v.volume = o.clip->missing ? 0.0f : s->effectiveVolume(o.volumeScale);
            v.pitch = s->pitch;
            v.oneShot = true;
            // One-shots ignore their source's own pause, so only the listener state counts here.
            v.paused = paused;
            v.time = static_cast<float>(o.time);
            out.push_back(std::move(v));
        }
    }
    return out;
}

}  // namespace engine
