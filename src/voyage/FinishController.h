#pragma once
// FinishController: the voyage's result screen. The finish line reports one voyage result code;
// the controller freezes the tug, works out how much of the load arrived, fills the result
// panel and, on arrival, unloads the cargo into the destination station (taking it from the
// start station), pays silver, gold and experience with the captain's bonuses, may drop a loot
// box and saves. A failure shows the failure panel with its repair offers; every repair ends
// by continuing the same voyage. The controller also owns the finish objects of the scene,
// keeps the one of the route's last region at the route's end, and paces the interstitial of
// the next loading screen.
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/records/DM_cargo.h"
#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "voyage/VoyageSettlement.h"

namespace rivertow {

class DataManager;
class ShipController;
class PlatformController;
class WindowButton;
class CargoSpawner;
class Finish_item;
class DistToFinish;

// The one outcome of a voyage, passed from the finish line to FinishController::OpenMenu.
enum class VoyageResultCode { Arrived = 0, CargoLost = 1, ShipDestroyed = 2, RopeBroken = 3, FuelEmpty = 4 };

class FinishController : public engine::Component {
  public:
    enum class FinishType { win = 0, lose = 1, leave = 2, game_closed = 3, restart = 4 };

    // The scene's result screen once its finish is placed; null otherwise (always check).
    inline static engine::Ref<FinishController> instance;

    // ---- Settings
    float ExpPerKm = 40;
    float multiplierAdsReward = 1.2f;
    float boxChanseMul = 0;
    float _interDelay = 2;  // minutes without a loading-screen interstitial after an advert
    int CargoRepairCost = 50;
    int ShipRepairCost = 50;
    int WinchRepairCost = 50;
    int FuelRepairCostGold = 50;
    int FuelRepairCostSilver = 200;
    int FuelCount = 20;
    std::vector<engine::Ref<Finish_item>> Finishes;  // one per region; the placed one survives

    // ---- Panel references (all optional)
    engine::Ref<WindowButton> WindowButton_;  // opens the result window ("WindowButton")
    engine::Ref<WindowButton> WbuttonContinue;
    engine::Ref<engine::GameObject> GenPanel, HeaderGood, HeaderBad;
    engine::Ref<engine::Image> CargoIcon, BoxIcon, St1_icon, St2_icon;
    engine::Ref<engine::GameObject> MessageGood, MessageCargoLost, MessageShipBroken, MessageWinch,
        MessageFuel;
    engine::Ref<engine::GameObject> HelpCargoLost, HelpShipBroken, HelpWinch, HelpFuel;
    engine::Ref<engine::GameObject> HelpPanel, cargoLostHelpPanel, shipBrokenHelpPanel, winchBrokenHelpPanel,
        FuelLostHelpPanel;
    engine::Ref<engine::GameObject> IconFuel, IconRope, IconHP;
    engine::Ref<engine::GameObject> RewardPanel, GoldPanel, ExpPanel, AddRewardPanel, AddGoldPanel,
        AddExpPanel, boxPanel;
    engine::Ref<engine::GameObject> AddSilverSkillIcon, AddSilverFlagIcon, AddGoldSkillIcon, AddGoldFlagIcon,
        AddExpSkillIcon, AddExpFlagIcon;
    engine::Ref<engine::GameObject> CargoFuelPanel;
    engine::Ref<engine::Text> CargoFuelText;
    engine::Ref<engine::Slider> FuelProgressBar, ProgressCargo;
    engine::Ref<engine::Text> ProgressPercent, Distance, RewardSilver, AddRewardSilver, GoldRewardText,
        AddGoldRewardText, ExpCapitan, AddExpCapitan;
    engine::Ref<engine::Button> AdsButton, RestartButton, GoMapButton, GoMenuTutorialButton,
        m_RepairWinchButton;
    engine::Ref<engine::GameObject> TutorialMessagesPanel, CountdownWindow;
    engine::Ref<engine::AudioSource> WinSource, LoseSource;
    engine::Ref<CargoSpawner> CargoSpawner_;  // "CargoSpawner"
    engine::Ref<DistToFinish> UIDistance;

