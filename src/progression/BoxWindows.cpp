/*
 * Lists the owned boxes and turns opened ones into credited rewards. An opening runs in a fixed
 * order: Clear drops the previous results, GetRewards merges the drops into Rewards, record notes
 * the boxes, and ShowRewardsUI credits, shows and saves before Open refreshes the list.
 * rewardList_Items outlives that call, because RewardMultiplier later reads the shown amounts from
 * it to pay the extra. Box kinds are addressed by their position in DataManager::Boxes throughout.
 */
#include "progression/BoxWindows.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/AudioManager.h"
#include "ui/BoxAnimation.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

namespace {
constexpr std::size_t kRewardsPerRow = 3;
// SpawnPoint grows by this much for each opened kind: two kinds make it 900 wide.
constexpr float kSpawnWidthPerKind = 450;
constexpr float kSpawnHeight = 100;
}  // namespace

// ---- ListBox_item ----

void ListBox_item::Reflect(engine::FieldVisitor& v) {
    v.field("Icon", Icon).field("Count", Count).field("button", button);
}

// Called again at every refresh of the window, so it must bear repetition: the callback is
// replaced, while the click listener is added once. An empty icon name leaves the former sprite in
// place.
void ListBox_item::set(const DM_box& box, int index, std::function<void(int)> callback) {
    BoxIndex = index;
    boxId_ = box.ID;
    callback_ = std::move(callback);
    if (Icon && !box.Icon.empty()) Icon->set_sprite(box.Icon);
    if (Count) Count->set_text(std::to_string(box.CountBox));
    // The listener reads callback_ and BoxIndex at the time of the click, so one registration
    // stays right after later calls. A second one would select twice per click.
    if (button && !bound_) {
        bound_ = true;
        engine::Ref<ListBox_item> self(this);
        button->onClick.AddListener([self] {
            // The row's position selects: a box ID that drifted from its position in the list
            // would otherwise open another kind than the one shown.
            if (self && self->callback_) self->callback_(self->BoxIndex);
        });
    }
}

// ---- RewardList_item ----

void RewardList_item::Reflect(engine::FieldVisitor& v) {
    v.field("SilverIcon", SilverIcon)
        .field("GoldIcon", GoldIcon)
        .field("FuelIcon", FuelIcon)
        .field("ExperienceIcon", ExperienceIcon)
        .field("EnergyIcon", EnergyIcon)
        .field("FlagIcon", FlagIcon)
        .field("CountText", CountText);
}

void RewardList_item::AddCount(int n) {
    count += n;
    if (CountText) TextMeshExtensions::SetNumericText(CountText.get(), count);
}

void RewardList_item::set(DM_box::Drop::type type, int _count) {
    using T = DM_box::Drop::type;
    // Each icon is switched on or off by comparison with the kind, so an item that showed Gold
    // before shows only Silver after a set to Silver. Unassigned icons are skipped, and the amount
    // still shows.
    const std::pair<engine::Ref<engine::GameObject>*, T> icons[] = {
        {&SilverIcon, T::Silver},         {&GoldIcon, T::Gold},     {&FuelIcon, T::Fuel},
        {&ExperienceIcon, T::Experience}, {&EnergyIcon, T::Energy}, {&FlagIcon, T::Flag}};
    for (const auto& [icon, t] : icons)
        if (*icon) (*icon)->SetActive(t == type);
    DropType = type;
    count = _count;
    if (CountText) TextMeshExtensions::SetNumericText(CountText.get(), count);
}

// count takes its new value at once; only the text runs up to it. Whoever needs the old amount has
// to read it before this call, as RewardMultiplier does.
void RewardList_item::MultiplierCount(int multiplier) {
    count *= multiplier;
    if (CountText) TextMeshExtensions::SetNumericText(CountText.get(), count, true, "", 0, 0.45f);
}

// ---- BoxWindows ----

void BoxWindows::Reflect(engine::FieldVisitor& v) {
    v.field("Boxes", Boxes)
        .field("SpawnPoint", SpawnPoint)
        .field("CurrentBoxIcon", CurrentBoxIcon)
        .field("CurrentBoxName", CurrentBoxName)
        .field("CurrentBoxDescription", CurrentBoxDescription)
        .field("OpenOneButton", OpenOneButton)
        .field("OpenAllButton", OpenAllButton)
        .field("OpenBoxWindowObject", OpenBoxWindowObject)
        .field("RewardListItem", RewardListItem)
        .field("RowTemplate", RowTemplate)
        .field("ListRewards", ListRewards)
        .field("Sound", Sound)
        .field("SoundDelay", SoundDelay);
}

