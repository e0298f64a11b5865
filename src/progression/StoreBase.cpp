/*
 * Loads the product catalogue, keeps one store alive across scenes, and turns a product's payouts
 * into currency, boxes and unlocks. Awake picks the single instance, Start loads the catalogue and
 * waits for the player data, and onInit tells waiting callers the outcome. A purchase goes from
 * PurchaisProduct through the SDK driver to onReward, then grant, then applyPayout for each
 * payout. The static _instance and isInit are shared by these steps, so the code that clears them
 * first checks that it owns them.
 */
#include "progression/StoreBase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "core/DataManager.h"
#include "platform/SceneLoader.h"
#include "services/RondelSDKManager.h"

namespace rivertow {

void StorePayout::Reflect(engine::FieldVisitor& v) {
    v.field("subtype", subtype).field("quantity", quantity).field("data", data);
}

void StoreProduct::Reflect(engine::FieldVisitor& v) {
    v.field("id", id).field("price", price).field("payouts", payouts);
}

void StoreBase::Reflect(engine::FieldVisitor& v) {
    v.field("catalogueFile", catalogueFile)
        .field("products", products)
        .field("grantRetrySeconds", grantRetrySeconds);
}

void StoreBase::Awake() {
    if (_instance && _instance.get() != this) {
        // A second store, such as one from a reloaded scene, removes itself and leaves the first
        // in place.
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    isInit = false;
    engine::DontDestroyOnLoad(gameObject());
}

void StoreBase::Start() {
    // A duplicate may still reach Start before its destruction takes effect; it must not load a
    // catalogue.
    if (_instance.get() == this) MyAwake();
}

void StoreBase::OnDestroy() {
    // A duplicate being destroyed must not clear the live store's instance and flag.
    if (_instance.get() == this) {
        _instance.reset();
        isInit = false;
    }
}

// Drops the fraction toward zero and clamps to the int range: 2.9 gives 2, -2.9 gives -2, 1e12
// gives the largest int, NaN and infinity give 0. The checks come before the cast because casting
// an out-of-range double to int is undefined behaviour.
int StoreBase::Truncate(double quantity) {
    if (!std::isfinite(quantity)) return 0;
    const double t = std::trunc(quantity);
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

// Fails only when the list itself is missing; a bad entry is logged and skipped so the others can
// still be sold. The output is cleared first, so after a failure it is empty.
bool StoreBase::ReadCatalogue(const engine::Json& j, const std::string& file,
                              std::vector<StoreProduct>& out) {
    out.clear();
    if (!j.is_object() || !j.contains("products") || !j["products"].is_array()) {
        engine::Log::Errorf("StoreBase: {} holds no \"products\" list", file);
        return false;
    }
    std::set<std::string> seen;
    for (const auto& e : j["products"]) {
        engine::LoadContext ctx;
        ctx.file = file;
        ctx.objectPath = "products";
        StoreProduct p;
        if (!e.is_object()) {
            engine::Log::Errorf("StoreBase: {}: a product entry is not an object; skipped", file);
            continue;
        }
        engine::Json copy = e;
        engine::FieldVisitor v(true, copy, ctx);
        p.Reflect(v);
        v.reportUnknownKeys();
        // Field errors are logged but do not reject the product; an empty or repeated id does.
        for (const auto& err : ctx.errors) engine::Log::Error("StoreBase: " + err);
        if (p.id.empty()) {
            engine::Log::Errorf("StoreBase: {}: a product without an id; skipped", file);
            continue;
        }
        if (!seen.insert(p.id).second) {
            engine::Log::Errorf("StoreBase: {}: product {} is listed twice; the first one is kept", file,
                                p.id);
            continue;
        }
        out.push_back(std::move(p));
    }
    return true;
}

void StoreBase::MyAwake() {
    // The catalogue gets one attempt: after a failure, calling MyAwake again does not retry.
    if (started_) return;
    started_ = true;
    // Without a file the catalogue is the one given in the scene data.
    if (!catalogueFile.empty()) {
        const std::string path = engine::Engine::Get().DataPath(catalogueFile);
        auto j = engine::SceneLoader::ReadJsonFile(path, "StoreBase");
        if (!j || !ReadCatalogue(*j, catalogueFile, products)) {
            engine::Log::Errorf("StoreBase: the product catalogue {} cannot be used; the shop stays closed",
                                path);
            isInit = false;
            onInit.Invoke(false);
            return;
        }
    }
    engine::Ref<StoreBase> self(this);
    DataManager::getInstance([self](DataManager* d) {
        StoreBase* s = self.get();
        if (!s) return;
        s->_dataManager = d;
        // Set before onInit is raised, so a listener that calls getInstance is answered at once
        // and does not wait for an event already under way.
        isInit = true;
        _instance = s;
        s->onInit.Invoke(true);
    });
}

void StoreBase::getInstance(std::function<void(StoreBase*)> callback) {
    // With no store yet, the callback is dropped, not kept for later, so callers need a store that
    // has passed Awake.
    StoreBase* s = _instance.get();
    if (!s || !callback) return;
    if (isInit) {
        callback(s);
        return;
    }
    // The catalogue step raises onInit once; each waiting caller runs at most once.
    auto ran = std::make_shared<bool>(false);
    // The flag sits behind a shared pointer because copies of the delegate must see the same
    // value; a plain captured bool would be separate in each copy.
    s->onInit.Add(engine::Delegate<bool>([callback, ran, ref = engine::Ref<StoreBase>(s)](bool) {
        StoreBase* st = ref.get();
        if (!st || *ran) return;
        *ran = true;
        callback(st);
    }));
}

// The returned pointer leads into products and is good until that vector changes. Returns null for
// an unknown id.
const StoreProduct* StoreBase::GetProduct(const std::string& product_id) const {
    for (const auto& p : products)
        if (p.id == product_id) return &p;
    return nullptr;
}

void StoreBase::PurchaisProduct(const std::string& product_id, std::function<void()> cb,
                                std::function<void()> _animCallBack) {
    _callback = std::move(cb);
    _animationCallBack = std::move(_animCallBack);
    RondelSDKManager* driver = RondelSDKManager::Instance();
    if (!driver) {
        engine::Log::Error("StoreBase: no channel SDK driver; the purchase of " + product_id +
                           " is not started");
        return;
    }
    engine::Ref<StoreBase> self(this);
    // The id is captured, not a product pointer, so the product is looked up again when the reward
    // arrives.
    driver->ShowReward(
        "",
        [self, product_id] {
            if (StoreBase* s = self.get()) s->onReward(product_id);
        },
        nullptr);
}

void StoreBase::onReward(const std::string& product_id) {
    const StoreProduct* p = GetProduct(product_id);
    if (!p) {
        engine::Log::Error("StoreBase: product " + product_id +
                           " is not in the catalogue; nothing is granted");
        return;
    }
    std::function<void()> done = _callback;
    grant(*p, std::move(done));
}

// Grants a product directly, without the SDK step and without a completion callback.
void StoreBase::applyProduct(const StoreProduct& product) {
    grant(product, nullptr);
}

void StoreBase::grant(const StoreProduct& product, std::function<void()> then) {
    DataManager* d = _dataManager.get();
    if (!d) {
        // The completion waits with the payouts: a purchase is never recorded before it paid.
        engine::Ref<StoreBase> self(this);
        // The product is captured by value, so the retry does not depend on the catalogue entry
        // still being in place. The wait repeats every grantRetrySeconds until the data exists.
        Invoke(
            [self, product, then] {
                if (StoreBase* s = self.get()) s->grant(product, then);
            },
            grantRetrySeconds, true);
        return;
    }
    // Calls a local copy, so the function stays alive even if it replaces or clears the member
    // while running. The member is cleared after the payouts, so it does not play again for the
    // next grant.
    if (auto anim = _animationCallBack) anim();
    for (const auto& p : product.payouts) applyPayout(*d, p, product.id);
    _animationCallBack = nullptr;
    d->player.isBuy = true;
    // One save covers the payouts and isBuy together, and the completion runs after it.
    d->SaveData(true);
    if (then) then();
}

// The meaning of quantity depends on the subtype: an amount for currencies, a position in the box
// list for Box, a ship id for free_ship. Box takes its count from data, so quantity 1 with data
// "5" adds 5 to the second box.
void StoreBase::applyPayout(DataManager& d, const StorePayout& p, const std::string& product_id) {
    DM_player& pl = d.player;
    const int amount = Truncate(p.quantity);
    const std::string& t = p.subtype;
    if (t == "Gold") {
        pl.AddGold(amount);
    } else if (t == "Silver") {
        pl.AddSilver(amount);
    } else if (t == "Fuel") {
        pl.AddFuel(static_cast<float>(amount), true);
    } else if (t == "Enegry") {
        // The subtype is compared letter by letter, so catalogue entries must use exactly this key
        // to pay energy.
        pl.AddEnergy(amount);
    } else if (t == "Experience") {
        pl.AddExperience(amount);
    } else if (t == "Box") {
        int count = 0;
        const char* first = p.data.data();
        const char* last = first + p.data.size();
        const auto [end, ec] = std::from_chars(first, last, count);
        // The whole text must be a number that fits an int: "5x", " 5", an empty string and
        // "99999999999" are all refused.
        if (ec != std::errc() || end != last || p.data.empty()) {
            engine::Log::Errorf("StoreBase: product {}: box count '{}' is not a whole number; payout skipped",
                                product_id, p.data);
            return;
        }
        // Checked before indexing, since the position comes from catalogue data and the vector
        // does not check it.
        if (amount < 0 || amount >= static_cast<int>(d.Boxes.size())) {
            engine::Log::Errorf(
                "StoreBase: product {}: box position {} is outside the box list ({}); payout skipped",
                product_id, amount, d.Boxes.size());
            return;
        }
        d.Boxes[static_cast<std::size_t>(amount)].CountBox += count;
    } else if (t == "no_ads") {
        // This and the next two unlocks ignore quantity and data.
        pl.UnlockNoAds();
    } else if (t == "auto_load") {
        pl.UnlockAutoLoad();
    } else if (t == "free_barges") {
        pl.UnlockFreeBarges();
    } else if (t == "free_ship") {
        // Matches by id, not by position. The return on a match skips the error below, which is
        // for an id that no ship has.
        for (auto& s : d.ships)
            if (s.id == amount) {
                s.isOpen = true;
                return;
            }
        engine::Log::Errorf("StoreBase: product {}: no ship with id {}; payout skipped", product_id, amount);
    }
    // Any other subtype pays nothing.
}

REGISTER_COMPONENT(StoreBase) {
    t.method("MyAwake", &StoreBase::MyAwake);
}

}  // namespace rivertow
