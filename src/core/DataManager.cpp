/*
 * Holds the game's shared state, which is designer tables with the player's progress laid over
 * them, and moves that state to and from storage. Awake fills the tables from the designer files,
 * then LoadData applies the saved text on top and releases the callbacks that were waiting for it.
 * That order matters, because values the save cannot supply are taken from the tables as they
 * stand. Lookups hand out pointers into the store's own vectors, so those pointers last only until
 * the vector is resized or replaced.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <set>

#include "core/DataManagerSaver.h"
#include "core/Utils.h"
#include "core/Vibra.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneLoader.h"
#include "platform/WallClock.h"

namespace rivertow {

namespace {
const char* BoolText(bool b) {
    return b ? "True" : "False";
}
constexpr const char* kSaveKey = "save";

// The current UTC time as "2026-03-14 15:30:00 UTC".
std::string utcStamp() {
    // The clock gives microseconds; the integer division drops the fraction, so 1,999,999 becomes
    // second 1.
    const std::time_t t = static_cast<std::time_t>(engine::WallClock::UtcNowMicros() / 1'000'000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

// Designer data files read ahead on a worker, by path: what reading each gave, and why it gave
// nothing when it did.
struct AheadFile {
    std::optional<engine::Json> data;
    std::string error;
};
using AheadFiles = std::map<std::string, AheadFile>;

// Hands files over from the worker to the load. The worker fills a map of its own and passes it
// through the future, so `files` is touched only by the thread that calls take and forget, and no
// lock is needed.
struct DesignerAhead {
    std::future<AheadFiles> reading;
    AheadFiles files;

    // What the worker read of `path`, once it has finished; empty when it did not read it.
    std::optional<AheadFile> take(const std::string& path) {
        // get() blocks until the worker has finished and leaves the future invalid, so the wait
        // happens once and later calls go straight to the map.
        if (reading.valid()) files = reading.get();
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        std::optional<AheadFile> f{std::move(it->second)};
        // An entry is given out once. A second request for the same path gets nothing, and
        // loadDesignerFile then reads the file from disk.
        files.erase(it);
        return f;
    }
    // Waits for a running worker before dropping its result. wait() does not rethrow an exception
    // from the worker, as get() would, so clearing up cannot fail because of a bad read.
    void forget() {
        if (reading.valid()) reading.wait();
        reading = {};
        files.clear();
    }
};
// One holder shared by ReadDesignerDataAhead, loadDesignerFile and Awake, created on first use.
DesignerAhead& designerAhead() {
    static DesignerAhead a;
    return a;
}
}  // namespace

// Slot 2, for example, gives "save_corrupt_2", and CorruptTimeKey adds "_time" to that.
std::string DataManager::CorruptTextKey(int slot) {
    return "save_corrupt_" + std::to_string(slot);
}

std::string DataManager::CorruptTimeKey(int slot) {
    return CorruptTextKey(slot) + "_time";
}

// Stores an unreadable save in a ring of slots numbered from 1 and returns the key it is kept
// under. With three slots and a count of 4, the newest text is in slot (4 - 1) % 3 + 1 = 1 and the
// next one goes to slot 4 % 3 + 1 = 2.
std::string DataManager::KeepCorruptText(const std::string& text) {
    // A negative stored count would make the remainder negative and give slot numbers below 1, so
    // it is read as 0.
    const int count = std::max(0, engine::PlayerPrefs::GetInt(kCorruptCountKey, 0));
    if (count > 0) {
        // The same text met again (the game restarted before it saved): it is kept already.
        const int newest = (count - 1) % kCorruptKept + 1;
        if (engine::PlayerPrefs::GetString(CorruptTextKey(newest)) == text) return CorruptTextKey(newest);
    }
    // Each text goes to the slot after the newest, so no kept copy is written over until
    // kCorruptKept newer ones exist. The count is written last: a crash between the writes
    // leaves the count at the older texts, and the next event reuses this same slot.
    const int slot = count % kCorruptKept + 1;
    engine::PlayerPrefs::SetString(CorruptTextKey(slot), text);
    engine::PlayerPrefs::SetString(CorruptTimeKey(slot), utcStamp());
    // At INT_MAX adding one would overflow, so the count drops back to kCorruptKept instead.
    engine::PlayerPrefs::SetInt(kCorruptCountKey, count == INT_MAX ? kCorruptKept : count + 1);
    return CorruptTextKey(slot);
}

void DataManager::ShipsMinMax::Reflect(engine::FieldVisitor& v) {
    v.field("Speed", Speed)
        .field("Reliability", Reliability)
        .field("Force", Force)
        .field("Stability", Stability);
    v.field("kHealsMinTemp", kHealsMinTemp).field("kHealsMaxTemp", kHealsMaxTemp).field("minTemp", minTemp);
    v.field("maxTemp", maxTemp).field("kUpTemp", kUpTemp).field("kCooling", kCooling);
    v.field("IdleConsumption", IdleConsumption).field("DriveConsumption", DriveConsumption);
    v.field("shipPhysic_maxSpeed", shipPhysic_maxSpeed).field("shipPhysic_maxSpeedUp", shipPhysic_maxSpeedUp);
    v.field("shipPhysic_maxForce", shipPhysic_maxForce).field("RopeForce", RopeForce);
    v.field("WinchPower", WinchPower)
        .field("WinchIndicatorPower", WinchIndicatorPower)
        .field("WinchTimer", WinchTimer);
}

// ---- Component ----

void DataManager::Reflect(engine::FieldVisitor& v) {
    v.field("dataFile", dataFile);
    ReflectData(v);
}

// The members a designer file may set. Reflect uses the same list for the component's scene
// fields, so a member added here can be given in either place. Rents is not among them.
void DataManager::ReflectData(engine::FieldVisitor& v) {
    v.field("player", player).field("cargos", cargos).field("regions", regions).field("stantions", stantions);
    v.field("ships", ships).field("platforms", platforms).field("Ropes", Ropes).field("Skills", Skills);
    v.field("Crafts", Crafts).field("Boxes", Boxes).field("Coupons", Coupons).field("Capitans", Capitans);
    v.field("Tutorial", Tutorial).field("shipsMinMax", shipsMinMax).field("AdsGold", AdsGold);
    v.field("AdsPacks", AdsPacks)
        .field("Offers", Offers)
        .field("Prefixes", Prefixes)
        .field("FlagSlots", FlagSlots);
    v.field("WheelOfFortune", WheelOfFortune)
        .field("Fuel_In_PCB", Fuel_In_PCB)
        .field("id_cargo_fuel", id_cargo_fuel);
    v.field("id_stantion_fuel", id_stantion_fuel).field("id_stantion_port", id_stantion_port);
    v.field("id_stantion_aes", id_stantion_aes).field("PortEnergyAdsMaxCount", PortEnergyAdsMaxCount);
    v.field("PortFuelAdsMaxCount", PortFuelAdsMaxCount);
}

void DataManager::Awake() {
    // Only the first store becomes the instance. A later one returns before it reads any data, so
    // it cannot load over the progress held by the first.
    if (instance && instance != this) {
        // A second store (the first scene loaded again): it goes at once, unused.
        engine::Object::Destroy(gameObject());
        return;
    }
    // Set before loading, so that code asking for the store during the load is queued on
    // onLoadData instead of being turned away for want of an instance.
    instance = this;
    engine::DontDestroyOnLoad(gameObject());

    if (!dataFile.empty()) {
        // The result is not checked: a failed file has already been logged, and the game goes on
        // with whatever was read.
        LoadDesignerData(dataFile);
        for (const auto& p : CheckDataInvariants()) engine::Log::Warning("DataManager: game data: " + p);
    }
    // Drops whatever the worker read that the load did not take, also when dataFile is empty and
    // nothing was taken at all.
    designerAhead().forget();

    // The empty argument means there is no cloud text, so the local save is used.
    LoadData("");

    engine::Engine& eng = engine::Engine::Get();
    eng.vSyncCount = 0;
    eng.targetFrameRate = 90;

    // Comes after the load, so that it judges the mission count and the station stock as the save
    // left them.
    CheckTutorial();
    // Numbers and dates are formatted and parsed the same way on every machine (fmt and the
    // JSON layer never consult the global locale), so nothing needs switching here.
}

// The check matters for a rejected second store: its destruction must not clear the pointer to the
// first.
void DataManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Repeats the clearing of OnDestroy, so that the static pointer does not dangle if the object goes
// without that call.
DataManager::~DataManager() {
    if (instance == this) instance = nullptr;
}

REGISTER_COMPONENT(DataManager) {
    t.method("SkipAllTutorial", &DataManager::SkipAllTutorial);
    t.method("ActivateAllTutorial", &DataManager::ActivateAllTutorial);
    t.method("SaveData", &DataManager::SaveData);
}

// ---- Access ----

void DataManager::getInstanceImpl(std::function<void(DataManager*)> callback, bool debug) {
    // Gives the callback the store: at once if the load is finished, otherwise when onLoadData is
    // raised. With no instance the callback is dropped after an error is logged; it is not kept
    // for a store created later.
    const bool trace = debug && DebugLogOn();
    DataManager* d = instance;
    if (!d) {
        engine::Log::Error("DataManager: instance null!");
        return;
    }
    if (d->_isLoad) {
        if (trace) DebugLog("DataManager: getInstance: loaded, callback runs now");
        // A callback that throws is logged here, so the failure does not spread to the code that
        // asked for the store.
        try {
            callback(d);
        } catch (const std::exception& e) {
            engine::Log::Errorf("DataManager: getInstance callback failed: {}", e.what());
        }
        return;
    }
    if (trace) DebugLog("DataManager: getInstance: load not finished, callback waits for onLoadData");
    // The waiting callback is held by the store's own event, and LoadData raises that event
    // through raiseOnce, so it runs one time.
    d->onLoadData.Add([callback = std::move(callback), d] { callback(d); });
}

// Runs the present listeners once. The event is emptied before they run, so a listener that adds
// another during the call leaves it waiting for the next raise; clearing afterwards would lose it.
void DataManager::raiseOnce(engine::Event<>& e) {
    engine::Event<> fire = e;
    e.Clear();
    fire.Invoke();
}

// ---- Lookups ----

DM_stantion* DataManager::getStantion(int id) {
    // The first record with the id wins, so a duplicate further down the list is never returned.
    for (auto& s : stantions)
        if (s.id == id) return &s;
    engine::Log::Error("DataManager: stantion with id " + std::to_string(id) + " not found.");
    return nullptr;
}

DM_ship* DataManager::getShip(int id) {
    // An id of -1 stands for the ship the player is using now.
    if (id == -1) id = player.CurrentShip;
    for (auto& s : ships)
        if (s.id == id) return &s;
    engine::Log::Error("DataManager: ship with id " + std::to_string(id) + " not found.");
    return nullptr;
}

DM_platform* DataManager::getPlatform(int id) {
    for (auto& p : platforms)
        if (p.id == id) return &p;
    engine::Log::Error("DataManager: platform with id " + std::to_string(id) + " not found.");
    return nullptr;
}

std::vector<DM_platform*> DataManager::getPlatformsType(DM_platform::Type type) {
    std::vector<DM_platform*> out;
    // Barges that are switched off are left out, so an error can be logged although records of
    // this type exist.
    for (auto& p : platforms)
        if (p.type == type && p.isActive) out.push_back(&p);
    if (out.empty())
        engine::Log::Error("DataManager: platforms with type '" + EnumName(type) + "' not found.");
    return out;
}

DM_cargo* DataManager::getCargo(int id) {
    for (auto& c : cargos)
        if (c.id == id) return &c;
    // A missing cargo is only traced when debug logging is on, whereas a missing station, ship or
    // barge is logged as an error. The caller still has to handle null.
    if (DebugLogOn()) DebugLog("getCargo: item is null " + std::to_string(id));
    return nullptr;
}

DM_region* DataManager::getRegion(region_type type) {
    for (auto& r : regions)
        if (r.type == type) return &r;
    if (DebugLogOn()) DebugLog("DataManager: region " + EnumName(type) + " not found");
    return nullptr;
}

DM_skill* DataManager::getSkill(int id) {
    // The id is used as a position in Skills, not compared with the ID member. CheckDataInvariants
    // reports skills whose ID differs from their position. The negative test must come before the
    // cast to an unsigned type.
    if (id < 0 || static_cast<std::size_t>(id) >= Skills.size()) return nullptr;
    return &Skills[static_cast<std::size_t>(id)];
}

DM_rent* DataManager::getRent(int ID_stantion) {
    for (auto& r : Rents)
        if (r.id_stantion == ID_stantion) return &r;
    return nullptr;
}

// Returns a copy of the resource list, which is empty when no recipe makes this cargo.
std::vector<int> DataManager::getCraft(int cargoId) const {
    for (const auto& c : Crafts)
        if (c.Crafted == cargoId) return c.Resources;
    return {};
}

DM_stantion::Level* DataManager::getLevel() {
    DM_stantion* st = getStantion(id_stantion_aes);
    return st ? st->getLevel() : nullptr;
}

std::string DataManager::getPrefix(DM_Prefix::PrefixType type) const {
    for (const auto& p : Prefixes)
        if (p.prefixType == type) return p.getPrefix();
    return {};
}

// With a positive minCargo, finds stations that hold more than that amount, plus exporters of the
// cargo that import nothing, whatever their stock. For minCargo 10, a stock of exactly 10 does not
// count but 10.5 does. With 0, every exporter is returned; a negative value matches no station.
std::vector<DM_stantion*> DataManager::getStantionCargo(int idCargo, float minCargo) {
    std::vector<DM_stantion*> out;
    for (auto& st : stantions) {
        if (minCargo > 0) {
            if (st.getInventoryCount(idCargo, false) > minCargo ||
                (st.isExportCargo(idCargo) && st.id_cargo_import.empty()))
                out.push_back(&st);
        } else if (minCargo == 0) {
            if (st.isExportCargo(idCargo)) out.push_back(&st);
        }
    }
    if (out.empty())
        engine::Log::Error("DataManager: stantion with idCargo " + std::to_string(idCargo) + " not found.");
    return out;
}

std::vector<DM_stantion*> DataManager::getStantionCargoImport(int idCargo) {
    std::vector<DM_stantion*> out;
    for (auto& st : stantions)
        if (st.isImportCargo(idCargo)) out.push_back(&st);
    if (out.empty())
        engine::Log::Error("DataManager: stantion with import idCargo " + std::to_string(idCargo) +
                           " not found.");
    return out;
}

// The order of the list decides, not any property of the ships: the last one that is open and not
// premium is returned. If there is none, the first ship is used even when it is closed, and null
// comes back only for an empty list.
DM_ship* DataManager::getMaxShip() {
    DM_ship* best = nullptr;
    for (auto& s : ships)
        if (s.isOpen && !s.isPremium) best = &s;
    if (best) return best;
    return ships.empty() ? nullptr : &ships.front();
}

// Looks only at the unbroken run of open ropes at the start of the list and returns its highest
// id. With ids 0, 1, 2, 3 where only 2 is closed, the result is 1, because rope 3 lies behind the
// closed one. No open rope at the start gives 0.
int DataManager::getRope() const {
    int best = 0;
    bool any = false;
    for (const auto& r : Ropes) {
        if (!r.isOpen) break;
        best = any ? std::max(best, r.id) : r.id;
        any = true;
    }
    return best;
}

int DataManager::getCountOpenShips() const {
    return static_cast<int>(
        std::count_if(ships.begin(), ships.end(), [](const DM_ship& s) { return s.isOpen; }));
}

bool DataManager::isRentComplitedExist() {
    // Stops at the first rent whose progress has reached 1.0, which counts as complete.
    for (auto& r : Rents)
        if (r.getProgress() >= 1.0f) return true;
    return false;
}

bool DataManager::isExistBox() const {
    return std::any_of(Boxes.begin(), Boxes.end(), [](const DM_box& b) { return b.CountBox > 0; });
}

// Tells whether the current level of the id_stantion_aes station can pay out: each cargo in its
// price must be in stock in at least the asked amount, and the reward must not have been claimed.
// A level without a price list passes on the claim test alone.
bool DataManager::isStageRewardAvaible() {
    DM_stantion* st = getStantion(id_stantion_aes);
    // The empty test has to come before the index below, since there would be no level to refer
    // to.
    if (!st || st->levels.empty()) return false;
    const DM_stantion::Level& lvl = st->levels[static_cast<std::size_t>(st->GetConvertedCurLevel())];
    for (const auto& p : lvl.price)
        if (st->getInventoryCount(p.id_cargo, false) < static_cast<float>(p.countCargo)) return false;
    return !lvl.rewards.isClaim;
}

// ---- Changes ----

void DataManager::AddRent(const DM_rent& _newRent) {
    // Rents stay in the order they were added, and getRent and removeRent take the first one for a
    // station. Adding may move the vector, so a pointer obtained from getRent must not be kept
    // across this call.
    Rents.push_back(_newRent);
    onRentCountChange.Invoke(static_cast<int>(Rents.size()));
}

bool DataManager::removeRent(int ID_stantion) {
    for (auto it = Rents.begin(); it != Rents.end(); ++it) {
        if (it->id_stantion != ID_stantion) continue;
        // Erasing makes the iterator invalid, so the method returns without going on with the
        // loop. Listeners get the new count after the removal.
        Rents.erase(it);
        onRentCountChange.Invoke(static_cast<int>(Rents.size()));
        return true;
    }
    return false;
}

void DataManager::Reset_stantion_used() {
    for (auto& st : stantions) st.Reset_used_item();
}

// Finds the coupon for a code, pays its reward and saves. Returns true only when a coupon was
// accepted; an unknown code, a spent coupon and a refused debug coupon all give false.
bool DataManager::CouponUse(const std::string& code) {
    const bool debugTools = Utils::DebugToolsBuilt();
    // Every coupon is compared, in full, whatever matches: how long the check takes tells
    // nothing about how much of a code was right. The first usable entry with the code wins.
    DM_coupon* found = nullptr;
    bool refusedDebug = false;
    for (auto& c : Coupons) {
        const bool match = Utils::ConstantTimeEquals(c.Code, code);
        // This test stands after the comparison on purpose: moving `found` in front of it would
        // skip comparisons once a match is known.
        if (!match || found) continue;
        const bool debugKind = c.type == DM_coupon::Reward::DebugOn ||
                               c.type == DM_coupon::Reward::DebugOff || c.type == DM_coupon::Reward::FpsOn;
        // Gold is paid once per coupon, whatever the designer flag says.
        const bool onceUse = c.isOnceUse || c.type == DM_coupon::Reward::Gold;
        // A spent coupon is passed over rather than ending the search, so a later entry with the
        // same code can still be taken.
        if (onceUse && c.isUsed) continue;
        if (debugKind && !debugTools) {
            refusedDebug = true;
            continue;
        }
        found = &c;
    }
    if (!found) {
        if (refusedDebug) engine::Log::Info("DataManager: debug coupons are not taken by this build");
        return false;
    }
    DM_coupon& c = *found;
    switch (c.type) {
        case DM_coupon::Reward::DebugOn:
            player.isdebug = true;
            break;
        case DM_coupon::Reward::DebugOff:
            player.isdebug = false;
            break;
        case DM_coupon::Reward::Gold:
            player.AddGold(c.GoldCount);
            break;
        case DM_coupon::Reward::FpsOn:
            player.isFPS = true;
            break;
        case DM_coupon::Reward::Experience:
            // GoldCount holds the amount for this kind too: here it is experience, not gold.
            player.AddExperience(c.GoldCount);
            break;
    }
    // The mark is set for every kind, but the search looks at it only for coupons limited to one
    // use, so the others can be entered again.
    c.isUsed = true;
    // Saving comes after both the reward and the mark, so the text is built from a state that has
    // the two together.
    SaveData(false);
    return true;
}

void DataManager::SkipAllTutorial() {
    for (auto& b : Tutorial.Branches) b.isComplited = true;
    SaveData(false);
}

void DataManager::ActivateAllTutorial() {
    for (auto& b : Tutorial.Branches) b.isComplited = false;
    SaveData(false);
}

// Completes tutorial branches that the player's progress has made needless. Branch 10 goes from
// two finished missions and branch 9 from seven. Below seven, branch 9 stays open only while the
// id_stantion_aes station has exactly none of cargo 8. With three missions and no stock, for
// example, branch 10 is completed and branch 9 is left alone.
void DataManager::CheckTutorial() {
    const int n = Tutorial.CountMissionComplited;
    if (n >= 2) Tutorial.CompleteBranch(10);
    if (n > 6) {
        Tutorial.CompleteBranch(9);
        return;
    }
    try {
        const DM_stantion* aes = nullptr;
        for (const auto& st : stantions) {
            if (st.id == id_stantion_aes) {
                aes = &st;
                break;
            }
        }
        // If the station is not found, the test fails and branch 9 is completed as well.
        if (aes && aes->getInventoryCount(8, false) == 0.0f) return;
        Tutorial.CompleteBranch(9);
    } catch (const std::exception&) {
        if (DebugLogOn()) DebugLog("Error: while checking tutorial");
    }
}

// ---- Save and load ----

void DataManager::SaveData(bool /*Cloud*/) {
    // The whole text is built before anything is stored, so an error while building leaves the
    // previous save as it was. In that case onSaveData is not raised either, and its listeners
    // keep waiting for a save that succeeds.
    std::string text;
    try {
        text = DataManagerSaver(*this).ToJson();
    } catch (const std::exception& e) {
        engine::Log::Errorf("DataManager: building the save failed: {}", e.what());
        return;
    }
    // The platform game service never reports a signed-in player in this product, so the
    // text goes to the local preferences only.
    engine::PlayerPrefs::SetString(kSaveKey, text);
    raiseOnce(onSaveData);
    if (DebugLogOn()) DebugLog("DataManager: Save done!");
}

