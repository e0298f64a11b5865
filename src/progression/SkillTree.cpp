/*
 * Turns the captain's learned skills into tiers of nodes, and turns clicks and button presses back
 * into changes to that captain. The tree's build resets tiers and nodes from the record, then
 * SetLevel opens the tiers in ascending order. A click climbs from node to tier to tree, where
 * SkillSelected fixes the node and the price that ExploreSkill and PaySkill then charge. Those two
 * change the captain before refreshing the display, because each node caches its level in
 * SkillLevel. A reset runs Init again, so the whole set-up path has to bear being repeated.
 */
#include "progression/SkillTree.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GraphMeshDraw.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"
#include "progression/CapitanWindow.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"
#include "ui/ButtonExtensions.h"
#include "ui/TextMeshExtensions.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// A zero binary value stands for "no cool-down"; ClearResetTimer gets back to it by storing a
// default DateTime.
bool TimerSet(const DateTime& t) {
    return t.ToBinary() != 0;
}
// The captain's level of a skill, -1 when not learned or with no captain.
int LevelOf(const DM_capitan* cap, int skillId) {
    return cap ? cap->GetSkillLevel(skillId) : -1;
}
DM_capitan* CaptainOf(DataManager* d) {
    return d ? CapitanWindow::PlayerCapitan(*d) : nullptr;
}
constexpr engine::Color HighlightA{44 / 255.0f, 169 / 255.0f, 40 / 255.0f, 1};
constexpr engine::Color HighlightB{139 / 255.0f, 214 / 255.0f, 49 / 255.0f, 1};
}  // namespace

// ---- records ----

void GroupLEvelsPrice::Reflect(engine::FieldVisitor& v) {
    v.field("Price", Price).field("CurrencyType", CurrencyType);
}

void SkillGroupPrices::Reflect(engine::FieldVisitor& v) {
    v.field("Group", Group).field("Prices", Prices);
}

void SkillTree_item::connectedPath::Reflect(engine::FieldVisitor& v) {
    v.field("EndItem", EndItem).field("Path", Path);
}

// ---- SkillTree_item ----

void SkillTree_item::Reflect(engine::FieldVisitor& v) {
    // Only settings are listed. State such as SkillLevel, Interactable and IsAvaible is left out,
    // because Init works it out again from the captain.
    v.field("id_data", id_data)
        .field("Icon", Icon)
        .field("button", button)
        .field("WalkedPathColor", WalkedPathColor)
        .field("StandartPathColor", StandartPathColor)
        .field("AvaiblePathColor", AvaiblePathColor)
        .field("AlphaColorIcon", AlphaColorIcon)
        .field("Lock", Lock)
        .field("AvaiblePanel", AvaiblePanel)
        .field("UnavaiblePanel", UnavaiblePanel)
        .field("WalkedPanel", WalkedPanel)
        .field("ExploredPanel", ExploredPanel)
        .field("SelectedPanel", SelectedPanel)
        .field("ProgressBar", ProgressBar)
        .field("LevelMarkers", LevelMarkers)
        .field("m_ArrowUpgradeMarker", m_ArrowUpgradeMarker)
        .field("ConnectedSkill", ConnectedSkill);
}

// Runs again on every rebuild, so it puts flags and panels back explicitly. The node starts with
// IsAvaible false; SetLevel opens it later, through its tier or through a learned node that leads
// to it.
void SkillTree_item::Init(DataManager* data, engine::Transform* LinesParent, SkillTree_Group* g,
                          engine::Transform* MarkersParent) {
    _data = data;
    _linesParent = LinesParent;
    group = g;
    _skill = data ? data->getSkill(id_data) : nullptr;
    if (!_skill)
        engine::Log::Errorf("SkillTree: node {} names skill {}, which does not exist", name(), id_data);
    if (_skill && Icon && !_skill->Icon.empty()) Icon->set_sprite(_skill->Icon);
    // Refreshes SkillLevel, which IsPayed reads, so it has to come before WalkedPanel is set
    // below.
    UpdateProgressBar();
    isSelected = false;
    Interactable = true;
    IsAvaible = false;
    IsExplored = LevelOf(CaptainOf(data), id_data) >= 0;
    Show(ExploredPanel, false);
    Show(UnavaiblePanel, false);
    Show(AvaiblePanel, false);
    Show(SelectedPanel, false);
    Show(WalkedPanel, IsPayed());
    if (button) {
        button->set_interactable(true);
        // A rebuild comes through here again; without this the earlier listener would stay and one
        // press would count twice.
        button->onClick.RemoveAllListeners();
        engine::Ref<SkillTree_item> self(this);
        button->onClick.AddListener(engine::Delegate<>(this, "node", [self] {
            if (self) self->Click();
        }));
    }
    DrawAllPath();
    if (m_ArrowUpgradeMarker && MarkersParent)
        m_ArrowUpgradeMarker->transform()->SetParent(MarkersParent, true);
}

