#include "ui/ShopSiblingIndexMover.h"

namespace rivertow {

void ShopSiblingIndexMover::Awake() {
    m_DefaultIndex = transform()->GetSiblingIndex();
    _instance = this;
}

void ShopSiblingIndexMover::Move() {
    transform()->SetAsLastSibling();
}

void ShopSiblingIndexMover::Return() {
    transform()->SetSiblingIndex(m_DefaultIndex);
}

REGISTER_COMPONENT(ShopSiblingIndexMover) {
    t.method("Move", &ShopSiblingIndexMover::Move).method("Return", &ShopSiblingIndexMover::Return);
}

}  // namespace rivertow