// Builds the same text as SaveData without storing it or raising an event; an empty string means
// that building failed.
std::string DataManager::GetSaveJson() const {
    try {
        return DataManagerSaver(*this).ToJson();
    } catch (const std::exception& e) {
        engine::Log::Errorf("DataManager: building the save failed: {}", e.what());
        return {};
    }
}

// Lays a saved state over the designer values and then announces that the store is ready. A
// non-empty CloudJson takes the place of the local save. The load finishes even when the text is
// missing or unreadable, so callbacks waiting on onLoadData are released in those cases too.
void DataManager::LoadData(const std::string& CloudJson) {
    // What the load writes (the copy of an unreadable save, the saves its listeners make) is
    // one change of the stored state: one transaction, one disk sync.
    engine::PlayerPrefs::Group writes;
    // Both listeners are added before InitLoadCloud, because the sign-in may answer, and so raise
    // these events, within that call.
    onGPAuth.Add([this] { _isAuthTry = true; });
    onGPLoadedData.Add([this] { _isCloudLoadTry = true; });
    if (DebugLogOn()) DebugLog(std::string("DataManager: Cloud json? = ") + BoolText(!CloudJson.empty()));

    const std::string text = !CloudJson.empty() ? CloudJson : engine::PlayerPrefs::GetString(kSaveKey, "");
    if (!text.empty()) {
        // A member that cannot be read takes the value the store holds now: the designer's,
        // which is what a new player starts with.
        const DataManagerSaver fresh(*this);
        // The text is read into a separate object, so the store stays untouched until the outcome
        // is known and Convert is called.
        DataManagerSaver saved;
        const auto res = DataManagerSaver::FromJson(text, saved, &fresh);
        std::string keptAs;
        if (!res.parsed || !res.problems.empty()) {
            // Keep the text as it was before anything can write a new save over it.
            keptAs = KeepCorruptText(text);
        }
        if (!res.parsed) {
            engine::Log::Errorf(
                "DataManager: the saved state cannot be read ({}); the game starts from the designer values "
                "and the unreadable text is kept under \"{}\"",
                res.error, keptAs);
        } else {
            if (!res.problems.empty()) {
                std::string list;
                for (const auto& p : res.problems) list += (list.empty() ? "" : "; ") + p;
                engine::Log::Errorf(
                    "DataManager: the saved state has members of the wrong kind or out of range, read as a "
                    "new "
                    "player's values: {}; the text is kept under \"{}\"",
                    list, keptAs);
            }
            // Reached only when the text parsed as a whole; members that could not be read carry
            // the fallback values by now.
            saved.Convert(*this);
        }
    }

    // Has to follow Convert, since the sign-in is given the account name held by the player
    // record.
    InitLoadCloud();
    if (!CloudJson.empty()) {
        player.isCloudLoad = true;
        player.Account.clear();  // the game service has no user id to give
        onGPLoadedData.Invoke();
    }

    // The answer is not needed: asking lets the vibration service bind itself to the store
    // when the load finishes.
    Vibra::isEnabled();

    // Set before the waiting callbacks run: one that asks for the store again is then served at
    // once. Otherwise it would join an event that this load no longer raises.
    _isLoad = true;
    if (DebugLogOn()) DebugLog("DataManager: Load finish. callback");
    raiseOnce(onLoadData);
}