// The event goes to the tier's onClick and from there to SkillTree::SkillSelected. The tree's
// build also calls this to select nodes without a press.
void SkillTree_item::Click() {
    onClick.Invoke(this);
}

void SkillTree_item::Select() {
    isSelected = true;
    Show(SelectedPanel, true);
}

// A learned node keeps its panels when the selection moves on; only one with SkillLevel -1 has
// them changed here.
void SkillTree_item::Deselect() {
    isSelected = false;
    Show(SelectedPanel, false);
    if (!IsPayed()) {
        Show(WalkedPanel, false);
        Show(UnavaiblePanel, !IsExplored);
    }
}

void SkillTree_item::iconColour() {
    if (Icon) Icon->set_color(IsAvaible && Interactable ? engine::Color::white() : AlphaColorIcon);
}

// Two flags gate a node: Interactable, mostly set by its tier, and IsAvaible, which after the
// first tier comes from a learned node leading here. The lock disappears only when both are true.
// The other panels are left to setAvaible, and the second argument is not read.
void SkillTree_item::setInteractable(bool active, bool) {
    Interactable = active;
    Show(Lock, !(active && IsAvaible));
    iconColour();
}

// SkillLevel must be current, since IsPayed picks the panel: an open node shows AvaiblePanel at
// level -1 and WalkedPanel from level 0 up. A closed node shows UnavaiblePanel unless its tier has
// isPayed set.
void SkillTree_item::setAvaible(bool active) {
    IsAvaible = active;
    Show(Lock, !(active && Interactable));
    iconColour();
    const bool open = IsAvaible && Interactable;
    Show(UnavaiblePanel, !open && !(group && group->isPayed));
    Show(AvaiblePanel, open && !IsPayed());
    Show(WalkedPanel, IsPayed());
}

// The level is refreshed before setAvaible, which would otherwise still draw a newly learned node
// as unlearned. With isNextSetAvaible the nodes at the ends of its lines are opened too, which is
// how the next tier becomes reachable.
void SkillTree_item::Explored(bool isNextSetAvaible) {
    IsExplored = true;
    Show(ExploredPanel, true);
    UpdateProgressBar();
    setAvaible(true);
    setAllPathColor(AvaiblePathColor);
    if (isNextSetAvaible) {
        for (auto& c : ConnectedSkill) {
            if (!c.EndItem) continue;
            c.EndItem->setInteractable(true);
            c.EndItem->setAvaible(true);
        }
    }
    // A line belongs to the node it starts from, so the walked line into this node is coloured by
    // the previous tier.
    if (group && group->PrevGroup) group->PrevGroup->DrawWalkedPath(this);
}

void SkillTree_item::Payed() {
    UpdateProgressBar();
    setAvaible(true);
}

// Copies the captain's level into the cache behind IsPayed, so it must run after every change to
// the learned skills. Marker i lights when the level is at least i: level 1 lights markers 0 and
// 1. Node 0 has no bar.
void SkillTree_item::UpdateProgressBar() {
    SkillLevel = LevelOf(CaptainOf(_data), id_data);
    const bool pips = SkillLevel >= 0 && id_data != 0;
    Show(ProgressBar, pips);
    if (!pips) return;
    for (size_t i = 0; i < LevelMarkers.size(); ++i) Show(LevelMarkers[i], SkillLevel >= static_cast<int>(i));
}

void SkillTree_item::UpgradeMarker(bool on) {
    IsCanUpgrade = on;
    Show(m_ArrowUpgradeMarker, on);
}

