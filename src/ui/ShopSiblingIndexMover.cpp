/*
 * Notes the object's sibling index once, moves the object last on request and later restores the
 * noted index.
 */
#include "ui/ShopSiblingIndexMover.h"

namespace rivertow {

void ShopSiblingIndexMover::Awake() {
    // Move may have run Awake already; noting the index again would then store the raised position
    // as the default.
    if (!placeNoted_) m_DefaultIndex = transform()->GetSiblingIndex();
    placeNoted_ = true;
    _instance = this;
}

void ShopSiblingIndexMover::Move() {
    if (!placeNoted_) Awake();
    transform()->SetAsLastSibling();
}

void ShopSiblingIndexMover::Return() {
    transform()->SetSiblingIndex(m_DefaultIndex);
}

REGISTER_COMPONENT(ShopSiblingIndexMover) {
    t.method("Move", &ShopSiblingIndexMover::Move).method("Return", &ShopSiblingIndexMover::Return);
}

}  // namespace rivertow
