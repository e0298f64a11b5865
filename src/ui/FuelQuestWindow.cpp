/*
 * Init stores the data store in m_Data, and CheckFuel returns false until that has happened.
 */
#include "ui/FuelQuestWindow.h"

#include "core/DataManager.h"
#include "ui/WindowButton.h"

namespace rivertow {

void FuelQuestWindow::Reflect(engine::FieldVisitor& v) {
    v.field("ContinueButton", ContinueButton)
        .field("LockFuelCount", LockFuelCount)
        .field("MinFuelCount", MinFuelCount)
        .field("OpenWindowButton", OpenWindowButton)
        .field("CloseWindowButton", CloseWindowButton);
}

void FuelQuestWindow::Init() {
    engine::Ref<FuelQuestWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->m_Data = d;
    });
}

bool FuelQuestWindow::CheckFuel() {
    DataManager* d = m_Data.get();
    if (!d || !m_IsCheckFuel) return false;
    const float fuel = d->player.Fuel;
    if (fuel > static_cast<float>(MinFuelCount)) return false;
    // With the defaults 0 and 50, fuel 0 opens the prompt with continue locked, 30 opens it with
    // continue usable, and 51 opens nothing.
    if (engine::Button* b = ContinueButton.get())
        b->set_interactable(fuel > static_cast<float>(LockFuelCount));
    if (WindowButton* b = OpenWindowButton.get()) b->click();
    // Cleared only once the prompt was due, so earlier checks with enough fuel do not use it up.
    m_IsCheckFuel = false;
    return true;
}

REGISTER_COMPONENT(FuelQuestWindow) {
    t.method("Init", &FuelQuestWindow::Init);
}

}  // namespace rivertow
