/*
 * Shows what a ship part's next level brings and sells it. Open chooses the ship and part, then
 * fills the titles, bars, price and level text. Apply takes the silver, raises the level in the
 * ship record itself and calls Open again to redraw. Both reach the level through LevelField,
 * which turns the part number 0 to 4 into a pointer into that record. Open has to run before
 * Apply, because it sets _ship, without which Apply returns at once.
 */
#include "progression/UpgradeDetailWindow.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "progression/WorkShopWindow.h"
#include "ui/ButtonExtensions.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowBar(const engine::Ref<ProgressBarSliders>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// Gives the value's place within the range as a share: 15 in a range of 10 to 30 becomes 0.25.
float Map01(engine::Vector2 range, float value) {
    return Utils::remap(range.x, range.y, 0, 1, value);
}

}  // namespace

void UpgradeDetailWindow::Reflect(engine::FieldVisitor& v) {
    v.field("workShopWindow", workShopWindow)
        .field("TitleEngine", TitleEngine)
        .field("TitleScrwes", TitleScrwes)
        .field("TitleTurbine", TitleTurbine)
        .field("TitleTransmission", TitleTransmission)
        .field("TitleColling", TitleColling)
        .field("TitleWinch", TitleWinch)
        .field("PriceText", PriceText)
        .field("LevelText", LevelText)
        .field("SpeedProgress", SpeedProgress)
        .field("ReliabilityProgress", ReliabilityProgress)
        .field("ForceProgress", ForceProgress)
        .field("StabilityProgress", StabilityProgress)
        .field("WinchPowerProgress", WinchPowerProgress)
        .field("WinchTimerProgress", WinchTimerProgress)
        .field("ApplyButton", ApplyButton)
        .field("m_UpgradeIcon", m_UpgradeIcon)
        .field("UpgradesPrice", UpgradesPrice)
        .field("onDetailUpgrade", onDetailUpgrade);
}

