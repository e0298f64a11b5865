#pragma once
// ShopSiblingIndexMover: lifts the shop's object above its siblings while the shop is opened
// over other windows, and puts it back at the place it had at creation.
#include "platform/Platform.h"

namespace rivertow {

class ShopSiblingIndexMover : public engine::Component {
  public:
    static ShopSiblingIndexMover* Instance() { return _instance.get(); }
    int m_DefaultIndex = 0;

    // Makes the object the last of its siblings (drawn above them). A shop that has never been
    // shown (created hidden) notes its place here first.
    void Move();
    // Back to m_DefaultIndex.
    void Return();

    void Awake() override;

  private:
    inline static engine::Ref<ShopSiblingIndexMover> _instance;
    bool placeNoted_ = false;
};

}  // namespace rivertow
