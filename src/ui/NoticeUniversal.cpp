/*
 * Decides whether a badge is lit. Free functions turn the player's data, plus prices and ships
 * supplied by a window or list row, into a yes or no; Evaluate picks the one for the badge's type
 * and SetState applies the answer to the badge's container. Awake places the icon and waits for
 * the data store. After that, checks come from Update's timer, from re-enabling and from direct
 * calls to CheckData.
 */
#include "ui/NoticeUniversal.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

// ---- Conditions ----

namespace {
// Lookups that stay quiet when a record is missing: a badge asks every second, and a save
// without the record is not worth a log line each time.
DM_ship* quietShip(DataManager& d, int id) {
    // An id of -1 stands for the player's current ship.
    if (id == -1) id = d.player.CurrentShip;
    for (DM_ship& s : d.ships)
        if (s.id == id) return &s;
    return nullptr;
}
// Asked before getStantion or the stage check, so that those run only when the record exists.
bool hasStantion(const DataManager& d, int id) {
    return std::any_of(d.stantions.begin(), d.stantions.end(),
                       [id](const DM_stantion& s) { return s.id == id; });
}
}  // namespace

namespace NoticeConditions {

int UpgradeCost(int level) {
    switch (level) {
        case 0:
            return 400;
        case 1:
            return 600;
        case 2:
            return 1000;
        default:
            return -1;  // the last level has nothing to buy
    }
}

// The cost test must come with the silver test: at the last level the cost is -1, which any silver
// amount of zero or more would satisfy. At level 1, 600 silver passes and 599 does not.
bool ShipUpgrade(const DM_ship& ship, ShipUpgradeType type, int silver) {
    const int cost = UpgradeCost(ship.GetUpgradeLevel(type));
    return cost >= 0 && silver >= cost;
}

// Prices rise with the level, so the part at the lowest level is the cheapest and testing it alone
// is enough. Parts at levels 2, 0 and 1 give lowest 0 and a cost of 400.
bool ShipAnyUpgrade(const DM_ship& ship, int silver) {
    // Starts at the last level, so a ship with every part there gets cost -1 and answers false.
    // The loop ends at winch, so a part numbered after it would not be counted.
    int lowest = 3;
    for (int t = 0; t <= static_cast<int>(ShipUpgradeType::winch); ++t)
        lowest = std::min(lowest, ship.GetUpgradeLevel(static_cast<ShipUpgradeType>(t)));
    const int cost = UpgradeCost(lowest);
    return cost >= 0 && silver >= cost;
}

bool FuelEnergy(DataManager& d) {
    return !d.player.StartTimerFuel.IsSet() && d.player.CountStartFuel > 0;
}

// True when the timer is unset or has run out. While it still runs, the answer is true only if the
// first entry of isAdsShowed is absent or false; the empty test guards that index.
bool AdsSilver(DataManager& d) {
    const DateTime& t = d.player.AdsTimer;
    if (!t.IsSet() || t <= DateTime::Now()) return true;
    return d.player.isAdsShowed.empty() || !d.player.isAdsShowed[0];
}

// Gold and experience are separate routes, each behind its own flag, and either one is enough.
bool SkillAvailable(DataManager& d) {
    return (d.GoldSkillUpgradeble && d.MinGoldSkill < d.player.Gold) ||
           (d.ExpSkillUpgradeble && d.MinExpSkill < d.player.Expirience);
}

bool RentAvailable(DataManager& d, INoticeStantionWindow& w) {
    DM_stantion* st = w.NoticeStantion();
    if (!st) return false;
    const auto idle =
        std::count_if(d.ships.begin(), d.ships.end(), [](const DM_ship& s) { return s.isOpen && !s.isBusy; });
    // At least two ships must be open and not busy, so a single idle ship never lights the badge.
    // The station must also have no rent yet, and silver, fuel and the rent tutorial must all
    // allow one.
    return idle > 1 && !d.getRent(st->id) && d.player.Silver >= w.NoticeRentSilverCost() &&
           d.player.Fuel >= 100 && d.Tutorial.IsRentTutorComplete();
}

namespace {
// Below its last level: the current and the next level records are not the same one.
bool canLevelUp(DM_stantion& st) {
    // The current and next levels are looked up only when the station has level records.
    if (st.levels.empty()) return false;
    return st.getLevel() != st.getNextLevel();
}
}  // namespace

bool StantionUpgrade(DataManager& d, INoticeStantionWindow& w) {
    DM_stantion* st = w.NoticeStantion();
    // A station that cannot level up returns here, so the window is not asked for a price beyond
    // the last level.
    if (!st || !canLevelUp(*st)) return false;
    return d.player.Silver >= w.NoticeLevelUpSilverCost(st->GetConvertedCurLevel());
}

bool PortUpgrade(DataManager& d, INoticeStantionWindow& w) {
    // The port is found by its own id in the store, not taken from the window, which only supplies
    // the price.
    DM_stantion* port = hasStantion(d, d.id_stantion_port) ? d.getStantion(d.id_stantion_port) : nullptr;
    if (!port || !canLevelUp(*port)) return false;
    return d.player.Silver >= w.NoticePortLevelUpSilverCost(port->GetConvertedCurLevel());
}

bool AnyShipAvailable(DataManager& d) {
    return std::any_of(d.ships.begin(), d.ships.end(), [&](const DM_ship& s) {
        // Owned ships and ad ships do not count. For the rest, SilverCost is compared with gold
        // when the ship is premium and with silver otherwise.
        if (s.isOpen || s.isAdsShip) return false;
        return s.SilverCost < (s.isPremium ? d.player.Gold : d.player.Silver);
    });
}

bool ShipAvailable(DataManager& d, const DM_ship& ship, bool lockPanelShown) {
    if (ship.isOpen || lockPanelShown || ship.isAdsShip) return false;
    return (ship.isPremium ? d.player.Gold : d.player.Silver) >= ship.SilverCost;
}

bool WheelOfFortune(DataManager& d) {
    return d.WheelOfFortune.IsFreeRoll() || d.WheelOfFortune.IsRollAvailable();
}

bool FlagAvailable(DataManager& d) {
    return std::any_of(d.FlagSlots.begin(), d.FlagSlots.end(),
                       [](const DM_FlagSlot& f) { return !f.IsActivated && f.Count >= 1; });
}

}  // namespace NoticeConditions

