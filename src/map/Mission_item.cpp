/*
 * Fills one mission row from the data records and routes its button presses. Init writes the texts
 * and icons, then uses the start station's stock to decide whether the row offers the start button
 * or the large station button. The button listeners are added once and look up the stored
 * functions at press time, so a row can be filled again for another mission.
 */
#include "map/Mission_item.h"

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/ui/NumberFormat.h"
#include "ui/WindowButton.h"

namespace rivertow {

void Mission_item::Reflect(engine::FieldVisitor& v) {
    v.field("CargoName", CargoName)
        .field("CargoCount", CargoCount)
        .field("Distance", Distance)
        .field("Cost", Cost)
        .field("ProgressCounter", ProgressCounter)
        .field("IconSt1", IconSt1)
        .field("IconSt2", IconSt2)
        .field("IconCargo", IconCargo)
        .field("StartButton", StartButton)
        .field("StantionButton", StantionButton)
        .field("StantionBigButton", StantionBigButton)
        .field("StartMissionPanel", StartMissionPanel)
        .field("CounterPanel", CounterPanel)
        .field("Glow", Glow)
        .field("StantionWButton", StantionWButton);
}

void Mission_item::Init(DM_cargo* Cargo, DM_stantion* startST, DM_stantion* endSt, DataManager* _data,
                        std::shared_ptr<DM_mission> _mission, std::function<void()> _callback) {
    mission = std::move(_mission);
    callback_ = std::move(_callback);
    // Both values are already stored here, so a row without data keeps its old texts but holds the
    // new mission and callback.
    if (!mission || !_data) return;
    if (Cargo) {
        if (CargoName) CargoName->set_text(Cargo->getName());
        if (IconCargo) IconCargo->set_sprite(Cargo->icon);
        if (Cost) Cost->set_text(std::to_string(static_cast<int>(Cargo->SilverOnKM)));
    }
    if (IconSt1 && startST) IconSt1->set_sprite(startST->IconMini);
    if (IconSt2 && endSt) IconSt2->set_sprite(endSt->IconMini);

    // Kilometres, as the price per kilometre beside it: the number is never converted to miles.
    if (Distance)
        Distance->set_text(engine::FormatNumber(mission->Distance, "N1") +
                           _data->getPrefix(DM_Prefix::PrefixType::km));

    // A missing start station counts as zero stock. With 5 pieces the start button and its panel
    // show and the large station button hides; with 0 it is the other way round.
    const int stock = startST ? static_cast<int>(startST->getInventoryCount(mission->idCargo, false)) : 0;
    if (CargoCount) CargoCount->set_text(std::to_string(stock));
    if (StartButton) StartButton->set_interactable(stock > 0);
    if (StartMissionPanel) StartMissionPanel->SetActive(stock > 0);
    if (StantionBigButton) StantionBigButton->gameObject()->SetActive(stock <= 0);

    if (CounterPanel) CounterPanel->SetActive(mission->ProgressRequest > 0);
    if (ProgressCounter)
        ProgressCounter->set_text(engine::FormatNumber(mission->ProgressRequest, "N0") + " " +
                                  _data->getPrefix(DM_Prefix::PrefixType::PCS));

    // A second Init must not add the listeners again, or one press would run the callback twice.
    // Each listener holds a checked reference to the row, so a press after the row is gone does
    // nothing.
    if (!bound_) {
        bound_ = true;
        engine::Ref<Mission_item> self(this);
        if (StartButton)
            StartButton->onClick.AddListener([self] {
                if (self && self->callback_) self->callback_();
            });
        auto station = [self] {
            if (self && self->stantionClick_) self->stantionClick_();
        };
        if (StantionButton) StantionButton->onClick.AddListener(station);
        if (StantionBigButton) StantionBigButton->onClick.AddListener(station);
    }
}

// May be called before or after Init, since the listeners read this function only when pressed.
void Mission_item::SetStantionClick(std::function<void()> click) {
    stantionClick_ = std::move(click);
}

REGISTER_COMPONENT(Mission_item) {}

}  // namespace rivertow
