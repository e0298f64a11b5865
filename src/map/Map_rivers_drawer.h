#pragma once
// Owner of the map's rivers: highlights a route, places the two route markers and keeps the
// last highlighted river for the map camera.
#include <optional>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class Map_river;
class Map_stantion;

class Map_rivers_drawer : public engine::Component {
  public:
    static inline Map_rivers_drawer* Instance = nullptr;

    std::vector<engine::Ref<Map_river>> Rivers;
    engine::Ref<engine::GameObject> m_StartMarker;
    engine::Ref<engine::GameObject> m_EndMarker;
    Map_river* m_CurrentRiver = nullptr;

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    Map_river* GetActiveRiver() const { return m_CurrentRiver; }

    static bool Equal_river(const Map_river* road, const Map_stantion* st1, const Map_stantion* st2);
    Map_river* Equal_rivers(const Map_stantion* st1, const Map_stantion* st2) const;

    // One (length, switch distance) pair per consecutive station pair a river joins; no list
    // at all for an empty path. `comerce` has no effect.
    std::optional<std::vector<engine::Vector2>> Active_path(const std::vector<Map_stantion*>& path,
                                                            engine::Color roadColor, bool comerce,
                                                            bool isNormal, bool HideOld);
    void deactiv_Path();
    void SetMarkers(Map_river* river);
};

}  // namespace rivertow