// Returns the line to the end node, building it on the first call and reusing it afterwards, so
// rebuilds add no duplicates. Gives null when there is no end node or no parent to hold the line.
GraphMeshDraw* SkillTree_item::ensurePath(connectedPath& p) {
    if (p.Path) return p.Path.get();
    if (!p.EndItem || !_linesParent) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("Path", _linesParent);
    go->transform()->set_localScale({1, 1, 1});
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    engine::RectTransform* from = engine::RectTransform::Find(gameObject());
    engine::RectTransform* to = engine::RectTransform::Find(p.EndItem->gameObject());
    engine::Vector2 a{}, b{};
    if (from) {
        // The line takes the start node's anchor with zero size and offset, so the nodes' anchored
        // positions can serve directly as its points. This holds only if both nodes share the same
        // anchor and parent.
        rt->set_anchorMin(from->anchorMin());
        rt->set_anchorMax(from->anchorMin());
        a = from->anchoredPosition();
    }
    if (to) b = to->anchoredPosition();
    rt->set_sizeDelta({0, 0});
    rt->set_anchoredPosition({0, 0});
    auto* line = go->AddComponent<GraphMeshDraw>();
    line->raycastTarget = false;
    const float midX = (a.x + b.x) / 2;
    // An elbow that turns halfway across: from (0,0) to (100,60) it runs through (50,0) and
    // (50,60).
    line->setGraph({a, {midX, a.y}, {midX, b.y}, b}, 3);
    p.Path = line;
    return line;
}

void SkillTree_item::DrawAllPath() {
    setAllPathColor(StandartPathColor);
}

void SkillTree_item::setAllPathColor(engine::Color c) {
    for (auto& p : ConnectedSkill) setPathColor(p, c);
}

// Colouring is also what creates a missing line, so DrawAllPath during Init is where the lines
// first appear.
void SkillTree_item::setPathColor(connectedPath& path, engine::Color c) {
    if (GraphMeshDraw* line = ensurePath(path)) line->set_color(c);
}

SkillTree_item::connectedPath* SkillTree_item::getPathTo(const SkillTree_item* node) {
    for (auto& p : ConnectedSkill)
        if (p.EndItem.get() == node) return &p;
    return nullptr;
}

void SkillTree_item::setWalked(connectedPath& path) {
    setPathColor(path, WalkedPathColor);
    if (path.Path) path.Path->transform()->SetAsLastSibling();
}

void SkillTree_item::setNotWalked() {
    setAllPathColor(StandartPathColor);
}

// ---- SkillTree_Group ----

void SkillTree_Group::Reflect(engine::FieldVisitor& v) {
    v.field("PrevGroup", PrevGroup)
        .field("Items", Items)
        .field("BGPanel", BGPanel)
        .field("CurrentPanel", CurrentPanel);
}

// Clears what the last build left before the nodes are set up. isExplored becomes true if the
// captain knows any skill of this tier; isPayed starts false and is set only by SkillPayed.
void SkillTree_Group::Init(DataManager* data, engine::Transform* LinesParent,
                           engine::Transform* MarkersParent) {
    _data = data;
    currentItem = nullptr;
    isAcive = true;
    isPayed = isExplored = isCurrent = false;
    DM_capitan* cap = CaptainOf(data);
    for (const auto& node : Items) {
        if (!node) continue;
        node->onClick.Set(engine::Delegate<SkillTree_item*>(this, &SkillTree_Group::onClick));
        node->Init(data, LinesParent, this, MarkersParent);
        if (LevelOf(cap, node->id_data) >= 0) isExplored = true;
    }
}

// Clears the selection within this tier only; SkillSelected, reached through onSelect, clears the
// other tiers. Their currentItem stays, because DrawWalkedPath follows it.
void SkillTree_Group::onClick(SkillTree_item* node) {
    if (!node) return;
    DeselectAll();
    currentItem = node;
    node->Select();
    onSelect.Invoke(node);
}

void SkillTree_Group::DeselectAll() {
    for (const auto& n : Items)
        if (n) n->Deselect();
}

void SkillTree_Group::Deselect(SkillTree_item* keep) {
    for (const auto& n : Items)
        if (n && n.get() != keep) n->Deselect();
}

// The background covers a tier only while it is closed and nothing in it has been learned, so the
// flags must be set before this is called.
void SkillTree_Group::panels() {
    Show(BGPanel, !isAcive && !isPayed && !isExplored);
    Show(CurrentPanel, isCurrent);
}

void SkillTree_Group::setInteractable(bool active) {
    isAcive = active;
    for (const auto& n : Items) {
        if (!n) continue;
        Show(n->AvaiblePanel, false);
        Show(n->UnavaiblePanel, true);
        n->setInteractable(active);
        // No line leads into the first tier, so its nodes become available together with the tier.
        // Nodes of later tiers keep the IsAvaible that Explored gave them.
        if (!PrevGroup) n->setAvaible(active);
    }
    panels();
}

// Marks the learned node of this tier and opens the nodes after it. If the skill has no node here,
// currentItem is left alone and the error is logged.
void SkillTree_Group::selectSkillID(int id) {
    for (const auto& n : Items) {
        if (!n || n->id_data != id) continue;
        currentItem = n;
        n->Select();
        n->Explored(true);
        return;
    }
    engine::Log::Errorf("SkillTree: tier {} has no node for learned skill {}", name(), id);
}

