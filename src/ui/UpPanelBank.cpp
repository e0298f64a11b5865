/*
 * Switches the bank panel between sets of objects and keeps the offer badge in step with the
 * player's data. SetState applies one layout, and UpdateState chooses which from the windows now
 * shown. The data store arrives through a callback, which subscribes the badge to changes and
 * refreshes it at once. The store scroll then reads the badge itself to choose its page.
 */
#include "ui/UpPanelBank.h"

#include "core/DataManager.h"
#include "ui/IShopPages.h"
#include "ui/WindowManager.h"

namespace rivertow {

void UpPanelBank::UpPanelState::Reflect(engine::FieldVisitor& v) {
    v.field("StateType", StateType).field("StateObjects", StateObjects);
}

void UpPanelBank::Reflect(engine::FieldVisitor& v) {
    v.field("m_StartState", m_StartState)
        .field("m_States", m_States)
        .field("m_IconsData", m_IconsData)
        .field("m_SilverNotice", m_SilverNotice)
        .field("m_Store", m_Store);
}

void UpPanelBank::Awake() {
    _instance = this;
    SetState(m_StartState);
    engine::Ref<UpPanelBank> self(this);
    // The callback may come after the panel is gone, so it holds a Ref and checks it before
    // touching any member.
    DataManager::getInstance([self](DataManager* d) {
        UpPanelBank* p = self.get();
        if (!p) return;
        p->m_Data = d;
        d->player.OnShopAdsStateChanged.Add(p, &UpPanelBank::UpdateMarkers);
        p->UpdateMarkers();
    });
}

void UpPanelBank::OnDestroy() {
    // The subscription is made only once the data store has arrived; with m_Data still empty there
    // is nothing to remove.
    if (DataManager* d = m_Data.get())
        d->player.OnShopAdsStateChanged.Remove(this, &UpPanelBank::UpdateMarkers);
}

// Null until SetState has matched an entry. The pointer leads into m_States, so it must not be
// kept across a change to that list.
const UpPanelBank::UpPanelState* UpPanelBank::currentState() const {
    if (m_currentState < 0 || m_currentState >= static_cast<int>(m_States.size())) return nullptr;
    return &m_States[static_cast<std::size_t>(m_currentState)];
}

UpPanelStateType UpPanelBank::currentStateType() const {
    const UpPanelState* s = currentState();
    return s ? s->StateType : m_StartState;
}

// Only the objects listed for the new layout are touched, so a layout must also list, as inactive,
// those it wants hidden. The first entry of a type wins; a type without an entry leaves both the
// objects and the current index as they were.
void UpPanelBank::SetState(UpPanelStateType _newType) {
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        if (m_States[i].StateType != _newType) continue;
        m_currentState = static_cast<int>(i);
        for (auto& o : m_States[i].StateObjects)
            if (o.Obj) o.Obj->SetActive(o.IsActive);
        return;
    }
}

void UpPanelBank::UpdateState() {
    UpPanelStateType type = UpPanelStateType::Default;
    if (WindowManager* wm = WindowManager::instance.get()) {
        WindowItem* general = wm->FindWindow("CapitanGeneral");
        WindowItem* tree = wm->FindWindow("CapitanSkillTree");
        WindowItem* shop = wm->FindWindow("ShopWindow");
        const auto shown = [](const WindowItem* w) {
            return w->WindowObject && w->WindowObject->activeSelf();
        };
        // The null tests must stay in front, because the lambda dereferences its window. A skill
        // tree with the shop also shown gives Default; the skill tree without it gives Captain.
        if (general && tree && shop && (shown(general) || shown(tree)) && !shown(shop))
            type = UpPanelStateType::Captain;
    }
    SetState(type);
}

// Only slot 0 counts: slots of false, true show the badge, and true, false hide it. Before the
// data store arrives the badge is shown.
void UpPanelBank::UpdateMarkers() {
    engine::GameObject* badge = m_SilverNotice.get();
    if (!badge) return;
    const DataManager* d = m_Data.get();
    // No slot used yet (the slots are made at the first renewal) counts as the offer being free.
    const bool firstUsed = d && !d->player.isAdsShowed.empty() && d->player.isAdsShowed[0];
    badge->SetActive(!firstUsed);
}

void UpPanelBank::ScrollStoreToPage() {
    engine::GameObject* shop = m_Store.get();
    IShopPages* pages = shop ? shop->GetComponent<IShopPages>() : nullptr;
    if (!pages) return;
    // This is the badge's own switch, whatever its parents' state; without a badge object the page
    // is 3.
    const bool badgeShown = m_SilverNotice && m_SilverNotice->activeSelf();
    pages->GoToItem(badgeShown ? 1 : 3);
}

// The first entry of a type wins. The result is null when the type has no entry or its transform
// is not set, so callers must check it.
engine::RectTransform* UpPanelBank::GetIconTransform(BankType _type) const {
    for (const auto& i : m_IconsData)
        if (i.Type == _type) return i.IconTransform.get();
    return nullptr;
}

REGISTER_COMPONENT(UpPanelBank) {
    t.method("UpdateState", &UpPanelBank::UpdateState)
        .method("UpdateMarkers", &UpPanelBank::UpdateMarkers)
        .method("ScrollStoreToPage", &UpPanelBank::ScrollStoreToPage)
        .method("SetState", &UpPanelBank::SetState);
}

}  // namespace rivertow
