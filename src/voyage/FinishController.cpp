/*
 * Places the finish line at the end of the loaded track, settles a voyage from its result code and
 * runs the result screen until the player leaves, restarts or repairs. Init keeps one finish
 * object, whose callback leads to OpenMenu; once the tug is found, settle fills the panel and
 * updates the store from a single VoyageSettlement. Each opened result gets its own openSerial_,
 * which delayed callbacks compare before acting. Repairs end in ContinueGame, which closes the
 * result so that a later one can open.
 */
#include "voyage/FinishController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "cargo/CargoItem.h"
#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "platform/Random.h"
#include "platform/ui/NumberFormat.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "ui/TextMeshExtensions.h"
#include "ui/WindowButton.h"
#include "voyage/CargoSpawner.h"
#include "voyage/DistToFinish.h"
#include "voyage/Finish_item.h"
#if __has_include("voyage/CameraCollider.h")
#include "voyage/CameraCollider.h"
// Defined only when the header exists; without it FinishCameraBounds compiles to an empty body.
#define RT_HAS_CAMERA_COLLIDER 1
#endif

namespace rivertow {

using namespace engine;

namespace {

// Nearest whole number, halves to the even neighbour.
double roundEven(double v) {
    // nearbyint follows the current rounding mode, which by default sends halves to the even side:
    // 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// Unset references are skipped, so a scene may leave out parts of the panel.
void show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void setText(const Ref<Text>& t, const std::string& s) {
    if (t) t->set_text(s);
}

}  // namespace

void FinishController::Reflect(FieldVisitor& v) {
    v.field("ExpPerKm", ExpPerKm)
        .field("multiplierAdsReward", multiplierAdsReward)
        .field("boxChanseMul", boxChanseMul)
        .field("_interDelay", _interDelay)
        .field("CargoRepairCost", CargoRepairCost)
        .field("ShipRepairCost", ShipRepairCost)
        .field("WinchRepairCost", WinchRepairCost)
        .field("FuelRepairCostGold", FuelRepairCostGold)
        .field("FuelRepairCostSilver", FuelRepairCostSilver)
        .field("FuelCount", FuelCount)
        .field("Finishes", Finishes)
        .field("WindowButton", WindowButton_)
        .field("WbuttonContinue", WbuttonContinue)
        .field("GenPanel", GenPanel)
        .field("HeaderGood", HeaderGood)
        .field("HeaderBad", HeaderBad)
        .field("CargoIcon", CargoIcon)
        .field("BoxIcon", BoxIcon)
        .field("St1_icon", St1_icon)
        .field("St2_icon", St2_icon)
        .field("MessageGood", MessageGood)
        .field("MessageCargoLost", MessageCargoLost)
        .field("MessageShipBroken", MessageShipBroken)
        .field("MessageWinch", MessageWinch)
        .field("MessageFuel", MessageFuel)
        .field("HelpCargoLost", HelpCargoLost)
        .field("HelpShipBroken", HelpShipBroken)
        .field("HelpWinch", HelpWinch)
        .field("HelpFuel", HelpFuel)
        .field("HelpPanel", HelpPanel)
        .field("cargoLostHelpPanel", cargoLostHelpPanel)
        .field("shipBrokenHelpPanel", shipBrokenHelpPanel)
        .field("winchBrokenHelpPanel", winchBrokenHelpPanel)
        .field("FuelLostHelpPanel", FuelLostHelpPanel)
        .field("IconFuel", IconFuel)
        .field("IconRope", IconRope)
        .field("IconHP", IconHP)
        .field("RewardPanel", RewardPanel)
        .field("GoldPanel", GoldPanel)
        .field("ExpPanel", ExpPanel)
        .field("AddRewardPanel", AddRewardPanel)
        .field("AddGoldPanel", AddGoldPanel)
        .field("AddExpPanel", AddExpPanel)
        .field("boxPanel", boxPanel)
        .field("AddSilverSkillIcon", AddSilverSkillIcon)
        .field("AddSilverFlagIcon", AddSilverFlagIcon)
        .field("AddGoldSkillIcon", AddGoldSkillIcon)
        .field("AddGoldFlagIcon", AddGoldFlagIcon)
        .field("AddExpSkillIcon", AddExpSkillIcon)
        .field("AddExpFlagIcon", AddExpFlagIcon)
        .field("CargoFuelPanel", CargoFuelPanel)
        .field("CargoFuelText", CargoFuelText)
        .field("FuelProgressBar", FuelProgressBar)
        .field("ProgressCargo", ProgressCargo)
        .field("ProgressPercent", ProgressPercent)
        .field("Distance", Distance)
        .field("RewardSilver", RewardSilver)
        .field("AddRewardSilver", AddRewardSilver)
        .field("GoldRewardText", GoldRewardText)
        .field("AddGoldRewardText", AddGoldRewardText)
        .field("ExpCapitan", ExpCapitan)
        .field("AddExpCapitan", AddExpCapitan)
        .field("AdsButton", AdsButton)
        .field("RestartButton", RestartButton)
        .field("GoMapButton", GoMapButton)
        .field("GoMenuTutorialButton", GoMenuTutorialButton)
        .field("m_RepairWinchButton", m_RepairWinchButton)
        .field("TutorialMessagesPanel", TutorialMessagesPanel)
        .field("CountdownWindow", CountdownWindow)
        .field("WinSource", WinSource)
        .field("LoseSource", LoseSource)
        .field("CargoSpawner", CargoSpawner_)
        .field("UIDistance", UIDistance);
}

void FinishController::Awake() {
    // The random source and the clock are filled in only when empty, so ones set before Awake stay
    // in use.
    if (!random) random = [](float lo, float hi) { return Random::Range(lo, hi); };
    if (!now) now = [] { return DateTime::Now(); };
    // Starting at the present moment means no initial hold-off: IsShowInter turns true as soon as
    // the clock has moved on.
    _interTimer = clockNow();
}

void FinishController::Start() {
    // The scene's spawner and distance gauge, when the scene data does not name them.
    if (!CargoSpawner_) CargoSpawner_ = FindObjectOfType<CargoSpawner>();
    if (!UIDistance) UIDistance = FindObjectOfType<DistToFinish>(true);
    DataManager::getInstance([self = Ref<FinishController>(this)](DataManager* d) {
        // The store may answer after this object is gone, so the callback holds a Ref and tests
        // it.
        if (self) self->Init(d);
    });
}

void FinishController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

float FinishController::rnd(float lo, float hi) const {
    return random ? random(lo, hi) : Random::Range(lo, hi);
}

DateTime FinishController::clockNow() const {
    return now ? now() : DateTime::Now();
}

// Looked up on each call and possibly null; the callers here test the result.
PlatformController* FinishController::barge() const {
    return SceneRegistry::Of(this).FindAs<IPlatform, PlatformController>();
}

// ---------------------------------------------------------------- finish placement

bool FinishController::IsTrackPlayable(const DataManager& d, std::string* why) {
    auto refuse = [why](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    // The end of a track is its first part with Distance 0. With distances 400, 600, 0 that is the
    // third part.
    const auto& parts = d.player.Track.Parts;
    if (parts.empty()) return refuse("the track has no parts");
    const DM_track::TrackPart* last = nullptr;
    for (const auto& p : parts)
        if (p.Distance == 0) {
            last = &p;
            break;
        }
    if (!last) return refuse("the track has no last part");
    // This also refuses a track whose very first part is the zero one, since both sides are then
    // the same part.
    if (parts.front().id_start == last->id_start) return refuse("the track starts at its destination");
    const DM_mission& m = d.player.mission;
    // A negative start id skips the comparison, so two unset ids of -1 are not taken for the same
    // station.
    if (m.StartStantionID >= 0 && m.StartStantionID == m.EndStantionID)
        return refuse("the mission starts at its destination");
    return true;
}

// Returns true once the finish has been handled, even though the tug may be found later. False
// means there is no store or the track was refused, and then no finish object is touched.
bool FinishController::Init(DataManager* d) {
    _data = d;
    if (!d) return false;
    std::string why;
    if (!IsTrackPlayable(*d, &why)) {
        Log::Errorf("FinishController: no finish placed: {}.", why);
        return false;
    }
    // The finish x is the running sum of the part distances: 400 + 600 + 0 puts it at 1000. Parts
    // listed after the zero one are not read.
    float sum = 0;
    for (const auto& part : d->player.Track.Parts) {
        sum += part.Distance;
        if (part.Distance != 0) continue;
        setEnd(part.RegionType, sum);
        SceneRegistry::Of(this).Ask<ShipController>(
            this, [self = Ref<FinishController>(this)](ShipController* ship) {
                if (!self || !ship) return;
                if (self->UIDistance && self->CurrentFinish) {
                    PhysicsPoint* main = ship->getGeneralRB();
                    // The gauge measures from the tug's main physics body and falls back to the
                    // tug's own transform when there is none.
                    Transform* from = (main && main->body) ? main->body->transform() : ship->transform();
                    self->UIDistance->Init(from, self->CurrentFinish->transform(), self->_data);
                }
                // Set only once the tug has been found, so code that reads instance before then
                // has to expect null.
                instance = self.get();
            });
        return true;
    }
    // Not reached in practice: IsTrackPlayable has already ensured a part with Distance 0, and the
    // loop returns there.
    return false;
}

// Keeps the first finish whose region matches and destroys the others, including further matches.
// The kept one moves only in x, so its laid-out y and z survive.
void FinishController::setEnd(region_type type, float endPoint) {
    // The scene is searched, inactive objects included, only when no finishes are listed.
    if (Finishes.empty())
        for (Finish_item* f : FindObjectsOfType<Finish_item>(true)) Finishes.emplace_back(f);
    CurrentFinish.reset();
    for (auto& f : Finishes) {
        if (!f) continue;
        if (f->Region_type != type || CurrentFinish) {
            Object::Destroy(f->gameObject());
            continue;
        }
        Vector3 p = f->transform()->position();
        f->transform()->set_position({endPoint, p.y, p.z});
        // The finish reports its result code through this callback, which is the route from
        // crossing the line to OpenMenu.
        f->Init(_data, this, [self = Ref<FinishController>(this)](int code) {
            if (self) self->OpenMenu(code);
        });
        CurrentFinish = f;
    }
    // With no match CurrentFinish stays empty, and Init then leaves the distance gauge unstarted.
    if (!CurrentFinish) Log::Errorf("FinishController: no finish object for region {}.", EnumName(type));
}

void FinishController::FinishCameraBounds([[maybe_unused]] PolygonCollider2D* polygon) {
#ifdef RT_HAS_CAMERA_COLLIDER
    if (!polygon) return;
    if (SceneConteiner* c = SceneConteiner::Conteiner())
        if (CameraCollider* cam = c->MainCameraCollider()) cam->setCameraCollider(polygon, -1, false);
#endif
}

// ---------------------------------------------------------------- result screen

void FinishController::OpenMenu(int type) {
    // The first result wins: if the cargo is lost and the tug breaks a moment later, the second
    // call does nothing until ContinueGame clears isOpen.
    if (isOpen) return;
    show(CountdownWindow, false);
    show(GenPanel, false);
    if (AdsButton) AdsButton->set_interactable(true);
    isOpen = true;
    // Advanced before any callback is created, so each one captures the number of its own result.
    // An advert started under result 1 finds 2 here after a repair and a new failure, and is
    // dropped.
    ++openSerial_;
    isAdsRewarded = false;
    isAdsExecute = false;
    isRepairExecute = false;
    lastResultCode = type;
    if (WindowButton_) WindowButton_->click();
    show(TutorialMessagesPanel, false);
    finish_type = type != 0 ? FinishType::lose : FinishType::win;
    SceneRegistry::Of(this).Ask<ShipController>(
        this, [self = Ref<FinishController>(this), serial = openSerial_, type](ShipController* s) {
            if (self && s && self->openSerial_ == serial) self->settle(s, type);
        });
}

// Copies what the settlement needs out of the store, the barge and the tug, without paying or
// changing anything here. _data must be set, which settle ensures before calling.
VoyageSettlementInput FinishController::settlementInput(const ShipController& ship, int type) const {
    DataManager& d = *_data;
    const DM_player& player = d.player;
    const DM_mission& mission = player.mission;
    VoyageSettlementInput in;
    in.resultCode = type;
    // A mission whose cargo record is missing leaves the cargo fields at their defaults.
    if (const DM_cargo* cargo = d.getCargo(mission.idCargo)) {
        in.hasCargo = true;
        in.cargoId = cargo->id;
        in.kind = cargo->PhysicType;
        in.silverOnKm = cargo->SilverOnKM;
    }
    in.missionCount = mission.Count;
    in.missionDistance = mission.Distance;
    if (PlatformController* pc = barge()) {
        // Solid loads are described by the health of each piece, and a piece without a health bar
        // counts as a full 100. Other loads are described by one amount.
        if (in.kind == DM_cargo::TypePhysic::Rigid) {
            // The list holds only solid pieces.
            for (const auto& piece : pc->Cargos)
                if (piece) in.pieceHealth.push_back(piece->hpBar ? piece->hpBar->Heals() : 100.0f);
        } else {
            in.loadAmount = pc->getCargoCount();
        }
    }
    in.tugFuel = ship.Fuel();
    in.tugX = ship.GeneralX();
    in.maxFuel = player.MaxFuel;
    in.fuelInPCB = d.Fuel_In_PCB;
    if (in.hasCargo)
        if (DM_stantion* start = d.getStantion(mission.StartStantionID))
            in.startStockHeld = start->getInventoryCount(in.cargoId, false);
    in.expPerKm = ExpPerKm;
    in.boxChanseMul = boxChanseMul;
    for (const auto& box : d.Boxes) in.boxRarities.push_back(box.DropBoxRarity);

    const int c = player.CurrentCapitan;
    // A captain index outside the list is accepted and simply leaves the skill values empty.
    if (c >= 0 && c < static_cast<int>(d.Capitans.size())) {
        DM_capitan& cap = d.Capitans[static_cast<std::size_t>(c)];
        // An absent skill gives an empty optional, which the settlement can tell apart from a
        // skill whose value is 0.
        auto value = [&cap](DM_skill::Type t) -> std::optional<float> {
            DM_skill* skill = nullptr;
            int level = -1;
            if (!cap.isSkillExist(t, skill, level) || !skill) return std::nullopt;
            return skill->GetValueByLevel(level);
        };
        in.speculator = value(DM_skill::Type::speculator);
        in.stellarMan = value(DM_skill::Type::stellarMan);
        in.luck = value(DM_skill::Type::luck);
        in.treasureHunter = value(DM_skill::Type::treasureHunter);
        in.supply = value(DM_skill::Type::supply);
        in.parallelImport = value(DM_skill::Type::parallelImport);
    }
    // Slots are passed by index: with slots 0 and 2 activated the list holds 0 and 2.
    for (std::size_t i = 0; i < d.FlagSlots.size(); ++i)
        if (d.FlagSlots[i].IsActivated) in.activeFlagSlots.push_back(static_cast<int>(i));
    // Slot 1 is the experience flag; the size test covers a store with fewer than two slots.
    if (d.FlagSlots.size() > 1 && d.FlagSlots[1].IsActivated) {
        in.expFlagActive = true;
        in.expFlagCoeficient = d.FlagSlots[1].Coeficient;
    }
    // Captures a bare this, so the input must not outlive the controller; settle uses it up within
    // one call.
    in.random = [this](float lo, float hi) { return rnd(lo, hi); };
    return in;
}

// Runs once per opened result. The order matters: the tug is paused, the input is read from its
// present state, the panel is filled, and only then are stocks, fuel and currency changed. Reading
// after those changes would settle on altered fuel and stock figures.
void FinishController::settle(ShipController* ship, int type) {
    DataManager* d = _data ? _data : DataManager::instance;
    if (!d) return;
    _data = d;
    DM_player& player = d->player;
    const DM_mission& mission = player.mission;
    _shipController = ship;
    // Stays set while the result is open; ContinueGame clears it.
    ship->isPauseCalculate = true;
    const DM_cargo* cargo = d->getCargo(mission.idCargo);

    // What is shown and what is paid both come from this one calculation.
    const VoyageSettlement r = SettleVoyage(settlementInput(*ship, type));
    SilverReward = r.SilverReward;
    ADDSilverReward = r.ADDSilverReward;
    GoldReward = r.GoldReward;
    AddGoldReward = r.AddGoldReward;
    Experience = r.Experience;
    ADDExperience = r.ADDExperience;
    isBox2X = r.isBox2X;
    lastBoxIndex = r.boxIndex;
    DeliveredFraction = static_cast<float>(r.DeliveredFraction);
    // A failed voyage or a missing cargo record reports no delivered units.
    DeliveredUnits = r.arrived && cargo ? r.units : 0;

    // ---- The panel
    show(AddSilverSkillIcon, r.silverSkillIcon);
    show(AddSilverFlagIcon, false);
    show(AddGoldSkillIcon, r.goldSkillIcon);
    show(AddGoldFlagIcon, false);
    show(AddExpSkillIcon, r.expSkillIcon);
    show(AddExpFlagIcon, r.expFlagIcon);
    // Without a cargo record the load is treated as solid, so the fuel display is hidden.
    const DM_cargo::TypePhysic kind = cargo ? cargo->PhysicType : DM_cargo::TypePhysic::Rigid;
    if (kind == DM_cargo::TypePhysic::Fluid) {
        if (FuelProgressBar) FuelProgressBar->set_value(r.fuelBarValue);
        setText(CargoFuelText, fmt::format("<color=#FE5757>{0}</color>/{1}", r.fuelShown, player.MaxFuel));
        show(boxPanel, false);
    } else {
        show(CargoFuelPanel, false);
    }
    // Called after the fuel panel has been hidden above, because applyPanel may show it again when
    // the settlement asks for it.
    applyPanel(type, r, cargo);
    if (r.arrived) {
        if (WinSource) WinSource->Play();
        // A negative boxIndex means no box was won, so it must be tested before it is used to
        // index Boxes.
        if (r.boxIndex >= 0 && BoxIcon)
            BoxIcon->set_sprite(d->Boxes[static_cast<std::size_t>(r.boxIndex)].Icon);
        show(AddExpPanel, ADDExperience > 0);
        setText(AddExpCapitan, std::to_string(ADDExperience));
        show(AddRewardPanel, ADDSilverReward > 0);
        setText(AddRewardSilver, std::to_string(ADDSilverReward));
    } else if (LoseSource) {
        LoseSource->Play();
    }
    setText(ExpCapitan, std::to_string(Experience));
    // The panel is filled while hidden; OpenPanel reveals it, at once for an arrival and after a
    // delay for a failure.
    show(GenPanel, false);

    // ---- The store
    if (r.arrived) {
        // The count goes back to the slot the settlement picked; a negative slot means none.
        if (r.luckFlagSlot >= 0) {
            d->FlagSlots[static_cast<std::size_t>(r.luckFlagSlot)].AddCount(1);
            d->SaveData(true);
        }
        if (r.boxIndex >= 0) d->Boxes[static_cast<std::size_t>(r.boxIndex)].CountBox += r.boxCount;
        DM_stantion* start = d->getStantion(mission.StartStantionID);
        if (cargo) {
            if (start && r.parallelImportUnits > 0) start->addInventoryItem(cargo->id, r.parallelImportUnits);
            // The added fuel must reach the tug before StoreFuel below, or the player record would
            // miss it.
            if (kind == DM_cargo::TypePhysic::Fluid) ship->set_Fuel(ship->Fuel() + r.tugFuelAdded);
            if (r.creditsDestination)
                if (DM_stantion* dest = d->getStantion(mission.EndStantionID))
                    dest->addInventoryItem(cargo->id, r.deliveredUnits);
            if (start && r.startRemoved > 0)
                start->removeInventoryItem(cargo->id, static_cast<float>(r.startRemoved));
        }
        if (DM_ship* rec = d->getShip(ship->Id_data)) rec->currentHeals = ship->Heals();
        ship->StoreFuel(player);
    }
    // Set for every result, arrivals included. After a failure, the winch, tug and fuel repairs
    // clear it again.
    ship->set_isBroken(true);

    // An arrival opens its panel immediately. A failure waits 3 seconds, then checks both the
    // serial and isOpen, so a result that has been closed or replaced meanwhile does not pop up.
    if (r.arrived) {
        OpenPanel(true);
    } else {
        // The wait runs on the tug: a tug gone by then opens nothing.
        ship->Invoke(
            [self = Ref<FinishController>(this), serial = openSerial_] {
                if (self && self->openSerial_ == serial && self->isOpen) self->OpenPanel(false);
            },
            3.0f, true);
    }
    show(AddGoldPanel, AddGoldReward > 0);
    setText(GoldRewardText, std::to_string(GoldReward));
    setText(AddGoldRewardText, std::to_string(AddGoldReward));

    // Only code 0 pays. The amounts banked here are the settlement's own; the advert bonus later
    // adds just the difference.
    if (finish_type == FinishType::win) {
        player.AddSilver(r.bankSilver);
        player.AddGold(r.bankGold);
        player.AddExperience(r.bankExperience);
    }
    // Saved after the payment, so rewards and stock changes are stored together even if the player
    // quits from the panel.
    d->SaveData(true);
}

// Chooses what the panel shows from the code, the arrival flag, the load kind and the tutorial
// state. It reads the store but pays nothing.
void FinishController::applyPanel(int type, const VoyageSettlement& r, const DM_cargo* cargo) {
    const bool isGood = r.arrived;
    const DM_mission& mission = _data->player.mission;
    const bool tutorial = _data->Tutorial.isTutorial();
    const bool fluid = cargo && cargo->PhysicType == DM_cargo::TypePhysic::Fluid;
    // The loop walks over pointers to the members, so no references are copied and each group
    // shares one condition.
    for (auto* go : {&MessageGood, &HeaderGood, &RewardPanel, &GoldPanel, &ExpPanel}) show(*go, isGood);
    show(HeaderBad, !isGood);
    // For a mission with a Count of 0 the lost-cargo texts stay hidden, and code 1 shows just the
    // general failure parts.
    const bool lost = type == 1 && mission.Count > 0;
    for (auto* go : {&MessageCargoLost, &HelpCargoLost, &cargoLostHelpPanel}) show(*go, lost);
    for (auto* go : {&MessageShipBroken, &HelpShipBroken, &shipBrokenHelpPanel, &IconHP})
        show(*go, type == 2);
    for (auto* go : {&MessageWinch, &HelpWinch, &winchBrokenHelpPanel, &IconRope}) show(*go, type == 3);
    for (auto* go : {&MessageFuel, &HelpFuel, &FuelLostHelpPanel, &IconFuel}) show(*go, type == 4);
    show(HelpPanel, !isGood);
    if (CargoIcon) {
        // The cargo picture belongs to arrivals and lost loads; the other failures have icons of
        // their own.
        CargoIcon->gameObject()->SetActive(type == 0 || type == 1);
        if (cargo) CargoIcon->set_sprite(cargo->iconMini);
    }
    if (r.fuelPanel)
        show(CargoFuelPanel, true);
    else if (fluid)
        show(CargoFuelPanel, false);
    // The box needs an arrival, a load that is not fluid and some base silver.
    show(boxPanel, isGood && !fluid && r.SilverReward > 0);
    // The advert multiplies the reward, so the button is offered only when there is base silver to
    // multiply.
    if (AdsButton) AdsButton->gameObject()->SetActive(isGood && r.SilverReward > 0);
    // During the tutorial the map button is hidden, and an arrival offers the menu button instead.
    if (GoMapButton) GoMapButton->gameObject()->SetActive(!tutorial);
    if (GoMenuTutorialButton) GoMenuTutorialButton->gameObject()->SetActive(isGood && tutorial);
    // Restart is not offered after running out of fuel (code 4) or during the tutorial.
    if (RestartButton) RestartButton->gameObject()->SetActive(!isGood && type != 4 && !tutorial);
    if (m_RepairWinchButton) m_RepairWinchButton->set_interactable(_data->player.Gold >= WinchRepairCost);

    const float delivered = static_cast<float>(r.DeliveredFraction);
    if (ProgressCargo) ProgressCargo->set_value(isGood ? delivered : 0.0f);
    // The fraction is shown as a whole percentage: 0.75 reads "75 %". A failure reads "0 %"
    // whatever the settlement holds.
    setText(ProgressPercent, isGood ? FormatNumber(delivered * 100.0, "N0") + " %" : "0 %");
    if (St1_icon)
        if (DM_stantion* s = _data->getStantion(mission.StartStantionID)) St1_icon->set_sprite(s->IconMini);
    if (St2_icon)
        if (DM_stantion* s = _data->getStantion(mission.EndStantionID)) St2_icon->set_sprite(s->IconMini);
    AppLovinBase* ads = AppLovinBase::Instance();
    const bool miles = ads && (ads->IsCurrentCountry("us") || ads->IsCurrentCountry("uk"));
    setText(Distance, FormatNumber(mission.Distance, "N1") + " " +
                          _data->getPrefix(miles ? DM_Prefix::PrefixType::mi : DM_Prefix::PrefixType::km));
    setText(RewardSilver, std::to_string(SilverReward));
}

// The listeners of onFinished hear arrivals only.
void FinishController::OpenPanel(bool isGood) {
    show(GenPanel, true);
    if (isGood) onFinished.Invoke();
    // A failure freezes the game until ContinueGame sets the scale back to 1; an arrival leaves
    // time running.
    if (finish_type != FinishType::win) Time::set_timeScale(0);
}

void FinishController::Delay(float time, std::function<void()> callback) {
    Invoke(std::move(callback), time, true);
}

void FinishController::postponeInter() {
    // With a delay of 3 minutes, a call at 12:00 keeps IsShowInter false until the clock has
    // passed 12:03. Each call counts from the present, so delays do not add up.
    _interTimer = clockNow().AddMinutes(_interDelay);
}

bool FinishController::IsShowInter() const {
    return _interTimer < clockNow();
}

void FinishController::PlatformPumpAds() {
    postponeInter();
}

// While the advert runs, isAdsExecute also makes GoMap and GoMenu do nothing, so the scene cannot
// change under it. Payment or failure releases them.
void FinishController::AdsReward() {
    // The bonus pays once per result: a press while an advert runs, or after the bonus was
    // paid, does nothing.
    if (isExitExecute || isAdsExecute || isAdsRewarded || !isOpen || finish_type != FinishType::win) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    isAdsExecute = true;
    auto self = Ref<FinishController>(this);
    const int serial = openSerial_;
    auto fail = [self] {
        if (self) self->isAdsExecute = false;
    };
    // The serial keeps a late payment from being applied to the reward figures of another result.
    auto paid = [self, serial] {
        if (self && self->openSerial_ == serial) self->AdsRewardCallBack();
    };
    // In the tutorial a ready interstitial takes the place of the reward video. Both routes end in
    // the same paid and fail callbacks.
    if (_data && _data->Tutorial.isTutorial() && ads->isInterReady()) {
        ads->SetInterCallback(nullptr, fail, paid);
        ads->ShowInterstitialAd("finish_10per", true, true);
    } else {
        ads->ShowRewardAd(paid, fail, "finish_10per");
    }
}

void FinishController::AdsRewardCallBack() {
    if (isAdsRewarded || !_data) return;
    // Set before anything is paid, so a repeated callback returns at the test above.
    isAdsRewarded = true;
    postponeInter();
    isAdsExecute = false;
    if (AdsButton) AdsButton->gameObject()->SetActive(false);
    DM_player& p = _data->player;
    // settle has already banked the reward, so MultiplyReward returns only the extra part and the
    // total is not paid twice.
    p.AddSilver(MultiplyReward(SilverReward, ADDSilverReward, RewardSilver.get(), AddRewardSilver.get()));
    p.AddGold(MultiplyReward(GoldReward, AddGoldReward, GoldRewardText.get(), AddGoldRewardText.get()));
    p.AddExperience(MultiplyReward(Experience, ADDExperience, ExpCapitan.get(), AddExpCapitan.get()));
    _data->SaveData(true);
}

// Shows the multiplied amounts and returns what is still owed. With a multiplier of 1.5, a reward
// of 25 and a bonus of 5 become 37.5 and 7.5, rounded to 38 and 8; the result is 38 + 8 - 25 - 5 =
// 16. Each part is rounded by itself, so the two numbers on screen add up to what is paid.
int FinishController::MultiplyReward(int _reward, int _addReward, Text* _rewardText, Text* _bonusText) {
    const int r = static_cast<int>(roundEven(static_cast<double>(multiplierAdsReward) * _reward));
    const int a = static_cast<int>(roundEven(static_cast<double>(multiplierAdsReward) * _addReward));
    if (_rewardText) TextMeshExtensions::SetNumericText(_rewardText, r, true, "", 0, 0.4f);
    if (_bonusText) TextMeshExtensions::SetNumericText(_bonusText, a, true, "", 0, 0.4f);
    return r + a - _reward - _addReward;
}

// Leaves for the map unless an advert is running. isExitExecute is set first, so neither a bonus
// press nor a late repair reward can act once leaving has begun; the store is updated before the
// scene changes.
void FinishController::GoMap() {
    if (isAdsExecute) return;
    isExitExecute = true;
    acceptReward();
    DisableFlags();
    Scene_manager::load_scene(Scene_names::Map);
}

void FinishController::GoMenu() {
    if (isAdsExecute) return;
    isExitExecute = true;
    acceptReward();
    DisableFlags();
    Scene_manager::load_scene(Scene_names::Menu);
}

// Common to both exits and also run after a failure, so tug health and fuel are stored either way.
void FinishController::acceptReward() {
    if (!_data) return;
    DM_player& p = _data->player;
    // The decision is taken now and kept in the player record, since this controller belongs to
    // the scene being left.
    p.showInterOnLoading = IsShowInter();
    if (ShipController* tug = _shipController.get()) {
        if (DM_ship* rec = _data->getShip(tug->Id_data)) {
            float h = tug->Heals();
            // While the tutorial runs, a tug at 100 is stored as 99, so its record stays below
            // full health.
            if (_data->Tutorial.isTutorial() && h >= 100) h = 99;
            rec->currentHeals = h;
        }
        tug->StoreFuel(p);
    }
    // Only a delivered load completes a mission.
    if (finish_type == FinishType::win) _data->Tutorial.CountMissionComplited += 1;
    countLevelEnd();
    _data->SaveData(true);
}

// Activated flags last for one voyage. GoMap, GoMenu and leaveRace switch them off, while
// RestartRace does not, so a repeated voyage keeps them.
void FinishController::DisableFlags() {
    if (!_data) return;
    for (auto& f : _data->FlagSlots) f.IsActivated = false;
    _data->SaveData(true);
}

// Records the departure only; loading another scene is left to the caller.
void FinishController::leaveRace() {
    if (!_data) return;
    finish_type = FinishType::leave;
    DisableFlags();
    _data->Tutorial.CompleteBranch(0);
    countLevelEnd();
    _data->SaveData(true);
}

// Reloads the gameplay scene with the stored mission. Neither the reward step nor the flag step
// runs here.
void FinishController::RestartRace() {
    if (!_data) return;
    finish_type = FinishType::restart;
    countLevelEnd();
    _data->SaveData(true);
    Scene_manager::load_scene(Scene_names::Gameplay);
}

void FinishController::countLevelEnd() {
    // One voyage, one end: leaving, restarting and losing focus share the count.
    if (levelEndCounted_ || !_data) return;
    levelEndCounted_ = true;
    _data->player.LevelEnd += 1;
}

void FinishController::OnApplicationFocus(bool focus) {
    if (focus || !_data) return;
    // The end is counted and saved at the first loss of focus, in case the app does not come back.
    // Later losses stop here and write nothing.
    if (levelEndCounted_) return;
    countLevelEnd();
    _data->SaveData(true);
}

void FinishController::CompleteFinishEvent() {
    EventManager* em = EventManager::Instance();
    if (!em || !_data) return;
    // Stage, platform name and amount have fallbacks, so the event is still sent when a station,
    // platform or barge is not found.
    int stage = 0;
    if (DM_stantion* aes = _data->getStantion(_data->id_stantion_aes)) stage = aes->GetConvertedCurLevel();
    PlatformController* pc = barge();
    std::string name;
    if (DM_platform* rec = _data->getPlatform(_data->player.CurrentPlatform)) name = rec->getName();
    em->StageEvent(_data->player.mission, stage, name, false, pc ? static_cast<int>(pc->getCargoCount()) : 0);
}

// Exercises an exit followed by a bonus press. The second call does nothing: either GoMap has set
// isExitExecute, or a running advert has blocked both.
void FinishController::testBag() {
    GoMap();
    AdsReward();
}

// ---------------------------------------------------------------- failure panel

bool FinishController::payGold(int cost, const char* reason) {
    // Refused gold returns before the event, so only spending that took place is reported.
    if (!_data || !_data->player.GetGold(cost)) return false;
    if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent(reason, cost);
    return true;
}

// Runs the given repair when the video pays out. The callers' lambdas capture a bare this, which
// holds only because self is tested before repair is called. A failed video just clears
// isRepairExecute, so the player can choose again.
void FinishController::videoRepair(const std::string& placement, std::function<void()> repair) {
    if (!CanRepair()) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    isRepairExecute = true;
    auto self = Ref<FinishController>(this);
    const int serial = openSerial_;
    ads->ShowRewardAd(
        [self, serial, repair = std::move(repair)] {
            // A reward that arrives after the player has left this failure is dropped.
            if (!self || self->openSerial_ != serial || !self->isOpen || self->isExitExecute) return;
            self->isRepairExecute = false;
            self->postponeInter();
            repair();
        },
        [self, serial] {
            if (self && self->openSerial_ == serial) self->isRepairExecute = false;
        },
        placement);
}

// The state is tested before the payment, so a press that cannot repair costs nothing. isFree
// skips the payment alone.
void FinishController::CargoRepair(bool isFree) {
    if (!CanRepair()) return;
    if (!isFree && !payGold(CargoRepairCost, "cargo_repair")) return;
    CargoRepairNow();
    // CargoRepairNow does not touch the tug, so this call is also what clears the broken state set
    // by settle.
    RepairWinchNow();
    ContinueGame();
}

void FinishController::CargoRepairAds() {
    videoRepair("cargo_repair", [this] {
        CargoRepairNow();
        RepairWinchNow();
        ContinueGame();
    });
}

void FinishController::ShipRepair(bool isFree) {
    if (!CanRepair()) return;
    if (!isFree && !payGold(ShipRepairCost, "ship_repair")) return;
    ShipRepairNow();
    ContinueGame();
}

void FinishController::ShipRepairAds() {
    videoRepair("ship_repair_gameplay", [this] {
        ShipRepairNow();
        ContinueGame();
    });
}

void FinishController::WinchRepair(bool isFree) {
    if (!CanRepair()) return;
    if (!isFree && !payGold(WinchRepairCost, "winch_repair")) return;
    RepairWinchNow();
    ContinueGame();
}

void FinishController::WinchRepairGold() {
    WinchRepair(false);
}

void FinishController::WinchRepairAds() {
    videoRepair("winch_repair", [this] {
        RepairWinchNow();
        ContinueGame();
    });
}

void FinishController::AddFuelGold(bool isFree) {
    if (!CanRepair()) return;
    if (!isFree && !payGold(FuelRepairCostGold, "fuel_repair")) return;
    refuel();
}

// Paid in silver straight from the player record, without the spending event that payGold sends.
void FinishController::AddFuelSilver(bool isFree) {
    if (!CanRepair() || !_data) return;
    if (!isFree && !_data->player.GetSilver(FuelRepairCostSilver)) return;
    refuel();
}

void FinishController::AddFuelAds() {
    videoRepair("fuel_finish", [this] { refuel(); });
}

void FinishController::refuel() {
    if (ShipController* tug = _shipController.get()) {
        // The portion is added to what is left in the tank: 5 remaining and a FuelCount of 50 ask
        // for 55.
        tug->set_Fuel(tug->Fuel() + static_cast<float>(FuelCount));
        tug->set_ManualControll(true);
        tug->set_isBroken(false);
    }
    ContinueGame();
}

// Throws away every cargo piece in the scene, sunk or inactive ones included, and lays the stored
// load again. The mission's stored load is not used up, so this can be repeated.
void FinishController::CargoRepairNow() {
    PlatformController* pc = barge();
    if (!pc || !_data) return;
    for (CargoItem* piece : FindObjectsOfType<CargoItem>(true)) {
        if (!IsAlive(piece) || piece->isDestroyPending()) continue;
        // The object carrying the rigid body is destroyed, since the piece may be a child of it;
        // removing just the piece would leave the body behind. The pending test covers pieces that
        // share one body.
        GameObject* body = piece->rb ? piece->rb->gameObject() : piece->gameObject();
        if (body && !body->isDestroyPending()) Object::Destroy(body);
    }
    // SpawnCargo appends to this list, so the old entries must go first.
    pc->Cargos.clear();
    if (CargoSpawner_)
        CargoSpawner_->SpawnCargo(_data, pc);
    else
        Log::Error("FinishController: no cargo spawner to restore the load.");
    // Worked out again from the new load; a weight equal to the capacity is not over.
    _data->player.PlatformIsOverWeigth = pc->getCargoWeigth() > pc->LoadCapacity;
    pc->ResetTimers();
}

void FinishController::RepairWinchNow() {
    ShipController* tug = _shipController.get();
    if (!tug) return;
    // A rope of another type is passed over, but the tug still loses its broken state below.
    if (auto* rope = dynamic_cast<CableComponent*>(tug->Rope.get())) rope->RepairWinch();
    tug->set_isBroken(false);
}

void FinishController::ShipRepairNow() {
    ShipController* tug = _shipController.get();
    if (!tug || !_data) return;
    tug->repair();
    // The record takes the tug's health after the repair, so the saved value matches the tug in
    // play.
    if (DM_ship* rec = _data->getShip(tug->Id_data)) rec->currentHeals = tug->Heals();
    tug->set_isBroken(false);
    _data->SaveData(true);
}

// Closes the result and resumes play; every repair ends here. It undoes what OpenMenu, settle and
// OpenPanel changed, then looks for other damage.
void FinishController::ContinueGame() {
    // Lets the next OpenMenu through and makes a failure panel still waiting on its delay stay
    // closed.
    isOpen = false;
    isRepairExecute = false;
    Time::set_timeScale(1);
    if (WbuttonContinue) WbuttonContinue->click();
    show(TutorialMessagesPanel, true);
    show(CountdownWindow, true);
    ShipController* tug = _shipController.get();
    if (tug) {
        tug->isPauseCalculate = false;
        auto* rope = dynamic_cast<CableComponent*>(tug->Rope.get());
        // The repair just bought may have fixed only one fault. A cracked rope, a tug without
        // health or a barge without pieces is put right too, so play does not resume with another
        // failure standing.
        if (rope && rope->isCrack) RepairWinchNow();
        if (tug->Heals() <= 0) ShipRepairNow();
    }
    PlatformController* pc = barge();
    if (pc && pc->Cargos.empty()) CargoRepairNow();
}

// The strings are the names the methods are registered under, so renaming a method in C++ does not
// change them.
REGISTER_COMPONENT(FinishController) {
    t.method("OpenMenu", &FinishController::OpenMenu);
    t.method("AdsReward", &FinishController::AdsReward);
    t.method("GoMap", &FinishController::GoMap);
    t.method("GoMenu", &FinishController::GoMenu);
    t.method("leaveRace", &FinishController::leaveRace);
    t.method("RestartRace", &FinishController::RestartRace);
    t.method("DisableFlags", &FinishController::DisableFlags);
    t.method("TestFinish", &FinishController::TestFinish);
    t.method("TestBad1Finish", &FinishController::TestBad1Finish);
    t.method("TestBad2Finish", &FinishController::TestBad2Finish);
    t.method("TestBad3Finish", &FinishController::TestBad3Finish);
    t.method("TestBad4Finish", &FinishController::TestBad4Finish);
    t.method("testBag", &FinishController::testBag);
    t.method("CargoRepair", &FinishController::CargoRepair);
    t.method("CargoRepairAds", &FinishController::CargoRepairAds);
    t.method("ShipRepair", &FinishController::ShipRepair);
    t.method("ShipRepairAds", &FinishController::ShipRepairAds);
    t.method("WinchRepair", &FinishController::WinchRepair);
    t.method("WinchRepairGold", &FinishController::WinchRepairGold);
    t.method("WinchRepairAds", &FinishController::WinchRepairAds);
    t.method("AddFuelGold", &FinishController::AddFuelGold);
    t.method("AddFuelSilver", &FinishController::AddFuelSilver);
    t.method("AddFuelAds", &FinishController::AddFuelAds);
}

}  // namespace rivertow