    // ---- Run-time state
    DataManager* _data = nullptr;
    engine::Ref<ShipController> _shipController;
    engine::Ref<Finish_item> CurrentFinish;
    bool isOpen = false;
    FinishType finish_type = FinishType::lose;
    int SilverReward = 0, ADDSilverReward = 0, GoldReward = 0, AddGoldReward = 0, Experience = 0,
        ADDExperience = 0;
    bool isBox2X = false;
    bool isAdsExecute = false;
    bool isExitExecute = false;
    bool isAdsRewarded = false;    // the advert bonus has been paid for this result
    bool isRepairExecute = false;  // a paid repair (video) is in progress
    int lastResultCode = -1;
    int lastBoxIndex = -1;        // the box drawn at the last arrival (-1 none)
    float DeliveredFraction = 0;  // P of the last settlement
    int DeliveredUnits = 0;       // units credited to the destination at the last arrival
    DateTime _interTimer;
    engine::Event<> onFinished;
    engine::Event<> onFinishVisible;

    // Random source of the settlement draws (box, luck, supply, parallel import): a number in
    // [lo, hi], both ends included. Tests replace it.
    std::function<float(float lo, float hi)> random;
    // The clock of the interstitial pacing (tests replace it).
    std::function<DateTime()> now;

    // ---- Finish placement
    // Walks the player's track and places the finish at its end; false (logged) when the track
    // has no last part. Called once the store is known.
    bool Init(DataManager* d);
    void setEnd(region_type type, float endPoint);
    // A route a voyage can run: at least one part, a last part (Distance 0), and a start that
    // is not the destination. `why` receives the reason when it is not.
    static bool IsTrackPlayable(const DataManager& d, std::string* why = nullptr);
    // Switches the gameplay camera's bounds to the finish polygon.
    void FinishCameraBounds(engine::PolygonCollider2D* polygon);

    // ---- Result screen
    void OpenMenu(int type);
    void OpenPanel(bool isGood);
    void Delay(float Time, std::function<void()> Callback);
    void AdsReward();
    void AdsRewardCallBack();
    int MultiplyReward(int _reward, int _addReward, engine::Text* _rewardText, engine::Text* _bonusText);
    void GoMap();
    void GoMenu();
    void acceptReward();
    void DisableFlags();
    void leaveRace();
    void RestartRace();
    bool IsShowInter() const;
    void PlatformPumpAds();
    void CompleteFinishEvent();
    // Debug entries.
    void TestFinish() { OpenMenu(0); }
    void TestBad1Finish() { OpenMenu(1); }
    void TestBad2Finish() { OpenMenu(2); }
    void TestBad3Finish() { OpenMenu(3); }
    void TestBad4Finish() { OpenMenu(4); }
    void testBag();

    // ---- Failure panel and repairs
    void CargoRepair(bool isFree);
    void CargoRepairAds();
    void ShipRepair(bool isFree);
    void ShipRepairAds();
    void WinchRepair(bool isFree);
    void WinchRepairGold();
    void WinchRepairAds();
    void AddFuelGold(bool isFree);
    void AddFuelSilver(bool isFree);
    void AddFuelAds();
    void CargoRepairNow();
    void ShipRepairNow();
    void RepairWinchNow();
    void ContinueGame();
    // The failure panel takes an operation now: it is open and no video repair is running.
    bool CanRepair() const { return isOpen && !isRepairExecute && finish_type == FinishType::lose; }
    // LevelEnd has been counted for this voyage.
    bool isLevelEndCounted() const { return levelEndCounted_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

  private:
    void settle(ShipController* ship, int type);
    // The result panel from the settlement it shows.
    void applyPanel(int type, const VoyageSettlement& r, const DM_cargo* cargo);
    // The settlement's inputs, read from the store, the barge and the tug.
    VoyageSettlementInput settlementInput(const ShipController& ship, int type) const;
    void countLevelEnd();
    void refuel();
    bool payGold(int cost, const char* reason);
    // A rewarded video for a repair; the repair runs only while this result's panel is still
    // open when the reward arrives.
    void videoRepair(const std::string& placement, std::function<void()> repair);
    void postponeInter();
    PlatformController* barge() const;
    float rnd(float lo, float hi) const;
    DateTime clockNow() const;

    bool levelEndCounted_ = false;
    int openSerial_ = 0;  // bumped by every OpenMenu that opens the panel
};

}  // namespace rivertow
