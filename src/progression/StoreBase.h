#pragma once
// StoreBase: the product service. One process-wide object, kept across scene changes, that
// holds the product catalogue and sells products. A product is a bundle of payouts (gold,
// silver, fuel, energy, experience, loot boxes and the unlocks no-ads, auto-load, free
// barges and a free ship) paid for with a rewarded video through the channel SDK driver.
//
// The catalogue is designer data (`catalogueFile`, a JSON object with a "products" list).
// A purchase's payouts are credited and saved before its completion callback runs (which
// records the purchase and saves again), so a process killed between the two never loses
// what was paid out.
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;

struct StorePayout {
    std::string subtype;  // "Gold", "Silver", "Fuel", "Box", "Enegry", "Experience", "no_ads", ...
    double quantity = 0;
    std::string data;
    void Reflect(engine::FieldVisitor& v);
};

struct StoreProduct {
    std::string id;
    std::string price;  // shown by the product form of the confirmation window
    std::vector<StorePayout> payouts;
    void Reflect(engine::FieldVisitor& v);
};

class StoreBase : public engine::Component {
  public:
    // The kept store object (ready once isInit is set), or null.
    static StoreBase* Instance() { return _instance.get(); }
    inline static bool isInit = false;

    // Settings
    std::string catalogueFile = "gamedata/store.json";
    float grantRetrySeconds = 0.5f;  // real seconds between grants waiting for the data store

    // State
    std::vector<StoreProduct> products;
    engine::Event<bool> onInit;
    engine::Ref<DataManager> _dataManager;
    std::function<void()> _callback;
    std::function<void()> _animationCallBack;

    // Runs `callback` with the store at once when it is ready, when its catalogue step ends
    // when it is not yet, and never when there is no store object.
    static void getInstance(std::function<void(StoreBase*)> callback);

    const StoreProduct* GetProduct(const std::string& product_id) const;
    // Asks the channel SDK driver for a rewarded video; its reward grants the product, then
    // runs cb. anim runs just before the payouts are credited.
    void PurchaisProduct(const std::string& product_id, std::function<void()> cb,
                         std::function<void()> _animCallBack);
    // Credits every payout and saves (retried while the data store is not known yet).
    void applyProduct(const StoreProduct& product);

    // The catalogue-ready step (from the scene's start-up list, or at the first frame).
    void MyAwake();
    // Reads a catalogue; false (with a log line) when it cannot be used at all. Entries
    // without an id or repeating one are skipped.
    static bool ReadCatalogue(const engine::Json& j, const std::string& file, std::vector<StoreProduct>& out);
    // A payout quantity as a whole number, truncated toward zero and kept within int range.
    static int Truncate(double quantity);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void onReward(const std::string& product_id);
    // The grant, then `then` (the purchase's completion) once the payouts are saved.
    void grant(const StoreProduct& product, std::function<void()> then);
    void applyPayout(DataManager& d, const StorePayout& p, const std::string& product_id);
    inline static engine::Ref<StoreBase> _instance;
    bool started_ = false;
};

}  // namespace rivertow
