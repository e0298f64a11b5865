/*
 * Shows what a station gives at its current and next level and sells the step between them. Open
 * takes the station from the window, chooses port or ordinary panels, writes the prices and hands
 * the two level ids to fillFigures. Both pay buttons lead to pay, which checks, charges and then
 * calls OpenNextLevel to raise the level, redraw and save. Init and Open have to come before a
 * payment: pay returns at once while _data or _stantion is null.
 */
#include "map/InvestController.h"

#include <cmath>

#include "core/DataManager.h"
#include "map/CraftController.h"
#include "map/FuelController.h"
#include "map/GenerateFuelEnegry.h"
#include "map/IRentTerms.h"
#include "map/StantionWindow.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/ButtonExtensions.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
// Panels may be left unassigned; a null one is skipped.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}
// Returns a pointer so that a missing entry differs from an entry of 0. In a table of three,
// indexes -1 and 3 both give null.
template <class T>
const T* At(const std::vector<T>& table, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? &table[static_cast<std::size_t>(i)]
                                                                : nullptr;
}
// A missing value shows as "-", while a real zero shows as "0".
std::string Number(const int* v) {
    return v ? std::to_string(*v) : std::string("-");
}
}  // namespace

void InvestController::Reflect(engine::FieldVisitor& v) {
    v.field("CostsSilver", CostsSilver)
        .field("CostsGold", CostsGold)
        .field("FuelCostsSilver", FuelCostsSilver)
        .field("FuelCostsGold", FuelCostsGold)
        .field("CurrentLevel", CurrentLevel)
        .field("NextLevel", NextLevel)
        .field("CostCraft", CostCraft)
        .field("NextCostCraft", NextCostCraft)
        .field("TimeRent", TimeRent)
        .field("NextTimeRent", NextTimeRent)
        .field("FuelCount", FuelCount)
        .field("NextFuelCount", NextFuelCount)
        .field("EnergyCount", EnergyCount)
        .field("NextEnergyCount", NextEnergyCount)
        .field("FuelConsCount", FuelConsCount)
        .field("NextFuelConsCount", NextFuelConsCount)
        .field("CurrentResourceCount", CurrentResourceCount)
        .field("NextResourceCount", NextResourceCount)
        .field("CostGold", CostGold)
        .field("CostSilver", CostSilver)
        .field("PayGoldButton", PayGoldButton)
        .field("PaySilverButton", PaySilverButton)
        .field("CostCraftPanel", CostCraftPanel)
        .field("SpeedCraftPanel", SpeedCraftPanel)
        .field("FuelConsPanel", FuelConsPanel)
        .field("FuelCountPanel", FuelCountPanel)
        .field("RewardResourcePanel", RewardResourcePanel)
        .field("EnergyCountPanel", EnergyCountPanel)
        .field("PortUpgradeNotice", PortUpgradeNotice)
        .field("StantionUpgradeNotice", StantionUpgradeNotice)
        .field("stantionWindow", stantionWindow)
        .field("craftController", craftController)
        .field("rentController", rentController)
        .field("fuelController", fuelController);
}

bool InvestController::isPort() const {
    // With no station or no data the answer is false, so getCost then reads the ordinary tables.
    return _stantion && _data && _stantion->id == _data->id_stantion_port;
}

int InvestController::getCost(int Level, BankType type) const {
    const bool port = isPort();
    const std::vector<int>& table =
        type == BankType::Gold ? (port ? FuelCostsGold : CostsGold) : (port ? FuelCostsSilver : CostsSilver);
    // The level is the zero-based index: Level 2 reads the third entry, the price of going from 2
    // to 3. If the table has only two entries, the result is kNotForSale.
    const int* price = At(table, Level);
    return price ? *price : kNotForSale;
}

// With four levels the indexes run from 0 to 3, so a station at 2 can still be raised and one at 3
// cannot.
bool InvestController::CanLevelUp() const {
    return _stantion && !_stantion->levels.empty() &&
           _stantion->GetConvertedCurLevel() < static_cast<int>(_stantion->levels.size()) - 1;
}

const IRentTerms* InvestController::rentTerms() const {
    // The pane is held as a plain component, so its terms are looked up at run time. The result is
    // null when no pane is assigned or it does not implement IRentTerms.
    return dynamic_cast<const IRentTerms*>(rentController.get());
}

// Redraws the whole pane from the station's present state. Each early return leaves the later
// parts as they were, so a station without levels still gets its panels switched but no new prices
// or figures.
void InvestController::Open() {
    // 1.
    if (StantionWindow* w = stantionWindow.get()) _stantion = w->stantion;
    if (!_stantion) {
        engine::Log::Error("StantionWindow: Invest: no station is shown");
        return;
    }
    // 2.
    const bool port = isPort();
    // Craft and fuel use panels belong to ordinary stations, fuel count and resource reward to the
    // port. The energy panel stays hidden for both.
    Show(CostCraftPanel.get(), !port);
    Show(SpeedCraftPanel.get(), !port);
    Show(FuelConsPanel.get(), !port);
    Show(FuelCountPanel.get(), port);
    Show(RewardResourcePanel.get(), port);
    Show(EnergyCountPanel.get(), false);
    Show(PortUpgradeNotice.get(), port);
    Show(StantionUpgradeNotice.get(), !port);
    // 3.
    if (_stantion->levels.empty()) {
        engine::Log::Error("StantionWindow: Invest: у Станции 0 уровней");
        return;
    }
    // 4. At the top there is nothing to buy, in either currency.
    DM_stantion::Level* level = _stantion->getLevel();
    DM_stantion::Level* Nlevel = _stantion->getNextLevel();
    // Getting the same level back as the next one is taken to mean that the station is at its top.
    const bool top = level == Nlevel;
    if (PaySilverButton) PaySilverButton->gameObject()->SetActive(!top);
    if (PayGoldButton) PayGoldButton->gameObject()->SetActive(!top);
    // 5.
    const int converted = _stantion->GetConvertedCurLevel();
    auto price = [&](BankType t) {
        const int cost = getCost(converted, t);
        // The top test comes first, so a price table with an entry for the top level still shows
        // "-".
        return top || cost == kNotForSale ? std::string("-") : std::to_string(cost);
    };
    SetText(CostGold.get(), price(BankType::Gold));
    SetText(CostSilver.get(), price(BankType::Silver));
    // 6.
    if (level->price.empty() || Nlevel->price.empty()) {
        // The levels' own price lists are only tested for being filled; the amounts shown and
        // charged come from getCost's tables.
        engine::Log::Error("StantionWindow: Invest: у Станции не настроена цена на уровне " +
                           std::to_string(level->id));
        return;
    }
    fillFigures(level->id, Nlevel->id);
}