// Without data it hides the opening panel and asks for the data manager, whose callback stores it
// and calls Open again. Later calls leave the panel alone, which matters because ShowRewardsUI
// ends with Open while the panel is showing.
void BoxWindows::Open() {
    if (!_data) {
        if (OpenBoxWindowObject) OpenBoxWindowObject->SetActive(false);
        engine::Ref<BoxWindows> self(this);
        DataManager::getInstance([self](DataManager* d) {
            if (!self || !d) return;
            self->_data = d;
            self->Open();
        });
        return;
    }
    // Rows and records need not match in number: 3 rows for 5 records fill 3, and 5 rows for 3
    // records leave the last 2 untouched.
    const int rows = static_cast<int>(std::min(Boxes.size(), _data->Boxes.size()));
    engine::Ref<BoxWindows> self(this);
    for (int i = 0; i < rows; ++i)
        if (ListBox_item* row = Boxes[static_cast<std::size_t>(i)].get())
            row->set(_data->Boxes[static_cast<std::size_t>(i)], i, [self](int id) {
                if (self) self->selectBox(id);
            });
    // Off until selectBox decides from the counts; with no rows at all they stay off.
    if (OpenOneButton) OpenOneButton->set_interactable(false);
    if (OpenAllButton) OpenAllButton->set_interactable(false);
    // Picks the last row that has a box: counts 2, 0, 1, 0 give row 2. When nothing is owned, row
    // 0 is selected and shown with both open buttons disabled. As every shown opening ends in
    // Open, the selection is chosen anew each time.
    int pick = 0;
    for (int i = rows - 1; i >= 0; --i)
        if (_data->Boxes[static_cast<std::size_t>(i)].CountBox > 0) {
            pick = i;
            break;
        }
    if (rows > 0) selectBox(pick);
}

// Takes a row position, not a box ID. A position outside the rows is logged and changes nothing,
// so CurrentBox keeps its last valid value.
void BoxWindows::selectBox(int id) {
    if (!_data) return;
    const int rows = static_cast<int>(std::min(Boxes.size(), _data->Boxes.size()));
    if (id < 0 || id >= rows) {
        engine::Log::Warningf("BoxWindows: no box row {0}; selection unchanged", id);
        return;
    }
    CurrentBox = id;
    const DM_box& box = _data->Boxes[static_cast<std::size_t>(id)];
    if (CurrentBoxIcon && !box.Icon.empty()) CurrentBoxIcon->set_sprite(box.Icon);
    if (CurrentBoxName) CurrentBoxName->set_text(box.getName());
    if (CurrentBoxDescription) CurrentBoxDescription->set_text(box.getDesc());
    if (OpenOneButton) OpenOneButton->set_interactable(box.CountBox > 0);
    bool any = false;
    // Looks at the same rows that OpenAllBoxes goes through, so boxes of a record without a row do
    // not enable the button.
    for (int i = 0; i < rows; ++i) any = any || _data->Boxes[static_cast<std::size_t>(i)].CountBox > 0;
    if (OpenAllButton) OpenAllButton->set_interactable(any);
}

// Has to run before the draws of a new opening. Totals left in Rewards would be credited a second
// time by ShowRewardsUI, and multiplied_ left set would refuse the video for the new opening.
void BoxWindows::Clear() {
    m_OpenedBoxes.clear();
    for (auto& row : m_RowObjects)
        if (row) engine::Object::Destroy(row.get());
    m_RowObjects.clear();
    rewardList_Items.clear();
    Rewards.clear();
    multiplied_ = false;
    if (SpawnPoint) {
        engine::Transform* sp = SpawnPoint->transform();
        for (int i = 0; i < sp->childCount(); ++i) engine::Object::Destroy(sp->GetChild(i)->gameObject());
    }
}

// Keeps one entry per kind, since the number of entries sets the width and scale of the picture
// area and each entry makes one picture.
void BoxWindows::record(int index, int count) {
    for (auto& [i, n] : m_OpenedBoxes)
        if (i == index) {
            n += count;
            return;
        }
    m_OpenedBoxes.emplace_back(index, count);
}

