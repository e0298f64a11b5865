/*
 * Translates between scene enumerators, scene names and build indices. The enumerator's own value
 * is not the build index: Gameplay is 2 as an enumerator, but convertID gives 1 for its name, so
 * go through convert and convertID instead of casting.
 */
#include "core/Scene_names.h"

namespace rivertow {

std::string Scene_names::convert(name N) {
    switch (N) {
        case name::Loading:
            return Loading;
        case name::Map:
            return Map;
        case name::Gameplay:
            return Gameplay;
        case name::CargoLoad:
            return CargoLoad;
        case name::Menu:
            return Menu;
        case name::Splash:
            return Splash;
        case name::gdpr:
            return GDPR;
    }
    return "";
}

int Scene_names::convertID(const std::string& N) {
    if (N == GDPR) return 0;
    if (N == Gameplay) return 1;
    if (N == Menu) return 2;
    if (N == Map) return 3;
    if (N == CargoLoad) return 4;
    if (N == Loading) return 5;
    if (N == Splash) return 6;
    return -1;
}

// Differs from convert only for gdpr. The match in convertID is case-sensitive, so feeding it
// "gdpr" gives -1 while "GDPR" gives 0.
std::string Scene_names::enumName(name N) {
    switch (N) {
        case name::Loading:
            return "Loading";
        case name::Map:
            return "Map";
        case name::Gameplay:
            return "Gameplay";
        case name::CargoLoad:
            return "CargoLoad";
        case name::Menu:
            return "Menu";
        case name::Splash:
            return "Splash";
        case name::gdpr:
            return "gdpr";
    }
    return "";
}

}  // namespace rivertow
