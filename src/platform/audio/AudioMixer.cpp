/*
 * Builds mixer trees from JSON and turns their decibel settings into the linear gain that a source
 * multiplies into its volume. FromJson places the groups and binds exposed parameter names to
 * them; SetFloat and ClearFloat then change a group's current volume through that binding, and
 * gain() reads it back up the parent chain on each call, so a change needs no notification. The
 * mixer owns its groups, while parent links, exposed entries and scene fields hold plain pointers
 * to them and must not outlive it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

// The floor is true silence, not a very small gain: -80 dB gives 0, where the formula would give
// 0.0001. Otherwise -20 dB gives 0.1, 0 dB gives 1 and +20 dB gives 10.
float AudioMixer::DecibelsToGain(float db) {
    if (!std::isfinite(db) || db <= kMinDb) return 0;
    return std::pow(10.0f, db / 20.0f);
}

// Multiplies the gains from this group up to its root: a group at -20 dB under a parent at -20 dB
// yields 0.1 * 0.1 = 0.01. The guard ends the walk after 64 levels, even if the public parent
// pointers were made to form a loop.
float AudioMixerGroup::gain() const {
    float g = 1;
    int guard = 0;
    for (const AudioMixerGroup* p = this; p && guard < 64; p = p->parent, ++guard)
        g *= AudioMixer::DecibelsToGain(p->volumeDb);
    return g;
}

bool AudioMixer::SetFloat(const std::string& param, float db) {
    auto it = exposed_.find(param);
    if (it == exposed_.end()) {
        // The insert succeeds only the first time a name is seen, so code that sets a wrong name
        // every frame logs one warning.
        if (warned_.insert(param).second)
            Log::Warningf("AudioMixer {}: no exposed parameter \"{}\"", name, param);
        return false;
    }
    // Checked before the clamp because std::clamp passes NaN through, and a NaN would then be
    // stored as the group's volume.
    if (!std::isfinite(db)) {
        Log::Errorf("AudioMixer {}: refused {} for \"{}\"", name, db, param);
        return false;
    }
    it->second->volumeDb = std::clamp(db, kMinDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& param, float& db) const {
    auto it = exposed_.find(param);
    if (it == exposed_.end()) return false;
    db = it->second->volumeDb;
    return true;
}

// Restores the volume that FromJson stored in defaultDb, already clamped there.
bool AudioMixer::ClearFloat(const std::string& param) {
    auto it = exposed_.find(param);
    if (it == exposed_.end()) return false;
    it->second->volumeDb = it->second->defaultDb;
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const auto& [k, g] : exposed_) out.push_back(k);
    return out;
}

// Compares the bare group name, not a path, and the first match in placement order wins.
AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) {
    for (auto& g : groups_)
        if (g->name == groupName) return g.get();
    return nullptr;
}

std::string AudioMixer::pathOf(const AudioMixerGroup* g) const {
    std::string p = g->name;
    for (const AudioMixerGroup* q = g->parent; q; q = q->parent) p = q->name + "/" + p;
    return p;
}

// A plain substring test on the full path, so "Master" also returns the groups below it, such as
// "Master/Music".
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : groups_)
        if (pathOf(g.get()).find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

// Never returns null: data without a usable "groups" object gives the default tree under the
// requested name. Default() calls back into this function, and the recursion ends there because
// its built-in JSON has such an object.
std::unique_ptr<AudioMixer> AudioMixer::FromJson(const std::string& name, const Json& j) {
    auto m = std::make_unique<AudioMixer>();
    m->name = name;
    if (!j.is_object() || !j.contains("groups") || !j["groups"].is_object()) {
        Log::Errorf("AudioMixer {}: needs a \"groups\" object; using the default groups", name);
        auto d = Default();
        d->name = name;
        return d;
    }
    const Json& groups = j["groups"];
    // Parents first: repeat passes until every group whose parent exists is placed.
    std::map<std::string, const Json*> pending;
    for (auto& [gname, g] : groups.items()) pending[gname] = &g;
    bool progress = true;
    // Each pass must place at least one group or the loop stops. A child listed before its parent
    // waits for a later pass; groups with an unknown parent, or whose parents form a cycle, stay
    // in pending and are reported below. A placed group therefore has a parent chain that ends at
    // a root.
    while (!pending.empty() && progress) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const Json& g = *it->second;
            std::string parent = g.is_object() && g.contains("parent") && g["parent"].is_string()
                                     ? g["parent"].get<std::string>()
                                     : "";
            AudioMixerGroup* p = parent.empty() ? nullptr : m->FindGroup(parent);
            if (!parent.empty() && !p) {
                ++it;
                continue;
            }
            auto grp = std::make_unique<AudioMixerGroup>();
            grp->name = it->first;
            grp->parent = p;
            grp->audioMixer = m.get();
            if (g.is_object() && g.contains("volume") && g["volume"].is_number())
                grp->defaultDb = static_cast<float>(std::clamp(
                    g["volume"].get<double>(), static_cast<double>(kMinDb), static_cast<double>(kMaxDb)));
            // Everything placed so far comes after a root inserted at the front, which keeps
            // parents before children. With several roots, the last one placed is what master()
            // returns.
            grp->volumeDb = grp->defaultDb;
            // A group without a parent goes first (the master).
            if (!p)
                m->groups_.insert(m->groups_.begin(), std::move(grp));
            else
                m->groups_.push_back(std::move(grp));
            it = pending.erase(it);
            progress = true;
        }
    }
    for (auto& [gname, g] : pending)
        Log::Errorf("AudioMixer {}: group \"{}\" has an unknown parent; skipped", name, gname);
    // Runs after all groups are placed, since each parameter is stored as a direct pointer to its
    // group.
    if (j.contains("exposed") && j["exposed"].is_object()) {
        for (auto& [param, target] : j["exposed"].items()) {
            AudioMixerGroup* g = target.is_string() ? m->FindGroup(target.get<std::string>()) : nullptr;
            if (!g) {
                Log::Errorf("AudioMixer {}: exposed \"{}\" names no group ({})", name, param, target.dump());
                continue;
            }
            m->exposed_[param] = g;
        }
    }
    return m;
}

std::unique_ptr<AudioMixer> AudioMixer::Default() {
    Json j = Json::parse(
        R"({"groups": {"Master": {}, "Music": {"parent": "Master"}, "Effects": {"parent": "Master"}},
        "exposed": {"MasterVolume": "Master", "MusicVolume": "Music", "EffectsVolume": "Effects"}})");
    return FromJson("Main", j);
}

namespace AudioMixers {
AudioMixer* Find(const std::string& name) {
    AudioSystem* a = AudioSystem::Get();
    return a ? a->FindMixer(name) : nullptr;
}
AudioMixerGroup* FindGroup(const std::string& path) {
    AudioSystem* a = AudioSystem::Get();
    return a ? a->FindGroup(path) : nullptr;
}
}  // namespace AudioMixers

void FieldIO<AudioMixer*>::read(const Json& j, AudioMixer*& v, LoadContext&, const char*) {
    if (!j.is_string()) detail::ThrowType("a mixer name", j);
    v = AudioMixers::Find(j.get<std::string>());
    // An unknown mixer stops the load with an error, unlike an unknown clip id, which still
    // resolves to a silent clip.
    if (!v) throw std::runtime_error("no audio mixer \"" + j.get<std::string>() + "\"");
}
void FieldIO<AudioMixerGroup*>::read(const Json& j, AudioMixerGroup*& v, LoadContext&, const char*) {
    if (!j.is_string()) detail::ThrowType("a mixer group (\"Music\" or \"Main/Music\")", j);
    const std::string path = j.get<std::string>();
    // Empty means the source is routed to no group, which is also how write() stores a null
    // pointer.
    if (path.empty()) {
        v = nullptr;
        return;
    }
    v = AudioMixers::FindGroup(path);
    if (!v) throw std::runtime_error("no audio mixer group \"" + path + "\"");
}
Json FieldIO<AudioMixerGroup*>::write(AudioMixerGroup* const& v, LoadContext&) {
    if (!v) return Json("");
    // Writes the "Mixer/Group" form, which reads back to the same mixer even when it isn't the
    // first one.
    return Json((v->audioMixer ? v->audioMixer->name + "/" : std::string()) + v->name);
}

}  // namespace engine
