#pragma once
// Inventory_item: one cell of a station's cargo grid. A plain cell shows a cargo's icon and
// stock with its unit word; a product cell colours the stock by availability and marks the
// product; a request cell shows "asked/held", in the not-available colour while short. A cell
// counts crafted units in one by one (a clock fill per unit, a glow and a sound), and the
// debug stock editor inside it adjusts the shown count.
#include <functional>
#include <string>

#include "core/records/DM_cargo.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;

class Inventory_item : public engine::Component {
  public:
    using Callback = std::function<void(Inventory_item*)>;

    int id = -1;
    int count = -1;
    int request = 0;
    DM_Prefix::PrefixType prefix = DM_Prefix::PrefixType::PCS;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Name;       // optional
    engine::Ref<engine::Text> CountText;  // optional
    engine::Ref<engine::GameObject> Selector;
    engine::Ref<engine::GameObject> ProductPanel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> ClockAnim;
    engine::Ref<engine::GameObject> CraftGlow;
    engine::Ref<engine::AudioSource> CraftSound;
    engine::Ref<engine::GameObject> DebugPanel;

    engine::Color Avaible{1, 1, 1, 1};
    engine::Color NonAvaible{0.9f, 0.3f, 0.3f, 1};
    engine::Color newColor{1, 1, 1, 1};
    bool isProduct = false;
    bool isDebug = false;
    float AnimRoundTime = 0.1f;
    DataManager* _data = nullptr;

    // Blank cell.
    void set();
    // Plain cell; an empty icon clears the picture.
    void set(DataManager* _d, int _id, const std::string& icon, int _count, Callback callback);
    // Product or stock cell of the crafting list.
    void set(DataManager* _d, int _id, const std::string& icon, int _count, bool _isProduct,
             engine::Color _avaible, engine::Color _nonAvaible, Callback callback);
    // Request cell: an empty name or icon keeps the one shown.
    void set(DataManager* _d, int _id, const std::string& name, const std::string& icon, int _count,
             int _request, engine::Color _avaible, engine::Color _nonAvaible, Callback callback);

    // Counts NewCount crafted units in, one per AnimRoundTime.
    void SmoothAddCount(int NewCount);
    // Shows a new stock at once (a count-in under way stops), coloured as `set` colours it.
    void ShowCount(int _count);
    void AddDebugCount(int _count);
    void SuperColorChanger(engine::Color color);
    void SuperColorChanger();
    // Replaces the tap's listeners with one that calls callback with this cell; no callback
    // keeps the listeners there are.
    void AddCallbackForButton(Callback callback);
    void EnableDebugUI();
    // Back to a fresh copy of the template: no tap listeners, no count, nothing highlighted,
    // marked or counting.
    void Reset();

    // The shown amount with the unit word of this cell's kind.
    std::string CountWithPrefix(int value) const;
    bool IsCounting() const { return counting_.IsActive(); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void setIcon(const std::string& icon);
    void setCountColor(engine::Color c);
    void stopCounting();
    engine::Tween counting_;
    int countTarget_ = 0;
};

}  // namespace rivertow
