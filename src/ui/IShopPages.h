#pragma once
// What the window framework needs of the shop window: scrolling its page list to a page.
// The shop window's component (StoreWindow) implements it; the window manager finds it on the
// object of the window named "ShopWindow", and the bank panel scrolls the shop through it.
// Pages used by callers: 2 gold, 3 silver, 4 energy, 5 fuel.
namespace rivertow {

class IShopPages {
  public:
    virtual ~IShopPages() = default;
    // Centres page `id` in the shop's view; an id outside the page list does nothing.
    virtual void GoToItem(int id) = 0;
};

}  // namespace rivertow
