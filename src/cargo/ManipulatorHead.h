#pragma once
// What every crane head does the same way: hang from the crane's cart on its vertical slide,
// report where it is, and go back to where it started.
#include "cargo/Manipulator.h"
#include "cargo/ManipulatorCart.h"
#include "platform/Platform.h"

namespace rivertow {

// The body the head hangs from: the one the cart's rail joint moves, else the cart's own body.
inline engine::Rigidbody2D* CartBodyOf(const Manipulator* crane) {
    if (!crane || !crane->Cart) return nullptr;
    const ManipulatorCart* cart = crane->Cart.get();
    engine::Rigidbody2D* body = cart->Railsjoint ? cart->Railsjoint->attachedRigidbody() : nullptr;
    return body ? body : cart->Body.get();
}

// Hangs the head's vertical slide from the crane's cart (a head made from its own prefab cannot
// link the cart in its data).
inline void HangFromCart(engine::SliderJoint2D* slide, const Manipulator* crane) {
    if (!slide) return;
    if (engine::Rigidbody2D* body = CartBodyOf(crane)) slide->set_connectedBody(body);
}

inline engine::Vector2 HeadPosition(const engine::Component& head) {
    const engine::Vector3 p = head.transform()->position();
    return {p.x, p.y};
}

// Back to the start position, upright.
inline void ResetHeadTransform(engine::Component& head, const engine::Vector3& start) {
    head.transform()->set_localPosition(start);
    head.transform()->set_angle(0);
}

}  // namespace rivertow
