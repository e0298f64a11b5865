#pragma once
// The seven scenes of the game: their names and their build indices.
#include <string>

namespace rivertow {

struct Scene_names {
    enum class name { Loading = 0, Map = 1, Gameplay = 2, CargoLoad = 3, Menu = 4, Splash = 5, gdpr = 6 };

    inline static const std::string Loading = "Loading";
    inline static const std::string Map = "Map";
    inline static const std::string Gameplay = "Gameplay";
    inline static const std::string CargoLoad = "CargoLoad";
    inline static const std::string Menu = "Menu";
    inline static const std::string Splash = "Splash";
    inline static const std::string GDPR = "GDPR";

    // The scene name of an enumerator; empty for any other value.
    static std::string convert(name N);
    // The build index of a scene name; -1 for a name that is not one of the seven.
    static int convertID(const std::string& N);
    // The enumerator's own name ("gdpr" for gdpr, which is not a scene name).
    static std::string enumName(name N);
};

}  // namespace rivertow