void UpgradeDetailWindow::Awake() {
    engine::Ref<UpgradeDetailWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

int UpgradeDetailWindow::PriceAt(const std::vector<int>& prices, int level) {
    if (prices.empty()) return 0;
    // With the default prices, level 1 gives 600 and level 3 is held at entry 2, 1000. The clamp
    // matters because Open asks for a cost at the top level too, where the table has no entry.
    const int last = static_cast<int>(prices.size()) - 1;
    const int i = level <= 0 ? 0 : (level >= last ? last : level);
    return prices[static_cast<size_t>(i)];
}

// The pointer leads into the ship record, so writing through it changes the ship. An unknown part
// number also gives null.
int* UpgradeDetailWindow::LevelField() const {
    if (!_ship) return nullptr;
    switch (_detail) {
        case 0:
            return &_ship->currentEngine;
        case 1:
            return &_ship->currentScrews;
        case 2:
            return &_ship->currentTransmistion;
        case 3:
            return &_ship->currentCooling;
        case 4:
            return &_ship->currentWinch;
        default:
            return nullptr;
    }
}

void UpgradeDetailWindow::SetTypeByID() {
    switch (_detail) {
        case 0:
            _detailType = ShipUpgradeType::engine;
            break;
        case 1:
            // Part 1 has one level field but two types, so _ship must be set before this runs.
            _detailType = _ship && _ship->isTurbine ? ShipUpgradeType::Turbine : ShipUpgradeType::Screws;
            break;
        case 2:
            _detailType = ShipUpgradeType::Transmission;
            break;
        case 3:
            _detailType = ShipUpgradeType::coolling;
            break;
        default:
            _detailType = ShipUpgradeType::winch;
            break;
    }
    if (!_ship || !workShopWindow) return;
    const int level = _ship->GetUpgradeLevel(_detailType);
    // The call below fills both colours, but this window uses only the icon.
    engine::Color stroke = engine::Color::white(), particle = engine::Color::white();
    UpgradeLevelDetail look;
    workShopWindow->GetUpgradeDetails().GetUpgradeData(level, _detailType, stroke, particle, look);
    // An empty icon name leaves the previous sprite in place.
    if (m_UpgradeIcon && !look.Icon.empty()) m_UpgradeIcon->set_sprite(look.Icon);
}

bool UpgradeDetailWindow::isAvaibleLevel() const {
    const int* level = LevelField();
    return level && *level < kMaxLevel;
}

int UpgradeDetailWindow::CalcCost() const {
    const int* level = LevelField();
    return PriceAt(UpgradesPrice, level ? *level : 0);
}

void UpgradeDetailWindow::Open(int detail) {
    // Without data the whole call is put off and repeated with the same part. _data is set first,
    // so the repeat does not wait again.
    if (!_data) {
        engine::Ref<UpgradeDetailWindow> self(this);
        DataManager::getInstance([self, detail](DataManager* d) {
            if (!self) return;
            self->_data = d;
            self->Open(detail);
        });
        return;
    }
    if (detail < 0 || detail > 4) {
        engine::Log::Errorf("UpgradeDetailWindow: there is no part {}; the engine is shown", detail);
        detail = 0;
    }
    _detail = detail;
    _ship = workShopWindow ? workShopWindow->SelectedShip : nullptr;
    // With no ship selected in the workshop, the data manager supplies one; if that fails too, the
    // window stays as it was.
    if (!_ship) _ship = _data->getShip(-1);
    if (!_ship) return;
    SetTypeByID();
    const bool turbine = _ship->isTurbine;
    Show(TitleEngine, detail == 0);
    Show(TitleScrwes, detail == 1 && !turbine);
    Show(TitleTurbine, detail == 1 && turbine);
    Show(TitleTransmission, detail == 2);
    Show(TitleColling, detail == 3);
    Show(TitleWinch, detail == 4);
    ShowBar(SpeedProgress, detail == 0 || detail == 1);
    ShowBar(ReliabilityProgress, detail == 1 || detail == 3);
    ShowBar(ForceProgress, detail == 0 || detail == 2 || detail == 3);
    ShowBar(StabilityProgress, detail == 0 || detail == 1 || detail == 2);
    ShowBar(WinchPowerProgress, detail == 4);
    ShowBar(WinchTimerProgress, detail == 4);

    const auto& mm = _data->shipsMinMax;
    const WorkShopWindow::ModelStats m = WorkShopWindow::StatsOf(*_ship);
    // The base figures have to be read between the two setZeroLevel calls. The switch is made on
    // the shared ship record, so a return placed between them would leave it on for other readers.
    _ship->setZeroLevel(true);
    const float s0 = _ship->getSpeed(), r0 = _ship->getReliability(), f0 = _ship->getForce(),
                t0 = _ship->getStability(), wp0 = _ship->getWinchPower(), wt0 = _ship->getWinchTimer();
    _ship->setZeroLevel(false);
    const float s1 = _ship->GetSpeedUpgradeBonus(detail), r1 = _ship->GetReliabilityUpgradeBonus(detail),
                f1 = _ship->GetForceUpgradeBonus(detail), t1 = _ship->GetStabilityUpgradeBonus(detail),
                wp1 = _ship->GetWinchPowerUpgradeBonus(), wt1 = _ship->GetWinchTimerUpgradeBonus();
    // Each bar gets two marks, the level-zero figure and the upgraded one. Hidden bars are filled
    // as well.
    const auto bar = [](const engine::Ref<ProgressBarSliders>& b, float base, float next) {
        if (b) b->setProgress(base, next);
    };
    bar(SpeedProgress, Map01(mm.shipPhysic_maxSpeed, s0 * m.maxSpeed),
        Map01(mm.shipPhysic_maxSpeed, s1 * m.maxSpeed));
    bar(ReliabilityProgress, Map01(mm.maxTemp, r0 * m.maxTemp), Map01(mm.maxTemp, r1 * m.maxTemp));
    bar(ForceProgress, Map01(mm.shipPhysic_maxForce, f0 * m.maxForce),
        Map01(mm.shipPhysic_maxForce, f1 * m.maxForce));
    // Stability divides where speed, reliability and force multiply: with maxSpeedUp 6, factors of
    // 1 and 1.5 give 6 and 4, so a higher factor means a lower figure before mapping.
    bar(StabilityProgress, Map01(mm.shipPhysic_maxSpeedUp, m.maxSpeedUp / t0),
        Map01(mm.shipPhysic_maxSpeedUp, m.maxSpeedUp / t1));
    // The winch figures are mapped as they are, with no model value applied.
    bar(WinchPowerProgress, Map01(mm.WinchPower, wp0), Map01(mm.WinchPower, wp1));
    bar(WinchTimerProgress, Map01(mm.WinchTimer, wt0), Map01(mm.WinchTimer, wt1));

    Cost = CalcCost();
    // At level 3 the button is hidden and the price reads "-", although Cost still holds the last
    // table entry.
    const bool more = isAvaibleLevel();
    if (ApplyButton) ApplyButton->gameObject()->SetActive(more);
    if (PriceText) PriceText->set_text(more ? std::to_string(Cost) : std::string("-"));
    if (LevelText) {
        const int* level = LevelField();
        LevelText->set_text(_data->getPrefix(DM_Prefix::PrefixType::lvl) + " " +
                            std::to_string(level ? *level : 0) + "/" + std::to_string(kMaxLevel));
    }
}

void UpgradeDetailWindow::Apply() {
    if (!_data || !_ship) return;
    int* level = LevelField();
    if (!level) return;
    if (*level < 0 || *level >= kMaxLevel) {
        // A saved level out of range is never sold past the top.
        if (*level < 0)
            engine::Log::Errorf("UpgradeDetailWindow: ship {} part {} has level {}", _ship->id, _detail,
                                *level);
        return;
    }
    // Worked out again from the current level, so the price charged does not depend on when the
    // window was last drawn.
    Cost = CalcCost();
    DM_player& p = _data->player;
    // Played before the balance test, so a refused purchase is heard too; the flag tells whether
    // the silver suffices.
    ButtonExtensions::PlayDefaultSound(ApplyButton.get(), p.Silver >= Cost);
    if (p.Silver < Cost) {
        // Page 3 is the shop's silver page.
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(3, false);
        return;
    }
    // A price of 0, as from an empty table, skips the payment. Otherwise the level rises only
    // after GetSilver succeeds.
    if (Cost > 0 && !p.GetSilver(Cost)) return;
    *level += 1;
    engine::Log::Infof("Ship {} part {} upgraded to level {} for {} silver", _ship->id, _detail, *level,
                       Cost);
    // Listeners run after the level has risen, so they see the new one. Open then redraws: after a
    // purchase at level 1 for 600, the window shows 2/3 and the price 1000.
    onDetailUpgrade.Invoke();
    Open(_detail);
    _data->SaveData(true);
}

REGISTER_COMPONENT(UpgradeDetailWindow) {
    t.method("Open", &UpgradeDetailWindow::Open).method("Apply", &UpgradeDetailWindow::Apply);
}

}  // namespace rivertow
