#pragma once
// UnscaledTimeController: passes real frame time to the interface animations, so they keep
// moving while game time is stopped by a window or a tutorial slide. It pauses while a scene
// loads; the list is emptied at every accepted scene change and items that went inactive are
// pruned at the first tick after loading.
//
// Items are held weakly: an item that is an engine object and has been destroyed is skipped
// and dropped, never called, even when it was destroyed while a scene loaded (when removals
// are ignored).
#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class IUnscaleUpdatable {
  public:
    virtual ~IUnscaleUpdatable() = default;
    virtual void UpdateItem(float _time) = 0;
    virtual bool IsActive() = 0;
};

class UnscaledTimeController : public engine::Component {
  public:
    static UnscaledTimeController* Instance() { return _instance.get(); }

    void AddItem(IUnscaleUpdatable* _newItem);
    void RemoveItem(IUnscaleUpdatable* _newItem);
    void SceneLoadStart();
    void CheckUpdatableItems();
    bool m_IsNeedToCheckItems = false;

    std::size_t itemCount() const { return updatableItems.size(); }
    bool Contains(const IUnscaleUpdatable* item) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Item {
        IUnscaleUpdatable* item = nullptr;
        std::shared_ptr<engine::ObjectLife> life;  // null for items that are not engine objects
        bool alive() const { return item && (!life || !life->destroyed); }
    };
    void pruneDestroyed();
    std::vector<Item> updatableItems;
    inline static engine::Ref<UnscaledTimeController> _instance;
    bool isSecondCopy_ = false;
};

}  // namespace rivertow