// Closes the whole tier and then reopens just the learned node, which is what limits the player to
// one skill per tier. isExplored is set first because panels() reads it.
void SkillTree_Group::SkillExplored(bool isPayedNext) {
    isExplored = true;
    setInteractable(false);
    if (currentItem) {
        currentItem->setInteractable(true);
        currentItem->Explored(isPayedNext);
    }
    Show(CurrentPanel, false);
}

// Like SkillExplored, but for a raised level: the node's level is read again and the nodes of the
// next tier are not touched.
void SkillTree_Group::SkillPayed() {
    isPayed = true;
    setInteractable(false);
    if (currentItem) {
        currentItem->setInteractable(true);
        currentItem->UpdateProgressBar();
        currentItem->setAvaible(true);
    }
}

// Walks back through the tiers, greying each chosen node's lines and then colouring the one that
// leads to the node after it. With A, B and C chosen, a call on B's tier with C colours B to C,
// then A to B. The loop step reads currentItem before g moves to the previous tier. A tier with
// nothing chosen ends the walk.
void SkillTree_Group::DrawWalkedPath(SkillTree_item* node) {
    for (SkillTree_Group* g = this; g; node = g->currentItem.get(), g = g->PrevGroup.get()) {
        SkillTree_item* cur = g->currentItem.get();
        if (!cur) break;
        cur->setNotWalked();
        if (auto* p = cur->getPathTo(node)) cur->setWalked(*p);
    }
}

void SkillTree_Group::UpdateUpgradeMarkers(const SkillGroupPrices* prices) {
    if (!_data) return;
    const DM_player& p = _data->player;
    for (const auto& n : Items) {
        if (!n) continue;
        bool on = false;
        if (n->id_data != 0 && n->SkillLevel <= 1 && n->IsAvaible && n->Interactable && prices) {
            // The next level is also the index of its price. With prices 500, 20 and 40, an
            // unlearned node (-1) compares experience with 500, level 0 compares gold with 20 and
            // level 1 gold with 40. Level 2 never gets here, and a missing price leaves the marker
            // off.
            const int i = std::clamp(n->SkillLevel + 1, 0, 2);
            if (static_cast<size_t>(i) < prices->Prices.size()) {
                const int price = prices->Prices[static_cast<size_t>(i)].Price;
                on = (n->IsPayed() ? p.Gold : p.Expirience) >= price;
            }
        }
        n->UpgradeMarker(on);
    }
}

// Moves the nodes up beside their tier, so that nodes of tiers under one parent have positions in
// the same space, as ensurePath needs.
void SkillTree_Group::SetMainParentToItems() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    for (const auto& n : Items)
        if (n && n->transform()->parent() != parent) n->transform()->SetParent(parent, true);
}

// ---- SkillTree ----

void SkillTree::Reflect(engine::FieldVisitor& v) {
    v.field("SkillsPrice", SkillsPrice)
        .field("LinesParent", LinesParent)
        .field("MarkersParent", MarkersParent)
        .field("LockerTouch", LockerTouch)
        .field("SkillName", SkillName)
        .field("SkillDescription", SkillDescription)
        .field("SkillIcon", SkillIcon)
        .field("SkillExploredButton", SkillExploredButton)
        .field("SkillPayButton", SkillPayButton)
        .field("ResetButton", ResetButton)
        .field("ResetButtonText", ResetButtonText)
        .field("ResetDescription", ResetDescription)
        .field("TimerText", TimerText)
        .field("CostExploreSkillText", CostExploreSkillText)
        .field("CostSkillText", CostSkillText)
        .field("m_UpgradeContainer", m_UpgradeContainer)
        .field("m_UpgradeTexts", m_UpgradeTexts)
        .field("m_ResetHoursTimer", m_ResetHoursTimer);
}

void SkillTree::Awake() {
    engine::Ref<SkillTree> self(this);
    const auto bind = [&](const engine::Ref<engine::Button>& b, void (SkillTree::*m)(), const char* tag) {
        if (!b) return;
        b->onClick.AddListener(engine::Delegate<>(this, tag, [self, m] {
            if (self) (self.get()->*m)();
        }));
    };
    bind(ResetButton, &SkillTree::ResetSkills, "reset");
    bind(SkillPayButton, &SkillTree::PaySkill, "pay");
    bind(SkillExploredButton, &SkillTree::ExploreSkill, "explore");
}

