#pragma once
// Audio mixers: a tree of groups, each with a volume in decibels, and exposed parameters that
// set a group's volume by name ("MusicVolume", "EffectsVolume"). A source routed to a group
// is heard at its own volume times the linear gain of its group and every group above it:
// gain = 10^(dB / 20), and -80 dB or less is silent.
//
// Mixers come from the "mixers" section of data/audio/audio.json:
//   {"mixers": {"Main": {"groups": {"Master": {}, "Music": {"parent": "Master", "volume": 0},
//                                   "Effects": {"parent": "Master"}},
//                        "exposed": {"MusicVolume": "Music", "EffectsVolume": "Effects"}}}}
// Without that section there is one mixer "Main" of exactly that shape (plus "MasterVolume").
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
  public:
    std::string name;
    AudioMixerGroup* parent = nullptr;
    AudioMixer* audioMixer = nullptr;
    float volumeDb = 0;   // current
    float defaultDb = 0;  // from the mixer's data

    // Linear gain of this group and its parents.
    float gain() const;
};

class AudioMixer {
  public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static float DecibelsToGain(float db);

    std::string name;

    // Exposed parameters. SetFloat refuses an unknown name or a value that is not a number
    // (false, logged once per name); values are clamped to -80..20 dB.
    bool SetFloat(const std::string& param, float db);
    bool GetFloat(const std::string& param, float& db) const;
    // Back to the value of the mixer's data.
    bool ClearFloat(const std::string& param);
    std::vector<std::string> exposedParameters() const;

    AudioMixerGroup* FindGroup(const std::string& groupName);
    // Groups whose path ("Master/Music") contains subPath, as Unity's FindMatchingGroups.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath);
    AudioMixerGroup* master() { return groups_.empty() ? nullptr : groups_.front().get(); }

    // Builds a mixer from its data; errors are logged and skipped.
    static std::unique_ptr<AudioMixer> FromJson(const std::string& name, const Json& j);
    static std::unique_ptr<AudioMixer> Default();

  private:
    std::string pathOf(const AudioMixerGroup* g) const;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // parents before children
    std::map<std::string, AudioMixerGroup*> exposed_;
    mutable std::set<std::string> warned_;
};

namespace AudioMixers {
// The running engine's mixer by name ("" = the first mixer).
AudioMixer* Find(const std::string& name);
// A group by "Mixer/Group" or, in the first mixer, "Group".
AudioMixerGroup* FindGroup(const std::string& path);
}  // namespace AudioMixers

template <>
struct FieldIO<AudioMixer*> {
    static void read(const Json& j, AudioMixer*& v, LoadContext& c, const char* n);
    static Json write(AudioMixer* const& v, LoadContext&) { return v ? Json(v->name) : Json(""); }
};
template <>
struct FieldIO<AudioMixerGroup*> {
    static void read(const Json& j, AudioMixerGroup*& v, LoadContext& c, const char* n);
    static Json write(AudioMixerGroup* const& v, LoadContext&);
};

}  // namespace engine
