#pragma once
// DataManager: the game's one in-memory store of designer records and player state.
//
// It lives on a persistent object of the first scene; every other object reaches it through
// DataManager::getInstance(callback) and reads or changes the records in place, then calls
// SaveData. At creation it reads its designer lists from the data file named by `dataFile`
// (relative to the engine's data folder), then loads the saved state from the preferences
// key "save" (see DataManagerSaver).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/records/DM_box.h"
#include "core/records/DM_capitan.h"
#include "core/records/DM_cargo.h"
#include "core/records/DM_offer.h"
#include "core/records/DM_platform.h"
#include "core/records/DM_player.h"
#include "core/records/DM_ship.h"
#include "core/records/DM_stantion.h"
#include "core/records/DM_tutorial.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager : public engine::Component {
  public:
    using BankType = ::rivertow::BankType;
    using region_type = ::rivertow::region_type;

    // Stat-bar ranges: x = weakest ship, y = strongest ship fully upgraded.
    struct ShipsMinMax {
        engine::Vector2 Speed, Reliability, Force, Stability, kHealsMinTemp, kHealsMaxTemp, minTemp, maxTemp,
            kUpTemp, kCooling, IdleConsumption, DriveConsumption, shipPhysic_maxSpeed, shipPhysic_maxSpeedUp,
            shipPhysic_maxForce, RopeForce, WinchPower, WinchIndicatorPower, WinchTimer;
        void Reflect(engine::FieldVisitor& v);
    };

    // The live store; null until one has been created.
    inline static DataManager* instance = nullptr;

    bool _isLoad = false;
    DM_player player;
    std::vector<DM_cargo> cargos;
    std::vector<DM_region> regions;
    std::vector<DM_stantion> stantions;
    std::vector<DM_ship> ships;
    std::vector<DM_platform> platforms;
    std::vector<DM_rope> Ropes;
    std::vector<DM_skill> Skills;
    std::vector<DM_craft> Crafts;
    std::vector<DM_rent> Rents;
    std::vector<DM_box> Boxes;
    std::vector<DM_coupon> Coupons;
    std::vector<DM_capitan> Capitans;
    DM_tutorial Tutorial;
    ShipsMinMax shipsMinMax;
    std::vector<DM_AdsGold> AdsGold;
    std::vector<DM_AdsPack> AdsPacks;
    std::vector<DM_Offer> Offers;
    std::vector<DM_Prefix> Prefixes;
    std::vector<DM_FlagSlot> FlagSlots;
    DM_WheelOfFortune WheelOfFortune;
    int Fuel_In_PCB = 50;
    int id_cargo_fuel = 16;
    int id_stantion_fuel = 2;
    int id_stantion_port = 2;
    int id_stantion_aes = 3;
    int MinExpSkill = 0;
    int MinGoldSkill = 0;
    bool ExpSkillUpgradeble = false;
    bool GoldSkillUpgradeble = false;
    int PortEnergyAdsMaxCount = 3;
    int PortFuelAdsMaxCount = 3;
    engine::Event<> onGPAuth;
    engine::Event<> onGPLoadedData;
    engine::Event<> onSaveData;  // one-shot: emptied after every save
    engine::Event<> onLoadData;  // one-shot: raised once, when the load has finished
    engine::Event<int> onRentCountChange;

    // The designer data file, relative to the engine's data folder; empty: the lists come
    // from scene data alone.
    static constexpr const char* kDataFile = "gamedata/gamedata.json";
    std::string dataFile = kDataFile;

    // ---- Access ----

    // Runs callback with the store at once when it has loaded, else when the load finishes;
    // with no store alive, logs "DataManager: instance null!" and drops the callback. The
    // callback may take a DataManager* or a DataManager&.
    template <class F>
    static void getInstance(F&& callback, bool debug = false) {
        if constexpr (std::is_invocable_v<F&, DataManager*>) {
            getInstanceImpl(std::function<void(DataManager*)>(std::forward<F>(callback)), debug);
        } else {
            static_assert(std::is_invocable_v<F&, DataManager&>,
                          "callback must take DataManager* or DataManager&");
            getInstanceImpl([cb = std::function<void(DataManager&)>(std::forward<F>(callback))](
                                DataManager* d) { cb(*d); },
                            debug);
        }
    }

    // ---- Lookups (linear, first match wins; null or empty on a miss) ----

    DM_stantion* getStantion(int id);
    // id -1 means the player's current ship.
    DM_ship* getShip(int id);
    DM_platform* getPlatform(int id);
    std::vector<DM_platform*> getPlatformsType(DM_platform::Type type);
    DM_cargo* getCargo(int id);
    DM_region* getRegion(region_type type);
    // The entry of Skills at position id (a position, not the skill's ID).
    DM_skill* getSkill(int id);
    DM_rent* getRent(int ID_stantion);
    std::vector<int> getCraft(int cargoId) const;
    DM_stantion::Level* getLevel();
    std::string getPrefix(DM_Prefix::PrefixType type) const;
    std::vector<DM_stantion*> getStantionCargo(int idCargo, float minCargo);
    std::vector<DM_stantion*> getStantionCargoImport(int idCargo);
    DM_ship* getMaxShip();
    int getRope() const;
    int getCountOpenShips() const;
    bool isRentComplitedExist();
    bool isExistBox() const;
    bool isStageRewardAvaible();

    // ---- Changes ----

    void AddRent(const DM_rent& _newRent);
    bool removeRent(int ID_stantion);
    void Reset_stantion_used();
    bool CouponUse(const std::string& code);
    void SkipAllTutorial();
    void ActivateAllTutorial();
    // The start-up repair of the tutorial branches 9 and 10 (does not save).
    void CheckTutorial();

    // ---- Save and load ----

    // Writes the whole state under the preferences key "save", then raises onSaveData once.
    void SaveData(bool Cloud = true);
    // Reads and applies a state (CloudJson when non-empty, else the saved text); called once
    // at creation with an empty text. A text that cannot be read still completes the load.
    void LoadData(const std::string& CloudJson = "");
    // Unreadable save texts are kept, newest kCorruptKept of them, each under its own key
    // CorruptTextKey(slot) (slots 1 to kCorruptKept, in turn) with the UTC time it was met under
    // CorruptTimeKey(slot); kCorruptCountKey counts the texts kept so far. Returns the key used.
    static constexpr int kCorruptKept = 5;
    static constexpr const char* kCorruptCountKey = "save_corrupt_count";
    static std::string CorruptTextKey(int slot);
    static std::string CorruptTimeKey(int slot);
    static std::string KeepCorruptText(const std::string& text);
    // The JSON text of a fresh snapshot; empty when building it fails.
    std::string GetSaveJson() const;
    bool isAuthTry() const { return _isAuthTry; }
    bool isCloudLoadTry() const { return _isCloudLoadTry; }

    // Cloud sign-in (dormant: no platform game service signs a player in). The cloud save
    // manager installs the sign-in call; without one nothing is asked.
    inline static std::function<void(DataManager&, const std::string& account,
                                     std::function<void(bool status, bool correctlyAccount)>)>
        cloudSignIn;
    void InitLoadCloud();
    void OnCloudAuth(bool status, bool CorrectlyAccaunt);
    void OnNewCloudGame(const std::string& userId);

    // ---- Designer data ----

    // Reads the designer lists and settings of a data file (relative to the data folder),
    // following its "include" list. Logs and returns false when the file cannot be used;
    // the lists read so far stay.
    bool LoadDesignerData(const std::string& relPath);
    // Starts reading and parsing, on a worker, the designer data file `relPath` and the files
    // its includes name, so that the load that reads them next finds them parsed. What that
    // load gives, and logs (from its own thread), is the same as without it; it waits for the
    // worker if the worker has not finished. The store's creation forgets what it did not take.
    static void ReadDesignerDataAhead(const std::string& relPath = kDataFile);
    // Every designer/scene field of the store, as the data files and scene data write them.
    void ReflectData(engine::FieldVisitor& v);
    // Consistency of the designer data: duplicate ids where lists are looked up by id,
    // references to missing records, skill ids that are not their positions. Empty when fine.
    std::vector<std::string> CheckDataInvariants() const;

    // Text XOR with a 16-bit key (the same call encodes and decodes).
    static char16_t TopSecret(char16_t c, char16_t key) { return static_cast<char16_t>(c ^ key); }
    static std::u16string EncodeDecrypt(const std::u16string& text, char16_t key);

    // Component
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    ~DataManager() override;

  private:
    static void getInstanceImpl(std::function<void(DataManager*)> callback, bool debug);
    // Include limits: nesting depth, and files read by one load in all.
    static constexpr std::size_t kMaxIncludeDepth = 8;
    static constexpr int kMaxIncludedFiles = 64;
    struct IncludeWalk {
        std::vector<std::string> chain;  // files whose includes are being read, outermost first
        int files = 0;                   // files read so far
    };
    bool loadDesignerFile(const std::string& relPath, IncludeWalk& walk);
    // Raises a one-shot event: its listeners are taken out first, so listeners added while
    // it runs wait for the next raise, and a listener that raises it again finds none.
    static void raiseOnce(engine::Event<>& e);

    bool _isAuthTry = false;
    bool _isCloudLoadTry = false;
};

}  // namespace rivertow