// The bank listener captures a plain this, so it must be removed before the tree goes away. _data
// reads null if the store went first, and then there is nothing to remove.
void SkillTree::OnDestroy() {
    stopHighlight();
    if (_data && _listening) _data->player.OnBankUpdate.RemoveOwner(this);
    _listening = false;
}

const SkillGroupPrices* SkillTree::PricesOf(const SkillTree_Group* g) const {
    for (const auto& p : SkillsPrice)
        if (p.Group.get() == g) return &p;
    return nullptr;
}

int SkillTree::PriceOf(const SkillTree_Group* g, int index) const {
    const SkillGroupPrices* p = PricesOf(g);
    const int i = std::clamp(index, 0, 2);
    if (!p || static_cast<size_t>(i) >= p->Prices.size()) {
        engine::Log::Errorf("SkillTree: tier {} has no price {}; read as 0", g ? g->name() : "?", i);
        return 0;
    }
    return p->Prices[static_cast<size_t>(i)].Price;
}

void SkillTree::collectGroups() {
    skillTree_Groups = gameObject()->GetComponentsInChildren<SkillTree_Group>(true);
}

SkillTree_Group* SkillTree::GroupOfSkill(int skillId) const {
    // Before build has collected the tiers the list is empty, so the children are searched
    // directly and the call still works.
    std::vector<SkillTree_Group*> groups = skillTree_Groups;
    if (groups.empty()) groups = gameObject()->GetComponentsInChildren<SkillTree_Group>(true);
    for (SkillTree_Group* g : groups)
        for (const auto& n : g->Items)
            if (n && n->id_data == skillId) return g;
    return nullptr;
}

SkillTree_Group* SkillTree::NextGroup(const SkillTree_Group* g) const {
    std::vector<SkillTree_Group*> groups = skillTree_Groups;
    if (groups.empty()) groups = gameObject()->GetComponentsInChildren<SkillTree_Group>(true);
    for (SkillTree_Group* n : groups)
        if (n->PrevGroup.get() == g) return n;
    return nullptr;
}

void SkillTree::writeCost() {
    const std::string c = std::to_string(_skillCost);
    if (CostExploreSkillText) CostExploreSkillText->set_text(c);
    if (CostSkillText) CostSkillText->set_text(c);
}

// LockerTouch stays up until build has finished, since the data manager is delivered through a
// callback. The callback does nothing if the tree is gone by then.
void SkillTree::Init() {
    Show(LockerTouch, true);
    writeCost();
    engine::Ref<SkillTree> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->build(d);
    });
}

void SkillTree::build(DataManager* d) {
    _data = d;
    // build runs again after each reset, but the bank listener must be added only once.
    if (!_listening) {
        _listening = true;
        _data->player.OnBankUpdate.Add(
            engine::Delegate<>(this, "tree-bank", [this] { UpdateSkillMarkers(); }));
    }
    _capitan = CaptainOf(d);
    collectGroups();
    if (!_capitan || skillTree_Groups.empty()) {
        engine::Log::Error("SkillTree: no captain or no tiers; the tree stays empty");
        Show(LockerTouch, false);
        return;
    }
    if (_capitan->CurrentSkills.empty()) _capitan->SkillConvertation();  // every captain knows the base skill
    engine::Transform* lines = LinesParent ? LinesParent->transform() : nullptr;
    engine::Transform* markers = MarkersParent ? MarkersParent->transform() : nullptr;
    // All tiers move their nodes before any tier is initialised, because Init draws lines to nodes
    // of other tiers and fixes their points at that moment.
    for (SkillTree_Group* g : skillTree_Groups) g->SetMainParentToItems();
    for (SkillTree_Group* g : skillTree_Groups) {
        g->onSelect.Set(engine::Delegate<SkillTree_item*>(this, &SkillTree::SkillSelected));
        g->Init(d, lines, markers);
    }
    const int tiers = static_cast<int>(skillTree_Groups.size());
    if (_capitan->GetLevel() > tiers)
        engine::Log::Warningf("SkillTree: captain {} has {} skills for {} tiers; the last tier is shown",
                              _capitan->ID, _capitan->GetLevel(), tiers);
    // Index of the tier to learn next. With 4 tiers, 2 learned skills give tier 2; 4 learned
    // skills would give 4 and are held at 3.
    const int L = std::clamp(_capitan->GetLevel(), 0, tiers - 1);
    SetLevel(L + 1);

    SkillTree_Group* tierL = skillTree_Groups[static_cast<size_t>(L)];
    for (const auto& n : tierL->Items) {
        if (!n) continue;
        // Each click replaces the selection before it, so the last matching node stays as the
        // tier's currentItem.
        if ((n->Interactable && n->IsAvaible && !tierL->isExplored) || n->IsPayed()) n->Click();
    }
    // Clicked last, so the details shown on opening are those of the first node of the first tier.
    if (!skillTree_Groups.front()->Items.empty() && skillTree_Groups.front()->Items.front())
        skillTree_Groups.front()->Items.front()->Click();
    // Applies when the captain's skills already fill every tier, for instance 4 of 4, where L was
    // held at the last one.
    if (tierL->isExplored && !tierL->isPayed) tierL->SkillExplored(true);

    Show(LockerTouch, false);
    UpdateSkillMarkers();

    if (!TimerSet(_capitan->ResetSkillsTimer)) {
        isTimerRun = false;
        if (TimerText) TimerText->gameObject()->SetActive(false);
        Show(ResetButtonText, true);
    } else {
        // The saved end time may already have passed; the next Update then clears it.
        m_ResetTimer = _capitan->ResetSkillsTimer;
        if (TimerText) TimerText->gameObject()->SetActive(true);
        Show(ResetButtonText, false);
        isTimerRun = true;
    }
}

