/*
 * Fills one row from a stage record and picks the panel it shows. Set does the whole job on each
 * redraw: texts and icon, one resource row per requirement, the progress, then the stage,
 * completed or reward panel. SetRewards fills the reward panel from CurLevel, and sizeTo gives the
 * row the height of the panel shown. The level, the store and stockStantion are held as plain
 * pointers that the row does not own. The claim button only forwards to the callback given last.
 */
#include "map/Stage_item.h"

#include "core/DataManager.h"
#include "map/Stage_resource_item.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void Stage_item::Reflect(engine::FieldVisitor& v) {
    v.field("StagePanel", StagePanel)
        .field("CurrentPanel", CurrentPanel)
        .field("ComplitedPanel", ComplitedPanel)
        .field("ComplitedTitlePanel", ComplitedTitlePanel)
        .field("RewardPanel", RewardPanel)
        .field("TutorialGlow", TutorialGlow)
        .field("Title", Title)
        .field("Title2", Title2)
        .field("Title3", Title3)
        .field("RewardSilver", RewardSilver)
        .field("RewardGold", RewardGold)
        .field("RewardBox", RewardBox)
        .field("ProgressText", ProgressText)
        .field("Icon", Icon)
        .field("RewardBoxIcon", RewardBoxIcon)
        .field("ProgressSlider", ProgressSlider)
        .field("ClaimButton", ClaimButton)
        .field("ResourceList", ResourceList)
        .field("ResourceTemplate", ResourceTemplate);
}

// stockStantion has to be set before this call, because the stock is read here; without a station
// every stock counts as 0. The panels are decided at the end from isCurrent, isComplited and the
// level's own isClaim mark.
void Stage_item::Set(const std::string& title, const std::string& icon, DM_stantion::Level* level,
                     DataManager* d, bool isCurrent, bool isComplited, std::function<void()> Callback) {
    callback = std::move(Callback);
    data = d;
    CurLevel = level;
    // Set runs again on each redraw, so bound_ lets the listener be added only once; adding it
    // each time would run the claim several times per click. ApplayReward reads callback at the
    // moment of the click, so a later Set changes the action without touching the button.
    if (!bound_ && ClaimButton) {
        bound_ = true;
        engine::Ref<Stage_item> self(this);
        ClaimButton->onClick.AddListener([self] {
            if (self) self->ApplayReward();
        });
    }
    for (auto* t : {Title.get(), Title2.get(), Title3.get()})
        if (t) t->set_text(title);
    if (Icon) Icon->set_sprite(icon);
    // Without a level or a store the row gets its title and icon only; its panels and progress
    // stay as they were.
    if (!level || !d) return;

    // Resource rows are made the first time and reused while the requirement count stays.
    if (resources.size() != level->price.size() && ResourceList) {
        for (auto& r : resources)
            if (r) engine::Object::Destroy(r->gameObject());
        resources.clear();
        // Going from the last index down, a removal cannot shift the children still to be visited.
        // The template is spared because the copies below are made from it.
        for (int i = ResourceList->transform()->childCount() - 1; i >= 0; --i) {
            engine::GameObject* c = ResourceList->transform()->GetChild(i)->gameObject();
            if (!ResourceTemplate || c != ResourceTemplate->gameObject()) engine::Object::Destroy(c);
        }
        if (ResourceTemplate)
            for (std::size_t i = 0; i < level->price.size(); ++i) {
                engine::GameObject* go =
                    engine::Instantiate(ResourceTemplate->gameObject(), ResourceList->transform());
                go->set_name("Resource_" + std::to_string(i));
                go->SetActive(true);
                resources.emplace_back(go->GetComponent<Stage_resource_item>());
            }
    }
    int held = 0, needed = 0;
    for (std::size_t i = 0; i < level->price.size(); ++i) {
        const auto& p = level->price[i];
        DM_cargo* cargo = d->getCargo(p.id_cargo);
        const int stock =
            stockStantion ? static_cast<int>(stockStantion->getInventoryCount(p.id_cargo, false)) : 0;
        if (i < resources.size() && resources[i]) {
            Stage_resource_item* row = resources[i].get();
            row->Cargo = cargo;
            row->Stantion = stockStantion;
            // Only the current stage shows its stock; the others read 0 against the request even
            // when the station holds that cargo.
            row->Set(cargo ? cargo->iconMini : "", cargo ? cargo->getName() : "", isCurrent ? stock : 0,
                     p.countCargo, cargo ? d->getPrefix(cargo->Prefix) : "");
        }
        if (isCurrent) {
            // Each stock is capped at its own request, so a surplus of one cargo cannot stand in
            // for another: requests of 10 and 30 with stocks of 50 and 6 give 16 held of 40
            // needed, a progress of 0.4.
            held += std::min(std::max(stock, 0), p.countCargo);
            needed += p.countCargo;
        }
    }
    float progress = 0;
    // A current stage that asks for nothing counts as full, which also avoids a division by zero.
    if (isCurrent) progress = needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f;
    if (ProgressSlider) ProgressSlider->set_value(progress);
    if (ProgressText) ProgressText->set_text(engine::FormatNumber(progress * 100.0f, "N1") + "%");

    SetShown(CurrentPanel, isCurrent);
    SetShown(RewardPanel, false);
    if (isComplited) {
        SetShown(ComplitedPanel, true);
        SetShown(ComplitedTitlePanel, true);
        SetShown(StagePanel, false);
        sizeTo(ComplitedPanel);
    } else {
        SetShown(ComplitedPanel, false);
        SetShown(ComplitedTitlePanel, false);
        SetShown(StagePanel, true);
        sizeTo(StagePanel);
    }
    // The offer needs full progress, and held equal to needed divides to exactly 1. An unclaimed
    // row was sized to StagePanel just above and keeps that height when the reward panel takes its
    // place.
    if ((isCurrent || level->price.empty()) && progress >= 1.0f && !level->rewards.isClaim) {
        SetShown(RewardPanel, true);
        SetShown(StagePanel, false);
        SetRewards();
    } else if (level->rewards.isClaim) {
        SetShown(RewardPanel, false);
        SetShown(StagePanel, false);
    }
}

