#pragma once
// CapitanWindow: the captains. It lists every captain (buy a locked one for gold after a yes/no
// question, choose a bought one as the current captain), shows the shown captain's learned
// skills as seven slots with level pips and the text of one selected skill, and keeps the main
// menu's captain button up to date: its small icon, its glow while the captain tutorial runs,
// and the upgrade markers that say a skill of the tree can be bought now. Game time stands
// still while the window is open.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class SkillTree;
class WindowButton;
struct DM_capitan;
struct DM_skill;

// One captain row.
class CapitanList_item : public engine::Component {
  public:
    engine::Ref<engine::GameObject> BuyPanel, AvaiblePanel, ActivatedPanel, SelectedBorder;
    engine::Ref<engine::GameObject> PriceContainer, NameContainer;
    engine::Ref<engine::Text> Cost, NameText;
    engine::Ref<engine::Image> IconCapitan;
    engine::Ref<engine::Button> button;

    DM_capitan* Capitan = nullptr;

    void Init(DM_capitan* capitan, std::function<void(CapitanList_item*)> callback, bool isCurrent);
    void UpdateState(bool isCurrent);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::function<void(CapitanList_item*)> _callback;
    bool _bound = false;
};

// One skill slot: a learned skill with its level pips, or an empty slot.
class SkillList_item : public engine::Component {
  public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> Selceted;  // the selection frame
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> ProgressBar;
    std::vector<engine::Ref<engine::GameObject>> LevelMarkers;  // level pips, in order

    DM_skill* skill = nullptr;  // null for an empty slot

    void Init(DM_skill* skill, std::function<void(SkillList_item*)> callback, int skillLvl);
    // Pips hidden with no skill or the base skill; else pip i lit when level >= i.
    void SetProgress(int level);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::function<void(SkillList_item*)> _callback;
    bool _bound = false;
};

class CapitanWindow : public engine::Component {
  public:
    static constexpr int SlotCount = 7;

    // Settings (scene data).
    engine::Ref<engine::Text> Name, PriceUpgrade, SkillName, Description, Experience;
    engine::Ref<engine::Image> Icon, CapitanButtonIcon;
    engine::Ref<engine::GameObject> SkillList, CapitansList;
    engine::Ref<SkillList_item> SkillTemplate;
    engine::Ref<CapitanList_item> CapitanTemplate;
    engine::Ref<engine::Button> BuyButton;
    std::vector<engine::Ref<engine::GameObject>> UpgradeMarkers;
    engine::Ref<rivertow::SkillTree> SkillTreeScript;
    engine::Ref<WindowButton> SkillsButton;
    engine::Ref<engine::GameObject> m_CapitanButtonGlow;

    // State.
    std::vector<engine::Ref<SkillList_item>> SkillItems;  // slots of learned skills
    std::vector<engine::Ref<SkillList_item>> emptySlots;  // the padding up to seven slots
    engine::Ref<SkillList_item> lastItem;
    engine::Ref<CapitanList_item> lastCapItem;
    DM_capitan* CurrentCapitan = nullptr;
    bool isOpenSkills = false;
    std::vector<engine::Ref<CapitanList_item>> m_CapitansList;

    void Init();
    void Open();
    void Close();
    void SelectCapitan(CapitanList_item* row);
    void SelectSkill(SkillList_item* slot);
    void BuyCapitan();
    void SetCapitanButtonComponents(bool isAfterTutor);
    void UpdateAfterTutor() { SetCapitanButtonComponents(true); }
    void RefrashText();
    // Draws the shown captain's slots again while the window is shown (after the skill tree
    // changed them).
    void RefrashSkills();
    bool OpenSkills();
    void DrawSkill(bool isDrawNull);
    void DrawCapitans();
    void ConvertCapitansSkills();

    // The player's current captain, bounds-checked: a saved index past the list is logged and
    // read as the first captain. Null only when there are no captains at all.
    static DM_capitan* PlayerCapitan(DataManager& data);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void onData(DataManager* d);
    void clearSlots();

    engine::Ref<DataManager> _data;  // reads null once the store is gone
    bool _listening = false;
    bool _timeStopped = false;  // Open paused the game; Close resumes it
};

}  // namespace rivertow
