#pragma once
// SaveWindow and SaveWindowSlot: the save-slot window's template and its slots. A slot shows
// the name of its cloud save, or its empty look.
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace rivertow {

class SaveWindowSlot : public engine::Component {
  public:
    engine::Ref<engine::Text> SlotNames, SlotTimes;
    bool isEmpty = true;
    engine::Ref<engine::GameObject> EmptySlot, UsedSlot, Selected;
    engine::Ref<engine::Button> GenButton;
    int ID = 0;

    void Init(const std::string& CloudStr, int id);
    void Click();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    bool listening_ = false;
};

class SaveWindow : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Button>> CloseButtons;
    std::vector<engine::Ref<engine::Button>> disableForGDPR;
    std::vector<engine::Ref<SaveWindowSlot>> slots;
    engine::Ref<engine::Button> SelectButton, CreateButton, RewriteButton;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