// Opens the first L tiers and replays the learned skills onto them. After learning a second skill
// the call is SetLevel(3): tiers 0 to 2 open, tier 2 is current, and tiers 0 and 1 then close
// again around their learned node. Ascending order matters, since each learned node opens nodes in
// the tier handled next.
void SkillTree::SetLevel(int L) {
    if (!_capitan) return;
    const int learned = _capitan->GetLevel();
    for (int i = 0; i < static_cast<int>(skillTree_Groups.size()); ++i) {
        SkillTree_Group* g = skillTree_Groups[static_cast<size_t>(i)];
        g->isCurrent = i == L - 1;
        g->setInteractable(i < L);
        if (i < learned) {
            // The skill at position i is looked up in tier i, so CurrentSkills must keep tier
            // order and hold at least GetLevel() entries.
            g->selectSkillID(_capitan->CurrentSkills[static_cast<size_t>(i)].ID);
            if (i == learned - 1 && g->currentItem) g->currentItem->Select();
            g->SkillExplored(false);
        }
    }
}

void SkillTree::hideButtons() {
    ShowButton(SkillExploredButton, false);
    ShowButton(SkillPayButton, false);
    ShowButton(ResetButton, false);
    Show(ResetDescription, false);
    Show(m_UpgradeContainer, false);
}

// Fills the details and picks the buttons for one node. It starts from hidden buttons and can be
// called again for the same node, which RefrashText, ExploreSkill and PaySkill use to refresh the
// view.
void SkillTree::SkillSelected(SkillTree_item* node) {
    if (!node || !_data) return;
    currentSkillItem = node;
    _currentSkill = node->_skill;
    if (_currentSkill) {
        if (SkillName) SkillName->set_text(_currentSkill->getName());
        if (SkillDescription) SkillDescription->set_text(_currentSkill->getDescription(node->SkillLevel));
        if (SkillIcon && !_currentSkill->Icon.empty()) SkillIcon->set_sprite(_currentSkill->Icon);
    }
    for (SkillTree_Group* g : skillTree_Groups) g->Deselect(node);
    hideButtons();

    if (node->id_data == 0) {
        Show(ResetDescription, true);
        ShowButton(ResetButton, true);
        // The base skill counts as one level, so a reset needs a level above 1 as well as no
        // running cool-down.
        if (ResetButton)
            ResetButton->set_interactable(_capitan && !TimerSet(_capitan->ResetSkillsTimer) &&
                                          _capitan->GetLevel() > 1);
        return;
    }
    // This stored price is what the buttons later charge. An unlearned node takes entry 0, level 0
    // takes entry 1, and level 2 is held at entry 2 although it can't be raised further.
    _skillCost = PriceOf(node->group, std::clamp(node->SkillLevel + 1, 0, 2));
    writeCost();
    // A closed node still shows its name, description and price, but no button.
    if (!(node->IsAvaible && node->Interactable)) return;
    if (!node->IsPayed()) {
        ShowButton(SkillExploredButton, true);
        // Too little experience disables this button, while the gold button stays usable because
        // PaySkill answers a shortage by opening the shop.
        if (SkillExploredButton)
            SkillExploredButton->set_interactable(_data->player.Expirience >= _skillCost);
        return;
    }
    const int level = LevelOf(_capitan, node->id_data);
    if (level == 0 || level == 1) ShowButton(SkillPayButton, true);
    Show(m_UpgradeContainer, true);
    if (_currentSkill) SetUpgradeTexts(_currentSkill->LevelBonus, level);
}

