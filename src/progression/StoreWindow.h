#pragma once
// StoreWindow: the shop, the menu window "ShopWindow": a row of pages scrolled sideways with
// one tab label per page. It opens at a requested page (GoToItem: 2 gold, 3 silver, 4 energy,
// 5 fuel), pays the currency exchanges and lays its pages out for the country: the video
// layout (the advertising facade's country test for "ru") shows video-paid gold and packs and
// hides the loot-box items; the product layout shows product bundles and the loot-box items.
#include <functional>
#include <optional>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "progression/StoreButtonGold.h"
#include "ui/IShopPages.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace rivertow {

class DataManager;
class WindowButton;

class StoreWindow : public engine::Component, public IShopPages {
  public:
    using ResourceType = StoreButtonGold::ResourceType;

    // Settings
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::ScrollRect> ScrollView;
    std::vector<engine::Ref<engine::RectTransform>> ItemRects;
    std::vector<engine::Ref<StoreButtonGold>> StoreButtons;
    std::vector<engine::Ref<engine::Button>> StoreButtonsDisableInit;
    std::vector<engine::Ref<engine::GameObject>> WindowStoreButtonsWaiterAnim;
    engine::Ref<WindowButton> CloseButton;
    std::vector<engine::Ref<engine::Text>> DirButtonTexts;
    engine::Color Normal{1, 1, 1, 1};
    engine::Color Selected{1, 0.8f, 0.2f, 1};
    float TimeAnim = 1;
    engine::Ease easyAnim = engine::Ease::OutCubic;
    std::vector<engine::Ref<engine::GameObject>> m_BoxesItems;
    // Tab highlight offsets: the first page, and a page named with "Fuel".
    float FirstPageOffset = 0.175f;
    float FuelPageOffset = -0.235f;

    // State
    engine::Ref<engine::Canvas> _Canvas;
    engine::Ref<DataManager> _data;
    engine::Ref<engine::RectTransform> thisRect;
    bool isVideoLayout = false;
    int SelectedPage = 0;

    void MyAwake();
    void Open();
    void GoToItem(int id) override;
    void GoToPos(int pos);
    // The row position that puts page `id` in view (clamped to the row), or nullopt.
    std::optional<int> TargetFor(int id) const;
    void PayFromGold(int Cost, int Reward, ResourceType type, std::function<void()> Callback,
                     engine::Transform* _btnTransform);
    void PayFromSilver(int Cost, int Reward, ResourceType type, std::function<void()> Callback);
    void SelectDirButton();
    // The position's x in the canvas' viewport, 0 at its centre, -0.5 .. 0.5 across it.
    float ConvertToViewPort(engine::Vector3 _position) const;
    // The country layout of the pages; false when a page the video layout needs is missing.
    bool ApplyCountryLayout();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    int pendingPage_ = -1;
    void setStoreReady(bool ready);
    void openFromData();
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace rivertow