// Fills the current and next columns with the same code. Both arguments are level ids used as
// zero-based table indexes. When the generator, craft pane or rent terms are absent, their labels
// keep the text they had.
void InvestController::fillFigures(int current, int next) {
    const std::string unit = _data ? _data->getPrefix(DM_Prefix::PrefixType::lvl) : std::string();
    GenerateFuelEnegry* gen = GenerateFuelEnegry::instance();
    const IRentTerms* rent = rentTerms();
    const CraftController* craft = craftController.get();
    struct Row {
        engine::Text *level, *fuel, *energy, *craft, *rentFuel, *rentTime, *video;
    };
    // The initializers follow the field order of Row. All the fields have the same type, so a
    // changed order would still build and put figures under the wrong labels.
    const Row rows[] = {
        {CurrentLevel.get(), FuelCount.get(), EnergyCount.get(), CostCraft.get(), FuelConsCount.get(),
         TimeRent.get(), CurrentResourceCount.get()},
        {NextLevel.get(), NextFuelCount.get(), NextEnergyCount.get(), NextCostCraft.get(),
         NextFuelConsCount.get(), NextTimeRent.get(), NextResourceCount.get()},
    };
    for (int r = 0; r < 2; ++r) {
        const int i = r == 0 ? current : next;
        const Row& row = rows[r];
        // Levels count from zero inside and from one on screen: id 0 is shown as 1.
        SetText(row.level, std::to_string(i + 1) + " " + unit);
        if (gen) {
            SetText(row.fuel, std::to_string(gen->getRewardFuel(i)));
            SetText(row.energy, std::to_string(gen->getRewardEnergy(i)));
        }
        if (craft) SetText(row.craft, Number(At(craft->Energy, i)));
        if (rent) {
            SetText(row.rentFuel, Number(At(rent->RentFuelCosts(), i)));
            const float* minutes = At(rent->RentTimes(), i);
            // Fractions of a minute are cut off, not rounded: 90.7 is shown as 90 minutes.
            SetText(row.rentTime,
                    minutes ? TimeSpan::FromMinutes(std::trunc(*minutes)).ToString() : std::string("-"));
        }
        // VideoReward is called on the class, so this row is filled even when fuelController is
        // not assigned.
        SetText(row.video, std::to_string(FuelController::VideoReward(i)));
    }
}

void InvestController::PaySilver() {
    pay(BankType::Silver);
}

void InvestController::PayGold() {
    pay(BankType::Gold);
}

void InvestController::pay(BankType type) {
    const bool gold = type == BankType::Gold;
    engine::Button* button = gold ? PayGoldButton.get() : PaySilverButton.get();
    if (!_data || !_stantion) return;
    const int price = getCost(_stantion->GetConvertedCurLevel(), type);
    // Tested before any money is touched, so the -1 of kNotForSale never reaches the player's
    // balance as a price.
    if (!CanLevelUp() || price == kNotForSale) {
        engine::Log::Warningf("StantionWindow: Invest: station {} level {} is not for sale", _stantion->id,
                              _stantion->GetConvertedCurLevel() + 1);
        ButtonExtensions::PlayDefaultSound(button, false);
        return;
    }
    // The charge is made here, and its result alone decides between raising the level and offering
    // the shop.
    const bool paid = gold ? _data->player.GetGold(price) : _data->player.GetSilver(price);
    ButtonExtensions::PlayDefaultSound(button, paid);
    if (paid) {
        OpenNextLevel();
        return;
    }
    // A refused payment opens the shop at the page of the currency that was asked for.
    if (WindowManager* wm = WindowManager::instance.get())
        wm->TryOpenShop(gold ? kGoldShopPage : kSilverShopPage, false);
}

// Takes no payment and does not test for the top level; pay does both before calling it.
void InvestController::OpenNextLevel() {
    if (!_stantion) return;
    // The level is raised first because the window and this pane both read it again when they are
    // reopened below.
    _stantion->SetLevel(_stantion->GetConvertedCurLevel() + 1);
    if (StantionWindow* w = stantionWindow.get()) w->Open(false);
    Open();
    if (FuelController* f = fuelController.get()) f->setSliderText();
    // Saving comes after the charge in pay and after the new level, so one save holds both.
    if (_data) _data->SaveData();
}

REGISTER_COMPONENT(InvestController) {
    t.method("Open", &InvestController::Open)
        .method("PaySilver", &InvestController::PaySilver)
        .method("PayGold", &InvestController::PayGold);
}

}  // namespace rivertow
