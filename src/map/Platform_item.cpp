/*
 * Shows one barge for a given cargo and handles the ways of taking it: free, silver, gold or a
 * rewarded video. Init works out whether the barge can carry the cargo and whether it is free, and
 * the press handlers rely on those two results. Each press first passes mayTake, then pays if
 * needed, and ends in the callback given to Init. A static flag of the selector is shared by all
 * rows and blocks further presses once it is set.
 */
#include "map/Platform_item.h"

#include <cmath>

#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "map/Platform_selector.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {

// These helpers skip references that are not set, so a row layout may leave out parts without
// every caller testing for them.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->set_text(s);
}

}  // namespace

// Called only after the gold has really been taken, so a refused payment is not reported as
// spending.
void Platform_item::ReportGoldSpent(const DM_platform& p) {
    if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("buy_platform", p.Price);
    engine::Log::Infof("Gold spent: buy_platform {} for barge {}", p.Price, p.id);
}

void Platform_item::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name)
        .field("SilverCost", SilverCost)
        .field("GoldCost", GoldCost)
        .field("level", level)
        .field("m_CargoCount", m_CargoCount)
        .field("rentTitle", rentTitle)
        .field("rentFreeTitle", rentFreeTitle)
        .field("Icon", Icon)
        .field("IconType", IconType)
        .field("weightIcon", weightIcon)
        .field("m_CargoIcon", m_CargoIcon)
        .field("lowComp", lowComp)
        .field("middleComp", middleComp)
        .field("HighComp", HighComp)
        .field("AdsButton", AdsButton)
        .field("SilverButton", SilverButton)
        .field("FreeButton", FreeButton)
        .field("GoldButton", GoldButton)
        .field("OpenPanel", OpenPanel)
        .field("ClosePanel", ClosePanel)
        .field("NoFreeContainer", NoFreeContainer)
        .field("AttentionMessage", AttentionMessage)
        .field("Glow", Glow)
        .field("Stability", Stability)
        .field("WeightLoad", WeightLoad);
}

