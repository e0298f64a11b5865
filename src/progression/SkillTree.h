#pragma once
// SkillTree: the current captain's skill tree. Tiers (`SkillTree_Group`) hold skill nodes
// (`SkillTree_item`) joined by lines to the nodes of the next tier; the player learns one node
// per tier with experience (only nodes that a learned node leads to), raises a learned skill to
// levels 1 and 2 with gold, and once per cool-down, after a rewarded video, resets the captain
// to the base skill with the tier prices refunded. Node and tier states live in the display
// only: the saved state is the captain's learned skills and reset timer.
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class GraphMeshDraw;
class SkillTree_Group;
struct DM_capitan;
struct DM_skill;
struct LevelBonus;

// One price of a tier: entry 0 is the experience to learn a skill of the tier, entries 1 and 2
// the gold to raise it to levels 1 and 2. The currency is designer information only.
struct GroupLEvelsPrice {
    int Price = 0;
    int CurrencyType = 0;
    void Reflect(engine::FieldVisitor& v);
};

struct SkillGroupPrices {
    engine::Ref<SkillTree_Group> Group;
    std::vector<GroupLEvelsPrice> Prices;
    void Reflect(engine::FieldVisitor& v);
};

class SkillTree_item : public engine::Component {
  public:
    struct connectedPath {
        engine::Ref<SkillTree_item> EndItem;
        engine::Ref<GraphMeshDraw> Path;  // created on first use
        void Reflect(engine::FieldVisitor& v);
    };

    // Settings (scene data).
    int id_data = 0;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> button;
    engine::Color WalkedPathColor = engine::Color::green();
    engine::Color StandartPathColor = engine::Color::gray();
    engine::Color AvaiblePathColor = engine::Color::white();
    engine::Color AlphaColorIcon{1, 1, 1, 0.4f};
    engine::Ref<engine::GameObject> Lock, AvaiblePanel, UnavaiblePanel, WalkedPanel, ExploredPanel,
        SelectedPanel;
    engine::Ref<engine::GameObject> ProgressBar;
    std::vector<engine::Ref<engine::GameObject>> LevelMarkers;
    engine::Ref<engine::GameObject> m_ArrowUpgradeMarker;
    std::vector<connectedPath> ConnectedSkill;

    // State.
    bool isSelected = false;
    bool Interactable = true;
    bool IsAvaible = false;
    bool IsExplored = false;
    int SkillLevel = -1;
    bool IsCanUpgrade = false;
    SkillTree_Group* group = nullptr;
    DM_skill* _skill = nullptr;
    engine::Event<SkillTree_item*> onClick;

    bool IsPayed() const { return SkillLevel >= 0; }
    SkillTree_Group* GetSkillGroup() const { return group; }

    void Init(DataManager* data, engine::Transform* LinesParent, SkillTree_Group* group,
              engine::Transform* MarkersParent);
    void Click();
    void Select();
    void Deselect();
    void setInteractable(bool active, bool GroupExplored = false);
    void setAvaible(bool active);
    void Explored(bool isNextSetAvaible);
    void Payed();
    void UpdateProgressBar();
    void UpgradeMarker(bool on);
    void DrawAllPath();
    void setAllPathColor(engine::Color c);
    void setPathColor(connectedPath& path, engine::Color c);
    connectedPath* getPathTo(const SkillTree_item* node);
    void setWalked(connectedPath& path);
    void setNotWalked();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    GraphMeshDraw* ensurePath(connectedPath& p);
    void iconColour();
    DataManager* _data = nullptr;
    engine::Transform* _linesParent = nullptr;
};

class SkillTree_Group : public engine::Component {
  public:
    engine::Ref<SkillTree_Group> PrevGroup;  // none for tier 0
    std::vector<engine::Ref<SkillTree_item>> Items;
    engine::Ref<engine::GameObject> BGPanel, CurrentPanel;
    engine::Event<SkillTree_item*> onSelect;

    engine::Ref<SkillTree_item> currentItem;
    bool isAcive = true;
    bool isPayed = false;
    bool isExplored = false;
    bool isCurrent = false;

    void Init(DataManager* data, engine::Transform* LinesParent, engine::Transform* MarkersParent);
    void onClick(SkillTree_item* node);
    void DeselectAll();
    void Deselect(SkillTree_item* keep);
    void setInteractable(bool active);
    void selectSkillID(int id);
    void SkillExplored(bool isPayedNext);
    void SkillPayed();
    void DrawWalkedPath(SkillTree_item* node);
    void UpdateUpgradeMarkers(const SkillGroupPrices* prices);
    void SetMainParentToItems();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void panels();
    DataManager* _data = nullptr;
};

class SkillTree : public engine::Component {
  public:
    // Settings (scene data).
    std::vector<SkillGroupPrices> SkillsPrice;
    engine::Ref<engine::GameObject> LinesParent, MarkersParent, LockerTouch;
    engine::Ref<engine::Text> SkillName, SkillDescription;
    engine::Ref<engine::Image> SkillIcon;
    engine::Ref<engine::Button> SkillExploredButton, SkillPayButton, ResetButton;
    engine::Ref<engine::GameObject> ResetButtonText, ResetDescription;
    engine::Ref<engine::Text> TimerText, CostExploreSkillText, CostSkillText;
    engine::Ref<engine::GameObject> m_UpgradeContainer;
    std::vector<engine::Ref<engine::Text>> m_UpgradeTexts;
    float m_ResetHoursTimer = 24;

    // State.
    std::vector<SkillTree_Group*> skillTree_Groups;
    DM_capitan* _capitan = nullptr;
    DM_skill* _currentSkill = nullptr;
    engine::Ref<SkillTree_item> currentSkillItem;
    int _skillCost = 0;
    DateTime m_ResetTimer;
    bool isTimerRun = false;

    const std::vector<SkillGroupPrices>& GetSkillPrices() const { return SkillsPrice; }
    // The price list of a tier, or null when the designer data has none.
    const SkillGroupPrices* PricesOf(const SkillTree_Group* g) const;
    // Entry i (clamped to 0..2) of a tier's prices; 0 with a log line when the list lacks it.
    int PriceOf(const SkillTree_Group* g, int index) const;
    // The first tier with a node for the skill, and the tier that follows a tier; null if none.
    SkillTree_Group* GroupOfSkill(int skillId) const;
    SkillTree_Group* NextGroup(const SkillTree_Group* g) const;

    void Init();
    void SkillSelected(SkillTree_item* node);
    void RefrashText();
    void ExploreSkill();
    void PaySkill();
    void ResetSkills();
    void SetLevel(int L);
    void UpdateSkillMarkers();
    void SetUpgradeTexts(const std::vector<LevelBonus>& bonus, int currentLvl);
    void ClearResetTimer();

    // The reset reward itself (after the video): refunds, removes the learned skills but the
    // base one, starts the cool-down, saves and rebuilds.
    void ApplyReset();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void build(DataManager* d);
    void collectGroups();
    void hideButtons();
    void writeCost();
    void startHighlight(engine::Text* t);
    void stopHighlight();

    engine::Ref<DataManager> _data;  // reads null once the store is gone
    bool _listening = false;
    bool _resetting = false;  // a reset video is running
    engine::Ref<engine::Text> _highlighted;
    engine::Tween _highlight;
};

}  // namespace rivertow