// ---- The badge ----

void NoticeUniversal::IconData::Reflect(engine::FieldVisitor& v) {
    v.field("Icon", Icon).field("Size", Size).field("Type", Type);
}

void NoticeUniversal::Reflect(engine::FieldVisitor& v) {
    // Only scene settings are listed; m_Icon, m_RT and m_Data are filled in by Awake and its
    // callback.
    v.field("m_Type", m_Type)
        .field("m_DataNoticeType", m_DataNoticeType)
        .field("Anchor", Anchor)
        .field("PositionOffset", PositionOffset)
        .field("m_CheckDataTimer", m_CheckDataTimer)
        .field("m_ObjectContainer", m_ObjectContainer)
        .field("m_IconsData", m_IconsData)
        .field("m_StantionMenu", m_StantionMenu)
        .field("m_UpgradeType", m_UpgradeType)
        .field("m_ShipListItem", m_ShipListItem);
}

void NoticeUniversal::Awake() {
    m_RT = engine::Ref<engine::RectTransform>(engine::RectTransform::Find(gameObject()));
    if (engine::GameObject* c = m_ObjectContainer.get())
        if (auto* img = c->GetComponent<engine::Image>()) m_Icon = engine::Ref<engine::Image>(img);
    ApplySettingsInEditor();
    // The callback holds a Ref and checks it, because the store may arrive after the badge is
    // gone.
    engine::Ref<NoticeUniversal> self(this);
    DataManager::getInstance([self](DataManager& d) {
        NoticeUniversal* n = self.get();
        if (!n) return;
        n->m_Data = engine::Ref<DataManager>(&d);
        n->SetState(false);
        n->CheckData();
        // Set last: until then OnEnable schedules nothing, and the first check is the one made
        // just above.
        n->m_IsInit = true;
    });
}

void NoticeUniversal::OnEnable() {
    if (!m_IsInit) return;
    // One frame later, on real time: the windows that enabled the badge have settled by then.
    engine::Ref<NoticeUniversal> self(this);
    Invoke(
        [self] {
            if (NoticeUniversal* n = self.get()) n->CheckData();
        },
        engine::Time::unscaledDeltaTime(), true);
}

void NoticeUniversal::Update() {
    // Runs every frame, so a badge of type Nothing that was switched on from outside is hidden
    // again here.
    if (!m_Data || m_DataNoticeType == DataNoticeType::Nothing) {
        SetState(false);
        return;
    }
    // Scaled time: while a pause holds the time scale at zero the timer stands still, though
    // re-enabling the badge still triggers a check.
    Timer += engine::Time::deltaTime();
    if (Timer > m_CheckDataTimer) {
        Timer = 0;
        CheckData();
    }
}

bool NoticeUniversal::tutorialRuns() const {
    const DataManager* d = m_Data.get();
    return d && d->Tutorial.isTutorial();
}

void NoticeUniversal::SetState(bool _isOn) {
    engine::GameObject* c = m_ObjectContainer.get();
    if (!c) return;
    // The tutorial is asked on each call, so after it ends a badge appears at its next successful
    // check.
    const bool show = _isOn && !tutorialRuns();
    // Touches the container only on a real change, since Update may call this every frame.
    if (c->activeSelf() != show) c->SetActive(show);
}

bool NoticeUniversal::IsActive() const {
    const engine::GameObject* c = m_ObjectContainer.get();
    return c && c->activeSelf();
}