void DataManager::InitLoadCloud() {
    // Without a sign-in function there is no cloud step, and neither cloud event is raised from
    // here.
    if (!cloudSignIn) return;
    // The answer handler holds a plain pointer to this store, so the store has to exist for as
    // long as an answer may come.
    cloudSignIn(*this, player.Account,
                [this](bool status, bool correctlyAccount) { OnCloudAuth(status, correctlyAccount); });
}

void DataManager::OnCloudAuth(bool status, bool CorrectlyAccaunt) {
    // Raised whatever the answer, since it marks the attempt and not its success.
    onGPAuth.Invoke();
    // There is nothing to wait for when the sign-in failed, or when the account is the same and
    // its cloud state was loaded before. In the remaining cases onGPLoadedData is held back until
    // LoadData receives cloud text or OnNewCloudGame is called.
    if (!status || (CorrectlyAccaunt && player.isCloudLoad)) {
        onGPLoadedData.Invoke();
        return;
    }
    engine::Log::Info(std::string("DataManager: GPGS: Авторизация ") + BoolText(status) +
                      " загрузка уже была " + BoolText(player.isCloudLoad) + " старый аккаунт " +
                      BoolText(CorrectlyAccaunt));
}

void DataManager::OnNewCloudGame(const std::string& userId) {
    engine::Log::Info("DataManager: GPGS: была создана новая игра");
    // Marks the empty cloud game as loaded, so that a later sign-in with the same account ends at
    // once in OnCloudAuth.
    player.isCloudLoad = true;
    player.Account = userId;
    onGPLoadedData.Invoke();
}

