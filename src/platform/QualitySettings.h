#pragma once
// The graphics quality level the game picked (0 = lowest). The desktop renderer draws the
// same at every level; the level is kept for the platform layer and for tests.
namespace engine {

struct QualitySettings {
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
};

}  // namespace engine