void SkillTree::RefrashText() {
    if (gameObject()->activeInHierarchy() && currentSkillItem) SkillSelected(currentSkillItem.get());
}

// The tween loops without end, so it has to be killed here. Size 42 and white are fixed values,
// not remembered ones, so every upgrade text is expected to look like that when not highlighted.
void SkillTree::stopHighlight() {
    if (_highlight.IsActive()) _highlight.Kill();
    if (_highlighted) {
        _highlighted->set_fontSize(42);
        _highlighted->set_color(engine::Color::white());
    }
    _highlighted = nullptr;
}

void SkillTree::startHighlight(engine::Text* t) {
    t->set_fontSize(60);
    t->set_color(HighlightA);
    _highlighted = t;
    // Real time: game time stands still while the captain windows are open.
    _highlight = engine::DOColor(t, HighlightB, 1.0f);
    _highlight.SetEase(engine::Ease::InCubic).SetLoops(-1, engine::LoopType::Yoyo).SetRealtime(true);
}

// Writes one bonus per text, blanks texts that have no bonus, and highlights the one for the
// current level. A level beyond the last text highlights the last.
void SkillTree::SetUpgradeTexts(const std::vector<LevelBonus>& bonus, int currentLvl) {
    for (size_t i = 0; i < m_UpgradeTexts.size(); ++i)
        if (m_UpgradeTexts[i])
            m_UpgradeTexts[i]->set_text(i < bonus.size() ? bonus[i].TextValue : std::string());
    stopHighlight();
    // With no texts the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (m_UpgradeTexts.empty()) return;
    const int i = std::clamp(currentLvl, 0, static_cast<int>(m_UpgradeTexts.size()) - 1);
    if (engine::Text* t = m_UpgradeTexts[static_cast<size_t>(i)].get()) startHighlight(t);
}

void SkillTree::ExploreSkill() {
    SkillTree_item* node = currentSkillItem.get();
    if (!_data || !_capitan || !node || !node->group) return;
    // Only a node that the tree offers: reachable, in the current tier, not yet learned.
    if (node->IsPayed() || !node->IsAvaible || !node->Interactable || node->id_data == 0) return;
    // Nothing has changed before this point, so a failed payment leaves the captain and the
    // display as they were.
    if (!_data->player.GetExpirience(_skillCost)) return;
    // The offers depend on the price itself, so editing tier prices also changes which skill
    // activates them.
    if (_skillCost == 1000) {
        for (DM_Offer& o : _data->Offers)
            if (o.PurchaiseID == "captain_big_offer_kettlow") o.ActivateOffer();
    }
    engine::Log::Infof("Captain {} learned skill {} for {} experience", _capitan->ID, node->id_data,
                       _skillCost);
    _capitan->LearnSkill(node->id_data);
    // GetLevel() already counts the new skill; adding 1 opens the tier after it.
    SetLevel(_capitan->GetLevel() + 1);
    _data->SaveData(true);
    node->group->currentItem = node;
    // Has to follow SetLevel, whose pass over the next tier puts UnavaiblePanel back on its nodes.
    // This call shows the reachable ones as available again.
    node->group->SkillExplored(true);
    SkillSelected(node);
    UpdateSkillMarkers();
}

// Raises a learned skill from level 0 to 1 or from 1 to 2. Unlearned skills, level 2 and the base
// node are turned away before any gold is touched.
void SkillTree::PaySkill() {
    SkillTree_item* node = currentSkillItem.get();
    if (!_data || !_capitan || !node || !node->group) return;
    const int level = LevelOf(_capitan, node->id_data);
    if (level < 0 || level >= 2 || node->id_data == 0) return;
    DM_player& p = _data->player;
    ButtonExtensions::PlayDefaultSound(SkillPayButton.get(), p.Gold >= _skillCost);
    if (p.Gold < _skillCost) {
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(2, false);
        return;
    }
    if (!p.GetGold(_skillCost)) return;
    if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("skill_unlock", _skillCost);
    engine::Log::Infof("Captain {} raised skill {} to level {} for {} gold", _capitan->ID, node->id_data,
                       level + 1, _skillCost);
    // The same call as in ExploreSkill, here for a skill already known. SkillPayed then reads the
    // new level back from the captain.
    _capitan->LearnSkill(node->id_data);
    _data->SaveData(true);
    node->group->currentItem = node;
    node->group->SkillPayed();
    SkillSelected(node);
    UpdateSkillMarkers();
}

