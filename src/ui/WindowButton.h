#pragma once
// WindowButton: a button that opens or closes a window by name through its window manager.
// Bound once to its button's click (Init removes the reaction before adding it again). An
// enabled button that nobody has bound yet binds itself to the scene's general manager.
//
// Scene data: {"type": "WindowButton", "WindowName": "Settings", "buttonType": "Open"}
// ("buttonType" holds the field `type`; "type" names the component in scene data).
#include <string>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class WindowManager;

class WindowButton final : public engine::Component {
  public:
    enum class WindowTypeButton { Open = 0, close = 1 };

    std::string WindowName;
    bool isCloseAll = false;  // passed to openWindow
    WindowTypeButton type = WindowTypeButton::Open;
    bool isInit = false;
    engine::Ref<WindowManager> windowManager;
    engine::Ref<engine::Button> button;  // this object's button when empty

    // Open: openWindow(WindowName, isCloseAll). Close: close(WindowName), or closeAll(false)
    // when the name is empty.
    void click();
    void Init(WindowManager* Wm);
    // closeAll(true) on its manager.
    void CloseAll();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::WindowButton::WindowTypeButton> {
    static constexpr std::array<const char*, 2> names{"Open", "close"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::WindowButton::WindowTypeButton)