// ---- Designer data ----

bool DataManager::LoadDesignerData(const std::string& relPath) {
    // Each load starts with its own walk, so the include chain and the file count begin from
    // nothing.
    IncludeWalk walk;
    return loadDesignerFile(relPath, walk);
}

// Starts reading the designer files on a worker, so that a later load finds them parsed. It has to
// be called before the load in Awake, which throws away what is left over. It is an aid only: a
// file the worker did not deliver is read by loadDesignerFile itself.
void DataManager::ReadDesignerDataAhead(const std::string& relPath) {
    DesignerAhead& ahead = designerAhead();
    // Ends and discards an earlier read first, so results of two reads never mix.
    ahead.forget();
    // The files the load will read, in its order and within its limits; nothing is logged here.
    ahead.reading = std::async(std::launch::async, [dataDir = engine::Engine::Get().DataPath(""), relPath] {
        AheadFiles files;
        IncludeWalk walk;
        std::function<void(const std::string&)> read = [&](const std::string& rel) {
            const std::string key = std::filesystem::path(rel).lexically_normal().generic_string();
            // The tests and their order must stay the same as in loadDesignerFile, so that both
            // walks stop at the same files. The counter comes last, so a file refused as a loop or
            // as too deep is not counted.
            if (std::find(walk.chain.begin(), walk.chain.end(), key) != walk.chain.end() ||
                walk.chain.size() > kMaxIncludeDepth || ++walk.files > kMaxIncludedFiles)
                return;
            // A file included again is read once here (the load reads it again itself), and its
            // includes are followed again, as the load follows them.
            auto [at, first] = files.try_emplace(dataDir + rel);
            // The reference stays good while the recursion below adds more files, because
            // inserting into a std::map does not move its entries.
            AheadFile& f = at->second;
            // The reason for a failure is stored with the entry, and loadDesignerFile logs it when
            // it takes the file.
            if (first) f.data = engine::SceneLoader::TryReadJsonFile(at->first, f.error);
            if (!f.data || !f.data->is_object()) return;
            const auto inc = f.data->find("include");
            if (inc == f.data->end() || !inc->is_array()) return;
            const std::string dir =
                rel.find('/') == std::string::npos ? "" : rel.substr(0, rel.rfind('/') + 1);
            walk.chain.push_back(key);
            for (const auto& name : *inc)
                if (name.is_string()) read(dir + name.get<std::string>());
            // Only files that are still open above the present one remain in the chain, so two
            // files may include the same third one without it counting as a loop.
            walk.chain.pop_back();
        };
        read(relPath);
        return files;
    });
}