void SkillTree::UpdateSkillMarkers() {
    for (SkillTree_Group* g : skillTree_Groups) g->UpdateUpgradeMarkers(PricesOf(g));
}

void SkillTree::ResetSkills() {
    if (!_capitan || _resetting) return;
    // The button's own gate, kept here too: one reset per cool-down, and only with something to reset.
    if (TimerSet(_capitan->ResetSkillsTimer) || _capitan->GetLevel() <= 1) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Info("SkillTree: no advertising facade; the reset is not offered");
        return;
    }
    // Set before the video is requested, so a second press can't start another. Both callbacks
    // must clear it, or the button would stay dead for the life of this tree.
    _resetting = true;
    engine::Ref<SkillTree> self(this);
    ads->ShowRewardAd(
        [self] {
            if (!self) return;
            self->_resetting = false;
            self->ApplyReset();
        },
        [self] {
            if (self) self->_resetting = false;
        },
        "reset_skills");
}

// Refunds first, because the sums are read from CurrentSkills, which ResetSkills changes. The
// cool-down is saved together with the reset skills, and Init then rebuilds the tree and starts
// the countdown from the record.
void SkillTree::ApplyReset() {
    if (!_data || !_capitan) return;
    if (ResetButton) ResetButton->set_interactable(false);
    m_ResetTimer = DateTime::Now().Add(TimeSpan::FromHours(m_ResetHoursTimer));
    DM_player& p = _data->player;
    int exp = 0, gold = 0;
    for (const CapitanSkill& s : _capitan->CurrentSkills) {
        const SkillTree_Group* g = GroupOfSkill(s.ID);
        const SkillGroupPrices* prices = PricesOf(g);
        if (!prices) {
            engine::Log::Errorf("SkillTree: no tier prices skill {}; nothing refunded for it", s.ID);
            continue;
        }
        const auto price = [&](int i) {
            return static_cast<size_t>(i) < prices->Prices.size()
                       ? prices->Prices[static_cast<size_t>(i)].Price
                       : 0;
        };
        // With prices 500, 20 and 40, a skill at level 2 returns 500 experience and 60 gold; at
        // level 0 it returns only the 500. Refunds use today's tier prices, not a record of what
        // was paid.
        exp += price(0);
        for (int lvl = 1; lvl <= std::min(s.Level, 2); ++lvl) gold += price(lvl);
    }
    if (exp) p.AddExperience(exp);
    if (gold) p.AddGold(gold);
    engine::Log::Infof("Captain {} reset: {} experience and {} gold refunded", _capitan->ID, exp, gold);
    _capitan->ResetSkills();
    _capitan->ResetSkillsTimer = m_ResetTimer;
    _data->SaveData(true);
    Init();
}

// Counts down to a fixed end time instead of adding up frames, so time spent away from the panel
// counts too.
void SkillTree::Update() {
    if (!isTimerRun || !_data || !_capitan || !TimerSet(_capitan->ResetSkillsTimer)) return;
    const TimeSpan left = m_ResetTimer - DateTime::Now();
    if (left > TimeSpan::Zero()) {
        if (TimerText) TextMeshExtensions::SetTimer(TimerText.get(), left);
        return;
    }
    ClearResetTimer();
}

// Clears the stored time and saves, so the cool-down does not return on the next build. The reset
// button is only enabled here; whether it is visible is up to SkillSelected.
void SkillTree::ClearResetTimer() {
    isTimerRun = false;
    if (TimerText) TimerText->gameObject()->SetActive(false);
    Show(ResetButtonText, true);
    if (!_capitan || !_data) return;
    _capitan->ResetSkillsTimer = DateTime();
    _data->SaveData(true);
    if (ResetButton) ResetButton->set_interactable(_capitan->GetLevel() > 1);
}

REGISTER_COMPONENT(SkillTree_item) {
    t.method("Click", &SkillTree_item::Click);
}

REGISTER_COMPONENT(SkillTree_Group) {}

REGISTER_COMPONENT(SkillTree) {
    t.method("Init", &SkillTree::Init)
        .method("RefrashText", &SkillTree::RefrashText)
        .method("ExploreSkill", &SkillTree::ExploreSkill)
        .method("PaySkill", &SkillTree::PaySkill)
        .method("ResetSkills", &SkillTree::ResetSkills)
        .method("ClearResetTimer", &SkillTree::ClearResetTimer);
}

}  // namespace rivertow
