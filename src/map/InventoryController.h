#pragma once
// InventoryController: a grid of cargo cells, three to a row, made from a cell template inside
// a list rectangle (optionally inside a scroll view). It keeps its cells in the order they
// were added (index = place in the grid) and the highlighted one; a tapped cell becomes the
// highlighted one. The station window and its crafting pane draw their cargo lists with it.
#include <string>
#include <vector>

#include "map/Inventory_item.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace rivertow {

class DataManager;
class WindowButton;

class InventoryController : public engine::Component {
  public:
    static constexpr int kColumns = 3;
    static constexpr int kMinCells = 6;
    static constexpr float kRowSpacing = 20;
    static constexpr float kScrollTime = 0.1f;

    engine::Ref<engine::RectTransform> InventoryList;
    engine::Ref<Inventory_item> Prefab;  // the cell template (kept inactive, outside the list)
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Color NormalColor{0.114f, 0.208f, 0.341f, 1};
    engine::Color ANormalColor{0.902f, 0.224f, 0.275f, 1};
    engine::Ref<WindowButton> WButton;
    bool isDebug = false;
    // Cells in grid order; a grid whose cells are laid out in scene data lists them here.
    std::vector<engine::Ref<Inventory_item>> items;
    engine::Ref<Inventory_item> CurrentItem;
    engine::Ref<engine::RectTransform> thisRect;
    DataManager* _data = nullptr;

    void Init(DataManager* _d);

    Inventory_item* addItem(int id, const std::string& icon, int count);
    Inventory_item* addItem(int id, const std::string& icon, int count, Inventory_item::Callback callback);
    Inventory_item* addItem(int id, const std::string& icon, int count, bool isProduct,
                            Inventory_item::Callback callback);
    Inventory_item* addItem(int id, const std::string& name, const std::string& icon, int count, int request,
                            Inventory_item::Callback callback);

    void Clear();
    void FillNullButtons();
    void SelectAndScroolToItem(int index);
    void RefrashCurrentItem(int id, int count);
    void setItem(int id, int count, int request);
    void removeItem(int id);
    // Highlights a cell (hides the old highlight).
    void Select(Inventory_item* item);
    int Count() const { return static_cast<int>(items.size()); }
    Inventory_item* At(int index) const;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;

  private:
    Inventory_item* make(const std::string& name);
    // A tap that highlights the cell, then calls `then` when given.
    Inventory_item::Callback selecting(Inventory_item::Callback then);
    engine::Tween scroll_;
    std::vector<engine::Ref<Inventory_item>> made_;  // cells this grid copied from its template
    std::vector<engine::Ref<Inventory_item>> pool_;  // of those, the cleared ones
};

}  // namespace rivertow