bool NoticeUniversal::Evaluate() {
    DataManager* d = m_Data.get();
    if (!d) return false;
    // Each cast gives null when the reference is unset or of another type; the conditions that
    // need it then answer false.
    auto* window = dynamic_cast<INoticeStantionWindow*>(m_StantionMenu.get());
    auto* row = dynamic_cast<INoticeShipListItem*>(m_ShipListItem.get());
    switch (m_DataNoticeType) {
        case DataNoticeType::Nothing:
            return false;
        case DataNoticeType::BoxCount:
            return d->isExistBox();
        case DataNoticeType::Stage:
            return hasStantion(*d, d->id_stantion_aes) && d->isStageRewardAvaible();
        case DataNoticeType::Rent:
            return d->isRentComplitedExist();
        case DataNoticeType::FuelEnergy:
            return NoticeConditions::FuelEnergy(*d);
        case DataNoticeType::AdsSilver:
            return NoticeConditions::AdsSilver(*d);
        case DataNoticeType::SkillAvailable:
            return NoticeConditions::SkillAvailable(*d);
        case DataNoticeType::RentAvailable:
            return window && NoticeConditions::RentAvailable(*d, *window);
        case DataNoticeType::StantionUpgrade:
            return window && NoticeConditions::StantionUpgrade(*d, *window);
        case DataNoticeType::PortUpgrade:
            return window && NoticeConditions::PortUpgrade(*d, *window);
        case DataNoticeType::SelfActivation:
            return gameObject()->activeInHierarchy();
        case DataNoticeType::ShipAnyUpgrade: {
            const DM_ship* ship = quietShip(*d, -1);
            return ship && NoticeConditions::ShipAnyUpgrade(*ship, d->player.Silver);
        }
        case DataNoticeType::ShipUpgrade: {
            // The part to test comes from m_UpgradeType, on the current ship.
            const DM_ship* ship = quietShip(*d, -1);
            return ship && NoticeConditions::ShipUpgrade(*ship, m_UpgradeType, d->player.Silver);
        }
        case DataNoticeType::AnyShipAvailable:
            return NoticeConditions::AnyShipAvailable(*d);
        case DataNoticeType::ShipAvailable: {
            DM_ship* ship = row ? row->NoticeShip() : nullptr;
            if (!ship) return false;
            if (ship->isOpen) {
                // An owned ship needs no badge again: the badge leaves its row for good.
                gameObject()->SetActive(false);
                return false;
            }
            return NoticeConditions::ShipAvailable(*d, *ship, row->NoticeLockPanelShown());
        }
        case DataNoticeType::SpecificShipUpgrade: {
            DM_ship* ship = row ? row->NoticeShip() : nullptr;
            // Unlike the two current-ship cases, this looks at the row's ship, which must already
            // be owned.
            return ship && ship->isOpen && NoticeConditions::ShipAnyUpgrade(*ship, d->player.Silver);
        }
        case DataNoticeType::WheelOfFortune:
            return NoticeConditions::WheelOfFortune(*d);
        case DataNoticeType::FlagAvailable:
            return NoticeConditions::FlagAvailable(*d);
    }
    // Reached only by a value outside the enumerators.
    return false;
}

void NoticeUniversal::CheckData() {
    SetState(Evaluate());
}

// Coordinates are fractions of the parent, with x growing to the right and y upwards, so TopRight
// is {1, 1} and BottomLeft {0, 0}.
engine::Vector2 NoticeUniversal::GetVector2FromPivot(PivotPresets preset) {
    switch (preset) {
        case PivotPresets::TopLeft:
            return {0, 1};
        case PivotPresets::TopCenter:
            return {0.5f, 1};
        case PivotPresets::TopRight:
            return {1, 1};
        case PivotPresets::MiddleLeft:
            return {0, 0.5f};
        case PivotPresets::MiddleCenter:
            return {0.5f, 0.5f};
        case PivotPresets::MiddleRight:
            return {1, 0.5f};
        case PivotPresets::BottomLeft:
            return {0, 0};
        case PivotPresets::BottomCenter:
            return {0.5f, 0};
        case PivotPresets::BottomRight:
            return {1, 0};
    }
    return {0, 0};
}

// Gives the lower of a part's level and a running level, so repeated calls can find a minimum: a
// part at 1 with a running 3 gives 1.
int NoticeUniversal::CheckUpgrade(const DM_ship& _currentShip, ShipUpgradeType _type, int _currentLvl) {
    return std::min(_currentShip.GetUpgradeLevel(_type), _currentLvl);
}

// Also runs in the game, from Awake. If several entries share m_Type the last one wins; if none
// matches, the sprite and placement stay as the scene set them.
void NoticeUniversal::ApplySettingsInEditor() {
    const IconData* icon = nullptr;
    for (const IconData& i : m_IconsData)
        if (i.Type == m_Type) icon = &i;
    if (!icon) return;
    if (engine::Image* img = m_Icon.get()) img->set_sprite(icon->Icon);
    if (engine::RectTransform* rt = m_RT.get()) {
        const engine::Vector2 a = GetVector2FromPivot(Anchor);
        // Both anchors go to the same point, so the rectangle does not stretch with its parent and
        // sizeDelta is its full size.
        rt->set_anchorMin(a);
        rt->set_anchorMax(a);
        rt->set_anchoredPosition(PositionOffset);
        rt->set_sizeDelta(icon->Size);
    }
}

REGISTER_COMPONENT(NoticeUniversal) {
    t.method("SetState", &NoticeUniversal::SetState).method("CheckData", &NoticeUniversal::CheckData);
}

}  // namespace rivertow
