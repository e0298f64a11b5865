#pragma once
// Vibra: the game's short vibrations (a selection tick, a hit scaled by its force), played
// only while the player has vibration switched on.
#include <cstdint>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;

struct Vibra {
    enum class Type { Select = 0, Hit = 1 };

    // Range of the hit force that is mapped, and the range it is mapped onto.
    inline static engine::Vector2 minMaxHit{0.03f, 1.0f};
    inline static engine::Vector2 minMaxForce{0.01f, 1.5f};
    inline static float maxTimeMS = 500;
    static constexpr std::int64_t TimeVibra = 10;  // tick length, ms
    static constexpr int IntensivVibra = 30;       // tick amplitude

    // The store, once it has answered (a handle: reads null once the store is gone).
    inline static engine::Ref<DataManager> _data;
    inline static bool isInit = false;
    // A continuous tick was started; while set, OneShot plays nothing.
    inline static bool isTikTik = false;

    static void OneShot(Type type, float force);
    static void StartTikTik();
    static void AllVibraOff();
    // The player's vibration switch; true until the store has answered.
    static bool isEnabled();

    // The length (ms) and amplitude a hit of this force plays; {0, 0} when it plays nothing.
    struct Pulse {
        int ms = 0;
        int amplitude = 0;
    };
    static Pulse HitPulse(float force);
};

}  // namespace rivertow
