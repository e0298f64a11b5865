/*
 * Keeps a list of items and hands each one the unscaled frame time from Update. An accepted scene
 * change empties the list through OnLoadingStart, and Update does nothing while
 * Scene_manager::isLoading is set. Destroyed items are pruned before every add and every pass.
 */
#include "core/UnscaledTimeController.h"

#include <algorithm>
#include <exception>

#include "core/Scene_manager.h"

namespace rivertow {

void UnscaledTimeController::Awake() {
    if (_instance && _instance.get() != this) {
        // Marks the duplicate so that its OnEnable does not subscribe to scene changes.
        isSecondCopy_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void UnscaledTimeController::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void UnscaledTimeController::OnEnable() {
    if (!isSecondCopy_) Scene_manager::OnLoadingStart.Add(this, &UnscaledTimeController::SceneLoadStart);
}

void UnscaledTimeController::OnDisable() {
    Scene_manager::OnLoadingStart.Remove(this, &UnscaledTimeController::SceneLoadStart);
}

bool UnscaledTimeController::Contains(const IUnscaleUpdatable* item) const {
    return std::any_of(updatableItems.begin(), updatableItems.end(),
                       [item](const Item& i) { return i.item == item && i.alive(); });
}

void UnscaledTimeController::AddItem(IUnscaleUpdatable* _newItem) {
    if (!_newItem) return;
    pruneDestroyed();
    if (Contains(_newItem)) return;
    Item it;
    it.item = _newItem;
    // Engine objects bring a shared life record, which can still be read after the object is gone.
    // Other items have none and count as alive until they are removed.
    if (auto* obj = dynamic_cast<engine::Object*>(_newItem)) {
        if (obj->isDestroyed()) return;
        it.life = obj->life();
    }
    updatableItems.push_back(std::move(it));
}

void UnscaledTimeController::RemoveItem(IUnscaleUpdatable* _newItem) {
    if (Scene_manager::isLoading) return;  // the list was emptied when the change began
    std::erase_if(updatableItems, [_newItem](const Item& i) { return i.item == _newItem; });
}

void UnscaledTimeController::SceneLoadStart() {
    updatableItems.clear();
    m_IsNeedToCheckItems = true;
}

void UnscaledTimeController::pruneDestroyed() {
    std::erase_if(updatableItems, [](const Item& i) { return !i.alive(); });
}

// Destroyed items must go first, because IsActive is called on whatever remains.
void UnscaledTimeController::CheckUpdatableItems() {
    pruneDestroyed();
    std::erase_if(updatableItems, [](const Item& i) { return !i.item->IsActive(); });
}

void UnscaledTimeController::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (Scene_manager::isLoading) return;
    pruneDestroyed();
    // The flag stays set while the list is empty, so the check waits for the first tick that has
    // items.
    if (m_IsNeedToCheckItems && !updatableItems.empty()) {
        m_IsNeedToCheckItems = false;
        CheckUpdatableItems();
    }
    // The pass runs over the items listed when it began; one removed meanwhile is skipped,
    // one added meanwhile waits for the next frame.
    const std::vector<Item> pass = updatableItems;
    for (const Item& i : pass) {
        if (!i.alive() || !Contains(i.item)) continue;
        try {
            i.item->UpdateItem(dt);
        } catch (const std::exception& e) {
            engine::Log::Errorf("UnscaledTimeController: an item failed and is dropped: {}", e.what());
            std::erase_if(updatableItems, [&i](const Item& x) { return x.item == i.item; });
            // Ends this frame's pass; the items after the failed one are updated again next frame.
            break;
        }
    }
}

REGISTER_COMPONENT(UnscaledTimeController) {}

}  // namespace rivertow