// Reads one designer file, its includes first, into the store. It returns false if the file or
// anything it includes had a problem, but keeps going where it can, so false does not mean that
// nothing was changed.
bool DataManager::loadDesignerFile(const std::string& relPath, IncludeWalk& walk) {
    // The path is normalised so that different spellings compare equal in the loop test:
    // "a/../b.json" and "b.json" give the same key.
    const std::string key = std::filesystem::path(relPath).lexically_normal().generic_string();
    if (std::find(walk.chain.begin(), walk.chain.end(), key) != walk.chain.end()) {
        std::string loop;
        for (const auto& f : walk.chain) loop += f + " -> ";
        engine::Log::Errorf("DataManager: game data file {} includes itself ({}{}); the repeat is skipped",
                            key, loop, key);
        return false;
    }
    // The chain is empty for the first file, so its size is the number of includes above this one,
    // and a size equal to kMaxIncludeDepth is still accepted.
    if (walk.chain.size() > kMaxIncludeDepth) {
        engine::Log::Errorf("DataManager: game data includes nest deeper than {} levels at {}",
                            kMaxIncludeDepth, relPath);
        return false;
    }
    // Includes without a cycle can still multiply (each file including the next several
    // times over): the whole load reads a bounded number of files.
    if (++walk.files > kMaxIncludedFiles) {
        // Only the first file over the limit is logged; the count keeps rising, so the ones after
        // it are skipped silently.
        if (walk.files == kMaxIncludedFiles + 1)
            engine::Log::Errorf(
                "DataManager: game data reads more than {} files through its includes; {} and "
                "the rest are skipped",
                kMaxIncludedFiles, relPath);
        return false;
    }
    const std::string path = engine::Engine::Get().DataPath(relPath);
    std::optional<engine::Json> j;
    if (std::optional<AheadFile> ahead = designerAhead().take(path)) {
        j = std::move(ahead->data);
        // A file the worker failed to read is not tried again: its stored error is logged and the
        // load of this file ends below.
        if (!j) engine::Log::Errorf("DataManager: {}", ahead->error);
    } else {
        j = engine::SceneLoader::ReadJsonFile(path, "DataManager");
    }
    if (!j) {
        engine::Log::Errorf("DataManager: cannot use the game data file {}", path);
        return false;
    }
    if (!j->is_object()) {
        engine::Log::Errorf("DataManager: the game data file {} is not a JSON object", path);
        return false;
    }
    bool ok = true;
    // Included files first, in order; the including file's own members then override them.
    if (auto inc = j->find("include"); inc != j->end()) {
        // Names in "include" are relative to the folder of the including file: for
        // "game/main.json" the folder is "game/", and for a path without a slash it is empty.
        const std::string dir =
            relPath.find('/') == std::string::npos ? "" : relPath.substr(0, relPath.rfind('/') + 1);
        if (!inc->is_array()) {
            engine::Log::Errorf("DataManager: {}: \"include\" must be a list of file names", path);
            ok = false;
        } else {
            walk.chain.push_back(key);
            for (const auto& f : *inc) {
                if (!f.is_string()) {
                    engine::Log::Errorf("DataManager: {}: \"include\" holds a value that is not a file name",
                                        path);
                    ok = false;
                    continue;
                }
                // The call stands before `ok` on purpose. The other way round, && would skip every
                // remaining include after the first failure.
                ok = loadDesignerFile(dir + f.get<std::string>(), walk) && ok;
            }
            walk.chain.pop_back();
        }
    }
    engine::LoadContext ctx;
    ctx.file = relPath;
    ctx.objectPath = "DataManager";
    engine::FieldVisitor v(true, *j, ctx);
    // Uses ReflectData rather than Reflect, so a designer file cannot change dataFile; that key is
    // reported as unknown.
    ReflectData(v);
    // "include" is handled above and is not a field, so it must be named here to avoid being
    // reported.
    v.reportUnknownKeys({"include"});
    for (const auto& e : ctx.errors) engine::Log::Error("DataManager: " + e);
    return ok && ctx.errors.empty();
}

