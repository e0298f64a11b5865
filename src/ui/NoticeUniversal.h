#pragma once
// NoticeUniversal: the attention badge on buttons and list rows. Each badge is set in scene data
// to one condition (a box to open, a stage reward, an affordable upgrade, ...) and checks it
// again after every m_CheckDataTimer seconds of game time; while the main tutorial runs every
// badge stays hidden. The conditions are plain functions of the store (NoticeConditions), so
// windows that know more (the station window, a ship-list row) feed them through the two small
// interfaces below.
#include <array>
#include <vector>

#include "core/records/DM_ship.h"
#include "platform/Platform.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace rivertow {

class DataManager;
struct DM_stantion;

enum class NoticeType {
    RedBig = 0,
    RedMedium,
    RedSmall,
    YellowBig,
    YellowMedium,
    YellowSmall,
    AttentionMark
};

enum class DataNoticeType {
    Nothing = 0,
    BoxCount = 1,
    Stage = 2,
    Rent = 3,
    FuelEnergy = 4,
    AdsSilver = 5,
    SkillAvailable = 6,
    RentAvailable = 7,
    StantionUpgrade = 8,
    PortUpgrade = 9,
    SelfActivation = 10,
    ShipAnyUpgrade = 11,
    ShipUpgrade = 12,
    AnyShipAvailable = 13,
    ShipAvailable = 14,
    SpecificShipUpgrade = 15,
    WheelOfFortune = 16,
    FlagAvailable = 17,
};

enum class PivotPresets {
    TopLeft = 0,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// What the station window tells its badges: the station it shows and the silver prices its
// rent and level-up panes ask.
class INoticeStantionWindow {
  public:
    virtual ~INoticeStantionWindow() = default;
    virtual DM_stantion* NoticeStantion() = 0;
    virtual int NoticeRentSilverCost() = 0;
    // Silver for the next level of a station / of the fuel port at its current level.
    virtual int NoticeLevelUpSilverCost(int currentLevel) = 0;
    virtual int NoticePortLevelUpSilverCost(int currentLevel) = 0;
};

// What a ship-list row tells its badges: its ship and whether its preview lock is shown.
class INoticeShipListItem {
  public:
    virtual ~INoticeShipListItem() = default;
    virtual DM_ship* NoticeShip() = 0;
    virtual bool NoticeLockPanelShown() = 0;
};

// The badge conditions, one function each (true: the badge shows).
namespace NoticeConditions {
// Silver for the next upgrade of a ship part at `level`; -1 at the last level (3) and above.
int UpgradeCost(int level);
bool ShipUpgrade(const DM_ship& ship, ShipUpgradeType type, int silver);
bool ShipAnyUpgrade(const DM_ship& ship, int silver);
bool FuelEnergy(DataManager& d);
bool AdsSilver(DataManager& d);
bool SkillAvailable(DataManager& d);
bool RentAvailable(DataManager& d, INoticeStantionWindow& w);
bool StantionUpgrade(DataManager& d, INoticeStantionWindow& w);
bool PortUpgrade(DataManager& d, INoticeStantionWindow& w);
bool AnyShipAvailable(DataManager& d);
bool ShipAvailable(DataManager& d, const DM_ship& ship, bool lockPanelShown);
bool WheelOfFortune(DataManager& d);
bool FlagAvailable(DataManager& d);
}  // namespace NoticeConditions

class NoticeUniversal : public engine::Component {
  public:
    struct IconData {
        const engine::Sprite* Icon = nullptr;
        engine::Vector2 Size{40, 40};
        NoticeType Type = NoticeType::RedBig;
        void Reflect(engine::FieldVisitor& v);
    };

    NoticeType m_Type = NoticeType::RedBig;
    DataNoticeType m_DataNoticeType = DataNoticeType::Nothing;
    PivotPresets Anchor = PivotPresets::TopRight;
    engine::Vector2 PositionOffset;
    float m_CheckDataTimer = 1;
    engine::Ref<engine::GameObject> m_ObjectContainer;
    std::vector<IconData> m_IconsData;
    engine::Ref<engine::Component> m_StantionMenu;  // an INoticeStantionWindow
    ShipUpgradeType m_UpgradeType = ShipUpgradeType::engine;
    engine::Ref<engine::Component> m_ShipListItem;  // an INoticeShipListItem
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::RectTransform> m_RT;
    engine::Ref<DataManager> m_Data;
    float Timer = 0;
    bool m_IsInit = false;

    // Shows or hides the badge; hidden whatever `_isOn` while the main tutorial runs.
    void SetState(bool _isOn);
    void CheckData();
    // The condition now (false without the store).
    bool Evaluate();
    bool IsActive() const;
    // Puts the icon of m_Type at the anchor of the parent, with its size and the offset.
    void ApplySettingsInEditor();
    static engine::Vector2 GetVector2FromPivot(PivotPresets preset);
    static int CheckUpgrade(const DM_ship& _currentShip, ShipUpgradeType _type, int _currentLvl);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    bool tutorialRuns() const;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<NoticeType> {
    static constexpr std::array<const char*, 7> names{
        "RedBig", "RedMedium", "RedSmall", "YellowBig", "YellowMedium", "YellowSmall", "AttentionMark"};
};
template <>
struct EnumNames<DataNoticeType> {
    static constexpr std::array<const char*, 18> names{
        "Nothing",         "BoxCount",         "Stage",          "Rent",
        "FuelEnergy",      "AdsSilver",        "SkillAvailable", "RentAvailable",
        "StantionUpgrade", "PortUpgrade",      "SelfActivation", "ShipAnyUpgrade",
        "ShipUpgrade",     "AnyShipAvailable", "ShipAvailable",  "SpecificShipUpgrade",
        "WheelOfFortune",  "FlagAvailable"};
};
template <>
struct EnumNames<PivotPresets> {
    static constexpr std::array<const char*, 9> names{"TopLeft",    "TopCenter",    "TopRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "BottomLeft", "BottomCenter", "BottomRight"};
};
}  // namespace rivertow

RT_ENUM_FIELD(rivertow::NoticeType)
RT_ENUM_FIELD(rivertow::DataNoticeType)
RT_ENUM_FIELD(rivertow::PivotPresets)