// Opens one box of the selected kind. The checks come before Clear, so a press with nothing to
// open leaves the last results as they were.
void BoxWindows::OpenBox() {
    if (!_data || CurrentBox < 0 || CurrentBox >= static_cast<int>(_data->Boxes.size())) return;
    if (_data->Boxes[static_cast<std::size_t>(CurrentBox)].CountBox <= 0) return;
    Clear();
    record(CurrentBox, 1);
    GetRewards(CurrentBox);
    ShowRewardsUI();
}

// Draws every owned box of the listed kinds into one set of totals. Counts 2, 0, 3 lead to five
// draws and the entries (0, 2) and (2, 3). With no box owned it stops after Clear: no panel,
// credit or save.
void BoxWindows::OpenAllBoxes() {
    if (!_data) return;
    Clear();
    CurrentBox = 0;
    const int rows = static_cast<int>(std::min(Boxes.size(), _data->Boxes.size()));
    for (int i = 0; i < rows; ++i) {
        // Copied before the draws, so that both the loop and the recorded number use the count
        // from before the opening, whatever OpenBox does to it.
        const int n = _data->Boxes[static_cast<std::size_t>(i)].CountBox;
        if (n <= 0) continue;
        CurrentBox = i;
        for (int k = 0; k < n; ++k) GetRewards(i);
        record(i, n);
    }
    if (m_OpenedBoxes.empty()) return;
    ShowRewardsUI();
}

// Adds to Rewards without crediting, so that a run of many boxes pays each kind once, in
// ShowRewardsUI.
void BoxWindows::GetRewards(int index) {
    if (!_data || index < 0 || index >= static_cast<int>(_data->Boxes.size())) return;
    for (const DM_box::Drop& drop : _data->Boxes[static_cast<std::size_t>(index)].OpenBox()) {
        const int amount = drop.getCount();
        if (drop.DropType == DM_box::Drop::type::Flag) continue;  // pays nothing: not shown
        // Silver 50, Gold 5, Silver 30 end up as Silver 80 and Gold 5: the first drop of a kind
        // fixes its place, later ones only add to it.
        auto it = std::find_if(Rewards.begin(), Rewards.end(),
                               [&](const BoxReward& r) { return r.DropType == drop.DropType; });
        if (it != Rewards.end())
            it->Count += amount;
        else
            Rewards.push_back({drop.DropType, amount});
    }
}

// Changes the player record only; both callers save once after their last credit. A new drop kind
// needs a case here, or it would be shown and pay nothing.
void BoxWindows::Credit(DM_player& player, DM_box::Drop::type type, int amount) {
    using T = DM_box::Drop::type;
    switch (type) {
        case T::Silver:
            player.AddSilver(amount);
            break;
        case T::Gold:
            player.AddGold(amount);
            break;
        case T::Energy:
            player.AddEnergy(amount);
            break;
        case T::Fuel:
            player.AddFuel(static_cast<float>(amount), false);
            break;
        case T::Experience:
            player.AddExperience(amount);
            break;
        case T::Flag:
            break;
    }
}

