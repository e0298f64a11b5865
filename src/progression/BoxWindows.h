#pragma once
// The loot-box window: the list of box kinds with the number owned, the selected kind's
// picture, name and description, and opening one box of it or every owned box at once.
//
// Opening draws each box from its weighted drop table (DM_box::OpenBox, on the game's seeded
// random source), merges equal drop kinds into one total each (in the order the kinds first
// came up), credits the totals to the player and saves at once, then shows them in the opening
// panel in rows of three, with one box picture per opened kind. The panel's video doubles the
// shown amounts once per opening.
//
// Flag drops are not shown: nothing in the player record takes a flag from a box, and a row
// that pays nothing would promise what the player never gets.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/DM_box.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
struct AudioClip;
}

namespace rivertow {

class DataManager;
struct DM_player;

// One merged drop of an opening.
struct BoxReward {
    DM_box::Drop::type DropType = DM_box::Drop::type::Silver;
    int Count = 0;
};

// One row of the box list.
class ListBox_item : public engine::Component {
  public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Count;
    engine::Ref<engine::Button> button;
    int BoxIndex = -1;  // the DM_box shown, by its position in DataManager::Boxes

    // Shows the box's icon and count; a click on the row calls callback with the box's ID.
    void set(const DM_box& box, int index, std::function<void(int)> callback);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::function<void(int)> callback_;
    int boxId_ = -1;
    bool bound_ = false;
};

// One shown reward of the opening panel.
class RewardList_item : public engine::Component {
  public:
    engine::Ref<engine::GameObject> SilverIcon, GoldIcon, FuelIcon, ExperienceIcon, EnergyIcon, FlagIcon;
    engine::Ref<engine::Text> CountText;
    DM_box::Drop::type DropType = DM_box::Drop::type::Silver;
    int count = 0;

    int GetRewardCount() const { return count; }
    void AddCount(int n);
    // Shows only the icon of that kind and the amount.
    void set(DM_box::Drop::type type, int _count);
    // The amount grows `multiplier` times; the text counts up to it over 0.45 s.
    void MultiplierCount(int multiplier);

    void Reflect(engine::FieldVisitor& v) override;
};

class BoxWindows : public engine::Component {
  public:
    // Scene data.
    std::vector<engine::Ref<ListBox_item>> Boxes;  // one row per box record, in order
    engine::Ref<engine::RectTransform> SpawnPoint;
    engine::Ref<engine::Image> CurrentBoxIcon;
    engine::Ref<engine::Text> CurrentBoxName, CurrentBoxDescription;
    engine::Ref<engine::Button> OpenOneButton, OpenAllButton;
    engine::Ref<engine::GameObject> OpenBoxWindowObject;
    engine::Ref<engine::GameObject> RewardListItem;  // template of one shown reward
    engine::Ref<engine::GameObject> RowTemplate;     // template of a horizontal row of rewards
    engine::Ref<engine::Transform> ListRewards;      // parent of the rows
    const engine::AudioClip* Sound = nullptr;
    float SoundDelay = 1.1f;  // game seconds from the panel showing to the opening sound

    // Run-time.
    int CurrentBox = -1;
    engine::Ref<DataManager> _data;
    std::vector<engine::Ref<RewardList_item>> rewardList_Items;
    std::vector<engine::Ref<engine::GameObject>> m_RowObjects;
    std::vector<BoxReward> Rewards;
    std::vector<std::pair<int, int>> m_OpenedBoxes;  // box index → boxes opened, in opening order

    // Fills and refreshes the window (bound to the window's opening; also after each opening).
    void Open();
    void selectBox(int id);
    void OpenBox();
    void OpenAllBoxes();
    // The opening panel's video: every shown amount `multiplier` times (the extra credited and
    // saved). Once per opening: a second call before the next opening pays nothing.
    void RewardMultiplier(int multiplier);
    bool IsMultiplied() const { return multiplied_; }

    // A debug entry: one box of a random kind opened, its drops written to the log.
    void test_box_open();

    // Draws one box of record `index` and merges its drops into Rewards.
    void GetRewards(int index);
    // Credits one merged amount of a kind to the player (Flag credits nothing).
    static void Credit(DM_player& player, DM_box::Drop::type type, int amount);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void Clear();
    void ShowRewardsUI();
    void record(int index, int count);
    bool multiplied_ = false;
    std::uint64_t soundInvoke_ = 0;
};

}  // namespace rivertow
