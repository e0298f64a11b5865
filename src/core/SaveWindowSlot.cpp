/*
 * Fills one save slot from a cloud string and passes its taps, as the slot's ID, to
 * SavesWindowManager, which reads isEmpty to choose the buttons it offers.
 */
#include "core/SaveWindowSlot.h"

#include "core/SavesWindowManager.h"
#include "core/Utils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rivertow {

void SaveWindowSlot::Reflect(engine::FieldVisitor& v) {
    v.field("SlotNames", SlotNames)
        .field("SlotTimes", SlotTimes)
        .field("EmptySlot", EmptySlot)
        .field("UsedSlot", UsedSlot)
        .field("Selected", Selected)
        .field("GenButton", GenButton)
        .field("ID", ID);
}

void SaveWindowSlot::Init(const std::string& CloudStr, int id) {
    Utils::DebugLog("iOSSave: slots.Init ID = " + std::to_string(id));
    ID = id;
    // Init runs on each opening of the window, so listening_ lets the listener in once; a second
    // one would send two Clicks per tap.
    if (engine::Button* b = GenButton.get(); b && !listening_) {
        listening_ = true;
        b->onClick.AddListener({this, &SaveWindowSlot::Click});
    }
    if (!CloudStr.empty()) {
        Utils::DebugLog("iOSSave: string splitting");
        // The name is what stands before the first '|': "Ann|12" shows "Ann". Without a '|', find
        // gives npos and the whole string is shown.
        if (engine::Text* t = SlotNames.get()) t->set_text(CloudStr.substr(0, CloudStr.find('|')));
        if (EmptySlot) EmptySlot->SetActive(false);
        if (UsedSlot) UsedSlot->SetActive(true);
        isEmpty = false;
        Utils::DebugLog("iOSSave: string splitting OK!");
    } else {
        isEmpty = true;
        if (EmptySlot) EmptySlot->SetActive(true);
        if (UsedSlot) UsedSlot->SetActive(false);
    }
    // The mark starts off; the manager's Click lights it on the chosen slot after the slots have
    // been filled.
    if (Selected) Selected->SetActive(false);
    Utils::DebugLog("iOSSave: init done!");
}

void SaveWindowSlot::Click() {
    if (SavesWindowManager* m = SavesWindowManager::Instance.get()) m->Click(ID);
}

void SaveWindow::Reflect(engine::FieldVisitor& v) {
    v.field("CloseButtons", CloseButtons)
        .field("disableForGDPR", disableForGDPR)
        .field("slots", slots)
        .field("SelectButton", SelectButton)
        .field("CreateButton", CreateButton)
        .field("RewriteButton", RewriteButton);
}

REGISTER_COMPONENT(SaveWindowSlot) {
    t.method("Click", &SaveWindowSlot::Click);
}
REGISTER_COMPONENT(SaveWindow) {}

}  // namespace rivertow
