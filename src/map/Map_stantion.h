#pragma once
// A station on the river map: its data-store id, its region and its river connections (the
// station graph the route search walks), and its look: one picture per construction level,
// the selection circle, a canvas over the picture with the tap target, the level pips and
// the rent (or, for the fuel port, generation) badges.
#include <functional>
#include <string>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class Map_river;
class MapStantionProgressBar;
struct DM_rent;
struct DM_stantion;

class Map_stantion : public engine::Component {
  public:
    struct RiverConnect {
        Map_stantion* Stantion = nullptr;
        Map_river* river = nullptr;
    };

    int id_data = 0;
    DM_stantion* dm_stantion = nullptr;
    region_type region = region_type::Forest;
    // The station's current rent, looked up in the store's rent list each time: that list
    // grows and shrinks as rents start and end, so no pointer into it is kept. Null without
    // one (or before set-up).
    DM_rent* rent() const;

    std::vector<engine::Ref<engine::GameObject>> Levels;
    int currentLevel = 0;
    engine::Ref<engine::RectTransform> thisCanvas;
    engine::Ref<MapStantionProgressBar> m_ProgressBar;
    float progressBarOffset = 60;
    float NoticeOffset = 60;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the selection circle
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> RentWait, RentComplite, NoticeCraft, m_QuestionMark;
    bool isPort = false;
    engine::Ref<engine::Text> NameText;  // the station's display name under its picture (optional)
    // A plate behind the name (optional), with the name's anchors and pivot (top centre): it is
    // fitted to the laid-out name plus NamePlatePadding on each side, so a river passing under
    // the name never runs through its letters, whatever the language's name length.
    engine::Ref<engine::RectTransform> NamePlate;
    engine::Vector2 NamePlatePadding{10, 4};

    std::vector<RiverConnect> connections;
    std::vector<Map_stantion*> connected_stantion;
    bool circleActive = false;  // the selection circle is shown

    engine::GameObject* GetMissionMarker() const { return m_QuestionMark.get(); }
    // Shows or hides the mission mark (the station is the start of a mission).
    void SetMissionMark(bool on) {
        if (m_QuestionMark && m_QuestionMark->activeSelf() != on) m_QuestionMark->SetActive(on);
    }
    engine::Transform* GetCircleTransform() const {
        return spriteRenderer ? spriteRenderer->transform() : nullptr;
    }

    // Set-up against the data store; `Click` runs when the station is tapped.
    void Init(DataManager* D, std::function<void(Map_stantion*)> Click);
    // Shows the picture of the station's current level.
    void setBuild();
    void setCircle(bool active);
    // Sets the name and fits its plate to it.
    void ShowName(const std::string& name);
    // One pass of the badge timer (run every second of real time after set-up).
    void UpdateBadges();

    // Rebuilds `connections` from `connected_stantion`: one connection for every river of
    // `rivers` that joins this station and the neighbour, in either order.
    template <class Rivers>
    void setConnection(const Rivers& rivers);

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    engine::Routine badgeTimer();
    DataManager* data_ = nullptr;
    std::function<void(Map_stantion*)> click_;
    bool listening_ = false;
};

}  // namespace rivertow

#include "map/Map_river.h"

namespace rivertow {

template <class Rivers>
void Map_stantion::setConnection(const Rivers& rivers) {
    connections.clear();
    for (Map_stantion* other : connected_stantion)
        for (Map_river* r : rivers)
            if (r && ((r->Start.get() == this && r->Finish.get() == other) ||
                      (r->Start.get() == other && r->Finish.get() == this)))
                connections.push_back({other, r});
}

}  // namespace rivertow