void Stage_item::SetRewards() {
    if (!CurLevel) return;
    const auto& r = CurLevel->rewards;
    if (RewardSilver) RewardSilver->set_text(std::to_string(r.Silver));
    if (RewardGold) RewardGold->set_text(std::to_string(r.Gold));
    // The RewardBox text is shared: a reward with Energy above 0 shows its energy there, and only
    // otherwise the box count. A Box index outside data->Boxes leaves the icon as it is.
    if (r.Energy <= 0) {
        if (RewardBoxIcon && data && r.Box >= 0 && r.Box < static_cast<int>(data->Boxes.size()))
            RewardBoxIcon->set_sprite(data->Boxes[static_cast<std::size_t>(r.Box)].Icon);
        if (RewardBox) RewardBox->set_text(std::to_string(r.countBox));
    } else if (RewardBox) {
        RewardBox->set_text(std::to_string(r.Energy));
    }
}

// Copies the panel's height to the row and, if there is one, to its LayoutElement, so that a
// parent layout reserves the same space. The row's width is kept.
void Stage_item::sizeTo(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return;
    auto* from = engine::RectTransform::Find(panel.get());
    if (!from) return;
    const float h = from->sizeDelta().y;
    if (auto* rt = engine::RectTransform::Find(gameObject())) rt->set_sizeDelta({rt->sizeDelta().x, h});
    if (auto* le = gameObject()->GetComponent<engine::LayoutElement>()) le->set_preferredHeight(h);
}

// Show and Hide switch the panels without looking at the level; the next full Set decides them
// anew.
void Stage_item::Show() {
    SetShown(ComplitedPanel, false);
    SetShown(StagePanel, true);
    sizeTo(StagePanel);
}

void Stage_item::Hide() {
    SetShown(ComplitedPanel, true);
    SetShown(StagePanel, false);
    sizeTo(ComplitedPanel);
}

void Stage_item::ApplayReward() {
    if (callback) callback();
}

REGISTER_COMPONENT(Stage_item) {
    t.method("ApplayReward", &Stage_item::ApplayReward)
        .method("Show", &Stage_item::Show)
        .method("Hide", &Stage_item::Hide);
}

}  // namespace rivertow