// Expects _data to be set and Rewards and m_OpenedBoxes to be filled, which OpenBox and
// OpenAllBoxes see to. Crediting happens in the loop that builds the items, so it must run once
// per opening.
void BoxWindows::ShowRewardsUI() {
    engine::Transform* rowParent = ListRewards ? ListRewards.get() : nullptr;
    engine::GameObject* row = nullptr;
    // Without a row template, row stays null and the loop below makes no items.
    auto newRow = [&] {
        row = RowTemplate ? engine::Instantiate(RowTemplate.get(), rowParent) : nullptr;
        if (row) {
            row->SetActive(true);
            m_RowObjects.emplace_back(row);
        }
    };
    newRow();
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        // The first row exists before the loop, hence i > 0. Five rewards give a row of three,
        // then a new row at i = 3 with the other two.
        if (i > 0 && i % kRewardsPerRow == 0) newRow();
        const BoxReward& r = Rewards[i];
        if (RewardListItem && row) {
            engine::GameObject* item = engine::Instantiate(RewardListItem.get(), row->transform());
            item->SetActive(true);
            if (auto* ui = item->GetComponent<RewardList_item>()) {
                ui->set(r.DropType, r.Count);
                rewardList_Items.emplace_back(ui);
            }
        }
        // Stands outside the check for the templates: the player is paid even when the reward
        // cannot be drawn.
        Credit(_data->player, r.DropType, r.Count);
    }
    // The first row is made even when there is nothing to put in it, for example when only Flag
    // drops came up; such a row is hidden.
    for (auto& ro : m_RowObjects)
        if (ro && ro->transform()->childCount() == 0) ro->SetActive(false);

    if (OpenBoxWindowObject) OpenBoxWindowObject->SetActive(true);
    // An opening that follows within SoundDelay replaces the waiting sound, so the two do not both
    // play.
    if (soundInvoke_) CancelInvoke(soundInvoke_);
    soundInvoke_ = Invoke(
        [this] {
            soundInvoke_ = 0;
            if (AudioManager* a = AudioManager::inctance(); a && Sound) a->PlayEffect(Sound, 1);
        },
        SoundDelay);

    const int kinds = static_cast<int>(m_OpenedBoxes.size());
    if (SpawnPoint) {
        SpawnPoint->set_sizeDelta({kSpawnWidthPerKind * static_cast<float>(kinds), kSpawnHeight});
        // Up to three kinds keep full size, and each further one takes off 0.15: four give 0.85,
        // five give 0.7.
        const float s = kinds > 3 ? 1.0f - 0.15f * static_cast<float>(kinds - 3) : 1.0f;
        SpawnPoint->transform()->set_localScale({s, s, s});
        for (const auto& [index, n] : m_OpenedBoxes) {
            const DM_box& box = _data->Boxes[static_cast<std::size_t>(index)];
            // A kind without a picture is skipped here, though it has been counted in the width
            // and scale above.
            if (box.PrefabAnim.empty()) continue;
            engine::GameObject* anim = engine::Instantiate(box.PrefabAnim, SpawnPoint->transform());
            if (!anim) {
                engine::Log::Warningf("BoxWindows: no opening picture \"{0}\" for box {1}", box.PrefabAnim,
                                      index);
                continue;
            }
            if (auto* a = anim->GetComponentInChildren<BoxAnimation>(true)) a->SetOpenCount(n);
        }
    }
    // One save covers the credits of the whole opening. Open then rereads the counts for the rows
    // and buttons.
    _data->SaveData(true);
    Open();
}

// Works from the shown items, not from Rewards, so what is paid matches what the player sees. The
// flag is set before paying, and Clear lifts it for the next opening; with no items shown the call
// does not use it up.
void BoxWindows::RewardMultiplier(int multiplier) {
    if (!_data || multiplied_ || rewardList_Items.empty()) return;
    multiplied_ = true;
    // The plain amount was credited at the opening, so only the rest is due: with multiplier 2, an
    // item of 80 credits 80 more and then shows 160.
    const int extraTimes = std::clamp(multiplier - 1, 0, 10);
    for (auto& ref : rewardList_Items) {
        RewardList_item* item = ref.get();
        if (!item) continue;
        // Must come before MultiplierCount, which overwrites count; the other way round the extra
        // would be worked out from the raised amount.
        Credit(_data->player, item->DropType, item->count * extraTimes);
        item->MultiplierCount(multiplier);
    }
    _data->SaveData(true);
}

// Overwrites the chosen kind's owned count with 1 before drawing. The drops go to the log alone:
// this method credits nothing, shows no panel and does not save.
void BoxWindows::test_box_open() {
    if (!_data || _data->Boxes.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(_data->Boxes.size()));
    _data->Boxes[static_cast<std::size_t>(i)].CountBox = 1;
    for (const DM_box::Drop& d : _data->Boxes[static_cast<std::size_t>(i)].OpenBox())
        engine::Log::Debug(
            fmt::format("Boxes: box {0} drop {1} x{2}", i, static_cast<int>(d.DropType), d.getCount()));
}

REGISTER_COMPONENT(ListBox_item) {}
REGISTER_COMPONENT(RewardList_item) {}
// selectBox and RewardMultiplier are not registered by name: they are called from C++, by the row
// callbacks and by BoxOpenWindow.
REGISTER_COMPONENT(BoxWindows) {
    t.method("Open", &BoxWindows::Open)
        .method("OpenBox", &BoxWindows::OpenBox)
        .method("OpenAllBoxes", &BoxWindows::OpenAllBoxes)
        .method("test_box_open", &BoxWindows::test_box_open);
}

}  // namespace rivertow