void Platform_item::Init(DM_cargo* Cargo, DM_stantion* /*Stantion*/, DM_platform* platform,
                         DataManager* _data, std::function<void()> _callback, int platformIndex) {
    // Stored before the check below, so that a row filled without a barge or data refuses its
    // presses in mayTake instead of acting on the previous barge.
    dm_platform = platform;
    data = _data;
    callback = std::move(_callback);
    if (!platform || !data) return;

    // 1. Name, pictures and level.
    SetText(Name, platform->getName());
    if (Cargo && Icon) {
        // The index is tested for being negative before it is cast, as a cast of -1 would give a
        // huge number. If there is no entry, the picture stays as it was.
        if (platformIndex >= 0 && static_cast<size_t>(platformIndex) < Cargo->PlatformIcons.size())
            Icon->set_sprite(Cargo->PlatformIcons[static_cast<size_t>(platformIndex)]);
        else
            engine::Log::Infof("Platform icon error: cargo {} has no barge icon at {}", Cargo->id,
                               platformIndex);
    }
    if (IconType) IconType->set_sprite(platform->iconType);
    // The level's unit comes from the locale tables, as the garage's and workshop's do.
    SetText(level, std::to_string(platform->Level) + " " + data->getPrefix(DM_Prefix::PrefixType::lvl));

    // 2. Price and ownership.
    SetText(GoldCost, std::to_string(platform->Price));
    SetText(SilverCost, std::to_string(platform->Price));
    // The price text goes into both labels, and the price type decides which of the two buttons is
    // visible.
    const bool silverPrice = platform->PriceType == BankType::Silver;
    ShowButton(GoldButton, !silverPrice);
    ShowButton(SilverButton, silverPrice);
    Show(OpenPanel, platform->isOpen);

    // 3. Bars.
    const engine::Vector2 st = data->shipsMinMax.Stability;
    StabilityValue =
        Utils::remap(st.x * 1.3f, st.y, 0.1f, 1.1f, PlatformController::ModelMaxSpeedUp(platform->prefab));
    WeightLoadValue = Utils::remap(1, 0, 0.9f, 0.1f, 1 - platform->CargoMassK);
    if (Stability) Stability->setProgress(StabilityValue, StabilityValue);
    if (WeightLoad) WeightLoad->setProgress(WeightLoadValue, WeightLoadValue);

    // 4. Pieces of the cargo. The table is indexed by the barge's place in the list of its
    // type; a missing entry counts as no piece at all.
    CanCarry = true;
    CargoCount = 0;
    if (Cargo) {
        if (m_CargoIcon) m_CargoIcon->set_sprite(Cargo->iconMini);
        const bool inRange =
            platformIndex >= 0 && static_cast<size_t>(platformIndex) < Cargo->CountInPlatform.size();
        if (!inRange)
            engine::Log::Warningf("Platform_item: cargo {} has no piece count for barge place {}", Cargo->id,
                                  platformIndex);
        // A count of 0, whether from the table or from a missing entry, makes CanCarry false,
        // shows the warning and later keeps all pay buttons disabled. A count of 1 is enough to
        // allow the barge.
        CargoCount = inRange ? Cargo->CountInPlatform[static_cast<size_t>(platformIndex)] : 0;
        SetText(m_CargoCount, std::to_string(CargoCount) + data->getPrefix(DM_Prefix::PrefixType::PCS));
        CanCarry = CargoCount >= 1;
        Show(AttentionMessage, !CanCarry);
    }

    // 5. Suitability.
    if (DM_ship* ship = data->getShip(-1))
        per = std::fabs(static_cast<float>(ship->PlatformLevelCompability - platform->ShipLevelCompability));
    // Uses the level gap just stored in per: a ship at 3 and a barge at 1 give 2, and so does the
    // reverse, because the sign is dropped.
    CompSwitch();

    // 6. Free or priced.
    const bool freeBarges = data->player.FreeBarges;
    // Any one of three things makes the barge free: the player's free-barge flag, a price of 0, or
    // a barge already open. A closed barge priced 200 without the flag shows the rent title and
    // the priced buttons' container, and hides the free button.
    isFree = freeBarges || platform->Price == 0 || platform->isOpen;
    if (freeBarges) {
        Show(rentTitle, false);
        Show(rentFreeTitle, false);
    } else {
        Show(rentTitle, !isFree);
        Show(rentFreeTitle, isFree);
    }
    ShowButton(FreeButton, isFree);
    Show(NoFreeContainer, !isFree);

    // 7. Presses (bound once, however often the row is filled).
    if (!listenersAdded_) {
        // The listeners are bound to this row and read its fields when pressed, so filling the row
        // again needs no new binding. A second binding would handle one press twice.
        listenersAdded_ = true;
        if (AdsButton) AdsButton->onClick.AddListener(engine::Delegate<>(this, &Platform_item::SelectAds));
        if (SilverButton)
            SilverButton->onClick.AddListener(engine::Delegate<>(this, &Platform_item::SelectSilver));
        if (FreeButton) FreeButton->onClick.AddListener(engine::Delegate<>(this, &Platform_item::SelectFree));
        if (GoldButton) GoldButton->onClick.AddListener(engine::Delegate<>(this, &Platform_item::SelectGold));
    }
    // Comes last because it needs the CanCarry worked out above, and it keeps a row filled during
    // a lock disabled.
    SetPayButtonsInteractable(!(selector && selector->IsLocked()));
}

void Platform_item::SetPayButtonsInteractable(bool on) {
    // Lifting the selector's lock must not enable a barge that takes no piece of the cargo, so
    // both conditions are required.
    const bool usable = on && CanCarry;
    for (auto* b : {AdsButton.get(), SilverButton.get(), FreeButton.get(), GoldButton.get()})
        if (b) b->set_interactable(usable);
}

void Platform_item::CompSwitch() {
    if (!weightIcon) return;
    // A gap of 0 is the best match and shows HighComp, 1 shows middleComp and 2 shows lowComp.
    const int d = static_cast<int>(per);
    if (d == 0)
        weightIcon->set_sprite(HighComp);
    else if (d == 1)
        weightIcon->set_sprite(middleComp);
    else if (d == 2)
        weightIcon->set_sprite(lowComp);
}

