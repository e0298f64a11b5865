#pragma once
// Menu: the menu's picture of the port station at its current level, following its level
// changes, and the channel store's special button.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;
struct DM_stantion;

class Menu : public engine::Component {
  public:
    int id_port = 3;
    std::vector<engine::Ref<engine::GameObject>> Port_level;  // one picture per level

    engine::Ref<DataManager> _data;
    DM_stantion* m_PortStantion = nullptr;

    // Shows the picture of that level; a level past the last picture shows none.
    void setLevel(int level);
    void Oppo();
    int ShownLevel() const { return shown_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLevelChange();
    int shown_ = -1;
};

}  // namespace rivertow
