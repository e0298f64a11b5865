#pragma once
// Audio clips by id from data/audio/audio.json:
//   {"clips": {"click": {"file": "click.wav"}, "menu_music": {"file": "menu.ogg", "length": 4}}}
// WAV and OGG (Vorbis) files. The length is read from the file's header (WAV) or its last page
// (OGG); a "length" in the index wins. A clip whose file is missing, or an id that is not in the
// index, logs once and plays silence (for its indexed length, else zero seconds).
#include <string>

#include "platform/Fields.h"

namespace engine {

struct AudioClip {
    std::string id;
    std::string file;  // full path ("" when missing)
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    bool missing = false;
    const std::string& name() const { return id; }
    int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

// Reads the duration of a WAV or OGG Vorbis file; false when the file is unreadable.
bool ReadAudioFileInfo(const std::string& path, float& seconds, int& frequency, int& channels);

namespace AudioClips {
// The running engine's clip of an id; null only for an empty id.
const AudioClip* Find(const std::string& id);
}  // namespace AudioClips

// Scene data names a clip by id: "clip": "click".
template <>
struct FieldIO<const AudioClip*> {
    static void read(const Json& j, const AudioClip*& v, LoadContext& c, const char* n);
    static Json write(const AudioClip* const& v, LoadContext&) { return v ? Json(v->id) : Json(""); }
};
// A copy takes the same clip its id names, as its JSON form would give back.
template <>
struct FieldCopy<const AudioClip*> {
    static constexpr bool elementwise = true;
    static void apply(const AudioClip* const& from, const AudioClip*& to, CopyContext&, const char*) {
        to = from ? AudioClips::Find(from->id) : nullptr;
    }
};

}  // namespace engine