bool Platform_item::mayTake(const char* how) const {
    // The order matters: the damage check stands last because it can open the repair window, which
    // should happen only for a press that nothing else refuses. After a true result the callers
    // may use dm_platform and data without testing them.
    if (Platform_selector::isSelected || !dm_platform || !data) return false;
    if (selector && selector->IsLocked()) return false;
    if (!CanCarry) {
        engine::Log::Infof("Platform_item: barge {} takes no piece of the cargo; {} refused", dm_platform->id,
                           how);
        return false;
    }
    // The repair window opens instead when the ship is too damaged to sail.
    if (selector && selector->ShipHPLost(selector->OpenLessPercentPermoment)) return false;
    return true;
}

void Platform_item::select() {
    if (callback) callback();
}

void Platform_item::payAndSelect() {
    // Relies on mayTake having passed, since neither pointer is tested here. The barge's price
    // type picks the currency, not the button pressed, so the silver and gold presses share this
    // path.
    DM_platform& p = *dm_platform;
    DM_player& pl = data->player;
    if (isFree) {
        select();
        return;
    }
    WindowManager* wm = WindowManager::instance.get();
    if (p.PriceType == BankType::Silver) {
        // Too little silver opens the shop and ends the press without a selection: 300 against a
        // price of 500 takes nothing. A balance equal to the price is enough.
        if (pl.Silver < p.Price) {
            if (wm) wm->TryOpenShop(3, false);
            return;
        }
        // The barge is selected only if the payment itself succeeds.
        if (pl.GetSilver(p.Price)) select();
        return;
    }
    if (pl.Gold < p.Price) {
        if (wm) wm->TryOpenShop(2, false);
        return;
    }
    // The gold is taken before the report, the flag and the selection, so a failed payment leaves
    // all three undone.
    if (!pl.GetGold(p.Price)) return;
    ReportGoldSpent(p);
    pl.IsGoldBargePicked = true;
    select();
}

void Platform_item::SelectSilver() {
    if (mayTake("silver press")) payAndSelect();
}

void Platform_item::SelectGold() {
    if (mayTake("gold press")) payAndSelect();
}

void Platform_item::SelectFree() {
    if (!mayTake("free press")) return;
    // The button is normally hidden for priced barges, but SelectFree is also registered by name,
    // so the condition is tested again here.
    if (!isFree) {
        engine::Log::Infof("Platform_item: barge {} is not free", dm_platform->id);
        return;
    }
    select();
}

void Platform_item::SelectAds() {
    if (!mayTake("video press")) return;
    if (isFree) {  // nothing to pay for: no video
        select();
        return;
    }
    AppLovinBase* ads = AppLovinBase::Instance();
    // Returns before the shared flag is set, so the other buttons keep working when there is no
    // video to show.
    if (!ads) {
        engine::Log::Info("Platform_item: no advertising facade; video press ignored");
        return;
    }
    // Set before the video is requested, so that a press on this or another row meanwhile is
    // refused by mayTake. The second function passed below clears it again.
    Platform_selector::isSelected = true;
    // The row may be destroyed while the video runs, so the reward function checks this reference
    // before touching the player record. It sets the same picked flag as a gold payment, but takes
    // no gold.
    engine::Ref<Platform_item> self(this);
    ads->ShowRewardAdWaiting(
        [self] {
            if (!self || !self->data) return;
            self->data->player.IsGoldBargePicked = true;
            self->select();
        },
        [] { Platform_selector::isSelected = false; }, "select_platform");
}

REGISTER_COMPONENT(Platform_item) {
    t.method("SelectAds", &Platform_item::SelectAds)
        .method("SelectSilver", &Platform_item::SelectSilver)
        .method("SelectGold", &Platform_item::SelectGold)
        .method("SelectFree", &Platform_item::SelectFree);
}

}  // namespace rivertow
