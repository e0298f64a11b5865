#pragma once
// GPGS_window: the account pane. Shows the platform game service's player name (and picture,
// once one arrives) when a player is signed in, and takes coupon codes.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace engine {
struct AudioClip;
}

namespace rivertow {

class DataManager;

class GPGS_window : public engine::Component {
  public:
    engine::Ref<engine::Text> NamePlayerGP, NamePlayerApple;
    engine::Ref<engine::InputField> InputCuponGP, InputCuponApple;
    engine::Ref<engine::Image> AvatarGP, AvatarApple;
    engine::Ref<engine::GameObject> LockPlatformGP, LockPlatformApple;
    engine::Ref<engine::Button> SaveButtonGP, SaveButtonApple;
    engine::Ref<engine::GameObject> WaitPanel;
    engine::Ref<engine::Text> ResultText;  // the answer to the last coupon (optional)
    const engine::AudioClip* SoundEffect = nullptr;

    engine::Ref<DataManager> _data;

    void GoogleCouponSend();
    void AppleCouponSend();
    // Returns whether the coupon was taken.
    bool SendCoupon(const std::string& coupon);
    void Load();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
