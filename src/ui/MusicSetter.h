#pragma once
// MusicSetter: a scene's music. At its creation it sets the audio manager's music level to
// Volume at once and changes to its clip (with the manager's fade when the clip differs).
#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/audio/AudioClip.h"

namespace rivertow {

class MusicSetter : public engine::Component {
  public:
    enum class Action { Play = 0, Stop = 1 };
    Action action = Action::Play;  // not consulted: every setter plays its clip
    const engine::AudioClip* Music = nullptr;
    float Volume = 0.4f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::MusicSetter::Action> {
    static constexpr std::array<const char*, 2> names{"Play", "Stop"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::MusicSetter::Action)