// Compares the tables with each other and returns one message for each problem, changing nothing.
// Awake calls it before the save is applied, so the player values it looks at are the designer's.
std::vector<std::string> DataManager::CheckDataInvariants() const {
    std::vector<std::string> out;
    auto dup = [&](const char* list, auto& items, auto key) {
        std::map<std::string, int> seen;
        for (const auto& it : items) {
            const std::string k = key(it);
            // Testing for exactly 2 reports a repeated id once, even if it occurs three or more
            // times.
            if (++seen[k] == 2) out.push_back(std::string(list) + ": id " + k + " is used more than once");
        }
    };
    auto num = [](int v) { return std::to_string(v); };
    dup("cargos", cargos, [&](const DM_cargo& c) { return num(c.id); });
    dup("stantions", stantions, [&](const DM_stantion& s) { return num(s.id); });
    dup("ships", ships, [&](const DM_ship& s) { return num(s.id); });
    dup("platforms", platforms, [&](const DM_platform& p) { return num(p.id); });
    dup("Ropes", Ropes, [&](const DM_rope& r) { return num(r.id); });
    dup("regions", regions, [&](const DM_region& r) { return EnumName(r.type); });
    dup("Boxes", Boxes, [&](const DM_box& b) { return num(b.ID); });
    dup("Offers", Offers, [](const DM_Offer& o) { return o.ID; });
    dup("AdsGold", AdsGold, [&](const DM_AdsGold& g) { return num(g.ID); });
    dup("AdsPacks", AdsPacks, [&](const DM_AdsPack& g) { return num(g.ID); });
    dup("Prefixes", Prefixes, [](const DM_Prefix& p) { return EnumName(p.prefixType); });
    dup("Crafts", Crafts, [&](const DM_craft& c) { return num(c.Crafted); });

    // getSkill picks a skill by position, so an ID that differs from its position would lead to
    // another skill's record.
    for (std::size_t i = 0; i < Skills.size(); ++i)
        if (Skills[i].ID != static_cast<int>(i))
            out.push_back("Skills: skill at position " + num(static_cast<int>(i)) + " has ID " +
                          num(Skills[i].ID));
    for (std::size_t i = 0; i < Capitans.size(); ++i)
        if (Capitans[i].ID != static_cast<int>(i))
            out.push_back("Capitans: captain at position " + num(static_cast<int>(i)) + " has ID " +
                          num(Capitans[i].ID));

    // All ids are collected before any reference is checked, so the order of records in the data
    // does not matter.
    std::set<int> cargoIds, stationIds, shipIds, bargeIds;
    for (const auto& c : cargos) cargoIds.insert(c.id);
    for (const auto& s : stantions) stationIds.insert(s.id);
    for (const auto& s : ships) shipIds.insert(s.id);
    for (const auto& p : platforms) bargeIds.insert(p.id);
    auto needCargo = [&](int id, const std::string& where) {
        if (!cargoIds.count(id)) out.push_back(where + ": cargo " + num(id) + " does not exist");
    };
    // Rewards refer to a box by its position in Boxes, not by its ID, hence the range test instead
    // of a set of ids.
    auto needBox = [&](int pos, const std::string& where) {
        if (pos < 0 || static_cast<std::size_t>(pos) >= Boxes.size())
            out.push_back(where + ": box position " + num(pos) + " does not exist");
    };

    for (const auto& st : stantions) {
        const std::string w = "stantion " + num(st.id);
        if (st.levels.empty()) out.push_back(w + ": has no levels");
        for (int c : st.id_cargo_import) needCargo(c, w + " import");
        for (int c : st.id_cargo_export) needCargo(c, w + " export");
        for (const auto& it : st.Inventory) needCargo(it.id_cargo, w + " stock");
        for (std::size_t li = 0; li < st.levels.size(); ++li) {
            const auto& l = st.levels[li];
            const std::string lw = w + " level " + num(static_cast<int>(li));
            for (const auto& p : l.price) needCargo(p.id_cargo, lw + " price");
            // The box position is checked only when the reward gives at least one box; otherwise
            // its value has no effect on the result.
            if (l.rewards.countBox > 0) needBox(l.rewards.Box, lw + " reward");
            for (int sid : l.id_stantion_warning)
                if (!stationIds.count(sid))
                    out.push_back(lw + ": warning station " + num(sid) + " does not exist");
        }
        bool hasRegion = std::any_of(regions.begin(), regions.end(),
                                     [&](const DM_region& r) { return r.type == st.region_type; });
        if (!hasRegion) out.push_back(w + ": region " + EnumName(st.region_type) + " has no region record");
    }
    for (const auto& c : Crafts) {
        needCargo(c.Crafted, "Crafts " + num(c.Crafted));
        for (int r : c.Resources) needCargo(r, "Crafts " + num(c.Crafted) + " resource");
    }
    for (const auto& c : cargos) {
        const std::string w = "cargo " + num(c.id);
        // Counts the active barges of the cargo's type, because CountInPlatform needs one entry
        // for each of them. Three such barges and two entries are reported; an empty list is
        // accepted.
        const auto barges = std::count_if(platforms.begin(), platforms.end(), [&](const DM_platform& p) {
            return p.type == c.PlatformType && p.isActive;
        });
        if (barges == 0) out.push_back(w + ": no active barge of type " + EnumName(c.PlatformType));
        if (!c.CountInPlatform.empty() && static_cast<long>(c.CountInPlatform.size()) != barges)
            out.push_back(w + ": CountInPlatform has " + num(static_cast<int>(c.CountInPlatform.size())) +
                          " entries for " + num(static_cast<int>(barges)) + " barges");
        const bool hasPrefix = std::any_of(Prefixes.begin(), Prefixes.end(),
                                           [&](const DM_Prefix& p) { return p.prefixType == c.Prefix; });
        if (!hasPrefix) out.push_back(w + ": unit " + EnumName(c.Prefix) + " has no word in Prefixes");
    }
    for (const auto& s : ships) {
        const std::string w = "ship " + num(s.id);
        // With no skins the position test is skipped, so an empty list gives one message and not
        // two.
        if (s.Skins.empty())
            out.push_back(w + ": has no skins");
        else if (s.CurrentSkinId < 0 || static_cast<std::size_t>(s.CurrentSkinId) >= s.Skins.size())
            out.push_back(w + ": CurrentSkinId " + num(s.CurrentSkinId) + " is not a skin position");
        if (s.WinchLevels.size() != 4) out.push_back(w + ": WinchLevels must hold 4 levels");
    }
    for (const auto& pk : AdsPacks)
        for (const auto& r : pk.Rewards)
            if (r.CurrencyType == BankType::Box) needBox(r.BoxID, "AdsPacks " + num(pk.ID));
    if (!shipIds.count(player.CurrentShip))
        out.push_back("player: CurrentShip " + num(player.CurrentShip) + " does not exist");
    if (!bargeIds.count(player.CurrentPlatform))
        out.push_back("player: CurrentPlatform " + num(player.CurrentPlatform) + " does not exist");
    // An empty captain list is accepted as it is; the player's choice is checked only when there
    // are captains to choose from.
    if (!Capitans.empty() &&
        (player.CurrentCapitan < 0 || static_cast<std::size_t>(player.CurrentCapitan) >= Capitans.size()))
        out.push_back("player: CurrentCapitan " + num(player.CurrentCapitan) + " is not a captain position");
    needCargo(id_cargo_fuel, "id_cargo_fuel");
    for (auto [name, id] :
         {std::pair{"id_stantion_fuel", id_stantion_fuel}, std::pair{"id_stantion_port", id_stantion_port},
          std::pair{"id_stantion_aes", id_stantion_aes}})
        if (!stationIds.count(id))
            out.push_back(std::string(name) + ": station " + num(id) + " does not exist");
    // CheckTutorial completes branch 10, which needs at least 11 entries when counting from 0.
    if (Tutorial.Branches.size() < 11)
        out.push_back("Tutorial: " + num(static_cast<int>(Tutorial.Branches.size())) +
                      " branches, positions up to 10 are used");
    if (Boxes.size() < 3) out.push_back("Boxes: the voyage reward draws from boxes 0 to 2");
    if (FlagSlots.size() < 3) out.push_back("FlagSlots: slots 0 to 2 are read by position");
    return out;
}

// Works on a copy and passes each char16_t unit through TopSecret separately with the same key, so
// the result has as many units as the input and an empty text stays empty.
std::u16string DataManager::EncodeDecrypt(const std::u16string& text, char16_t key) {
    std::u16string out = text;
    for (auto& c : out) c = TopSecret(c, key);
    return out;
}

}  // namespace rivertow
