/*
 * Switches the panel and the time scale together; closing sets the scale to 1, whatever it was
 * before.
 */
#include "services/AgePanel.h"

namespace rivertow {

void AgePanel::ShowPanel() {
    if (Panel) Panel->SetActive(true);
    engine::Time::set_timeScale(0);
}

void AgePanel::closePanel() {
    if (Panel) Panel->SetActive(false);
    engine::Time::set_timeScale(1);
}

REGISTER_COMPONENT(AgePanel) {
    t.method("ShowPanel", &AgePanel::ShowPanel).method("closePanel", &AgePanel::closePanel);
}

}  // namespace rivertow
