#pragma once
// ButtonExtensions: switches an animated button between its own click sound (its purchase or
// upgrade sound) and the plain click, e.g. while the player cannot afford the price.
namespace engine {
class Button;
}

namespace rivertow {

struct ButtonExtensions {
    // When the button carries a btnTween: its sound type becomes its own one (true) or the
    // plain click (false), until the button is next enabled.
    static void PlayDefaultSound(engine::Button* _btn, bool _isDefaultType);
};

}  // namespace rivertow
