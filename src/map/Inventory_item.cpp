/*
 * Fills one cargo cell in its blank, plain, product and request forms, and animates crafted units
 * being counted in. The set overloads store the id and count and write the text, and those that
 * take a callback pass it to AddCallbackForButton. SmoothAddCount runs a looping tween, held in
 * counting_, whose step callback raises count one by one. Whatever replaces or discards that count
 * while it runs has to call stopCounting first, as ShowCount and Reset do.
 */
#include "map/Inventory_item.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Fields.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

void Inventory_item::Reflect(engine::FieldVisitor& v) {
    v.field("prefix", prefix)
        .field("Icon", Icon)
        .field("Name", Name)
        .field("CountText", CountText)
        .field("Selector", Selector)
        .field("ProductPanel", ProductPanel)
        .field("button", button)
        .field("ClockAnim", ClockAnim)
        .field("CraftGlow", CraftGlow)
        .field("CraftSound", CraftSound)
        .field("DebugPanel", DebugPanel)
        .field("Avaible", Avaible)
        .field("NonAvaible", NonAvaible)
        .field("AnimRoundTime", AnimRoundTime);
}

std::string Inventory_item::CountWithPrefix(int value) const {
    std::string word = _data ? _data->getPrefix(prefix) : std::string();
    // With the word "t" a value of 12 gives "12 t"; with no word, or before _data is set, it gives
    // "12".
    return word.empty() ? std::to_string(value) : std::to_string(value) + " " + word;
}

void Inventory_item::setIcon(const std::string& icon) {
    if (!Icon) return;
    Icon->set_sprite(icon);
    // A non-empty icon also shows the picture again after a blank set has hidden it.
    Icon->gameObject()->SetActive(!icon.empty());
}

void Inventory_item::setCountColor(engine::Color c) {
    if (CountText) CountText->set_color(c);
}

void Inventory_item::set() {
    id = -1;
    count = -1;
    if (Icon) Icon->gameObject()->SetActive(false);
    if (ProductPanel) ProductPanel->SetActive(false);
    if (CountText) CountText->set_text("");
}

void Inventory_item::set(DataManager* _d, int _id, const std::string& icon, int _count, Callback callback) {
    // _data is stored first because CountWithPrefix and EnableDebugUI below both read it.
    _data = _d;
    id = _id;
    setIcon(icon);
    count = _count;
    if (CountText) CountText->set_text(CountWithPrefix(count));
    AddCallbackForButton(std::move(callback));
    EnableDebugUI();
}

void Inventory_item::set(DataManager* _d, int _id, const std::string& icon, int _count, bool _isProduct,
                         engine::Color _avaible, engine::Color _nonAvaible, Callback callback) {
    isProduct = _isProduct;
    Avaible = _avaible;
    NonAvaible = _nonAvaible;
    count = _count;
    StopAllCoroutines();
    // A stock of 1 takes _avaible and 0 takes _nonAvaible; a product cell keeps the text colour it
    // has.
    if (!isProduct) SuperColorChanger(count > 0 ? _avaible : _nonAvaible);
    if (ProductPanel) ProductPanel->SetActive(isProduct);
    set(_d, _id, icon, _count, std::move(callback));
}

void Inventory_item::set(DataManager* _d, int _id, const std::string& name, const std::string& icon,
                         int _count, int _request, engine::Color _avaible, engine::Color _nonAvaible,
                         Callback callback) {
    _data = _d;
    if (ProductPanel) ProductPanel->SetActive(false);
    id = _id;
    if (!icon.empty()) setIcon(icon);
    if (!name.empty() && Name) Name->set_text(name);
    count = _count;
    request = _request;
    Avaible = _avaible;
    NonAvaible = _nonAvaible;
    if (CountText) {
        CountText->set_text(std::to_string(request) + "/" + std::to_string(count));
        // Holding exactly the requested amount is enough: 5 of 5 gets _avaible, 4 of 5 gets
        // _nonAvaible.
        SuperColorChanger(count < request ? _nonAvaible : _avaible);
    }
    AddCallbackForButton(std::move(callback));
}

void Inventory_item::AddCallbackForButton(Callback callback) {
    // Returning before RemoveAllListeners is what lets InventoryController::setItem refresh the
    // numbers without losing the cell's tap.
    if (!callback || !button) return;
    button->onClick.RemoveAllListeners();
    engine::Ref<Inventory_item> self(this);
    button->onClick.AddListener([self, callback] {
        if (self) callback(self.get());
    });
}

void Inventory_item::EnableDebugUI() {
    // The testers' stock editor: switched on from the debug panel, and only in a build with the tools.
    if (DebugPanel) DebugPanel->SetActive(_data && _data->player.isdebug && Utils::DebugToolsBuilt());
}

void Inventory_item::SuperColorChanger(engine::Color color) {
    // The colour is remembered so that the overload without arguments can put it back.
    newColor = color;
    setCountColor(color);
}

void Inventory_item::SuperColorChanger() {
    if (!CountText) return;
    const engine::Color c = CountText->color();
    const float dr = c.r - newColor.r, dg = c.g - newColor.g, db = c.b - newColor.b, da = c.a - newColor.a;
    // The squared distance is compared, so colours closer than 0.00001 count as equal and the text
    // is left alone.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    setCountColor(newColor);
}

void Inventory_item::stopCounting() {
    if (counting_.IsActive()) counting_.Kill();
    // Dropping the handle as well makes IsCounting report false.
    counting_ = {};
}

void Inventory_item::SmoothAddCount(int NewCount) {
    if (NewCount <= 0) return;  // nothing crafted: no cycle to run
    stopCounting();
    if (CraftSound) CraftSound->Play();
    if (CraftGlow) CraftGlow->SetActive(true);
    // The target is fixed at the start so that the step callback can tell the last unit from the
    // others.
    countTarget_ = count + NewCount;
    engine::Ref<Inventory_item> self(this);
    // The getter, the setter and the step callback share this one value, which has to outlive the
    // function.
    auto fill = std::make_shared<float>(0.0f);
    // One loop of AnimRoundTime fills the clock for one unit. From a count of 4, NewCount 3 makes
    // three loops, and count goes 5, 6, 7 to meet the target of 7.
    counting_ = engine::Tweens::To([fill] { return *fill; },
                                   [self, fill](float v) {
                                       *fill = v;
                                       if (self && self->ClockAnim) self->ClockAnim->set_fillAmount(v);
                                   },
                                   1.0f, AnimRoundTime)
                    .SetLoops(NewCount, engine::LoopType::Restart)
                    .SetRealtime(true)
                    .SetLink(this)
                    .OnStepComplete([self, fill] {
                        Inventory_item* c = self.get();
                        if (!c) return;
                        *fill = 0;
                        if (c->ClockAnim) c->ClockAnim->set_fillAmount(0);
                        c->count += 1;
                        // This plays the sound of the next unit, as the first one was played
                        // before the tween began. Going from 4 to 7 it plays at 5 and 6 but not at
                        // 7, which makes three sounds for three units.
                        if (c->count < c->countTarget_ && c->CraftSound) c->CraftSound->Play();
                        if (c->CountText) c->CountText->set_text(c->CountWithPrefix(c->count));
                    })
                    .OnComplete([self] {
                        // ShowCount and Reset switch the glow off themselves, because they can
                        // stop the run before it gets here.
                        if (self && self->CraftGlow) self->CraftGlow->SetActive(false);
                    });
}

void Inventory_item::ShowCount(int _count) {
    // Stopped before count is replaced, or the next step would add a unit to the new stock.
    stopCounting();
    if (CraftGlow) CraftGlow->SetActive(false);
    if (ClockAnim) ClockAnim->set_fillAmount(0);
    count = _count;
    if (!isProduct) SuperColorChanger(count > 0 ? Avaible : NonAvaible);
    if (CountText) CountText->set_text(CountWithPrefix(count));
}

void Inventory_item::AddDebugCount(int _count) {
    if (!CountText) return;
    const int s = count + _count;
    // The stock does not go below zero: 2 with -5 gives s = -3, so count becomes 0 and the colour
    // NonAvaible.
    count = s < 0 ? 0 : s;
    SuperColorChanger(s > 0 ? Avaible : NonAvaible);
    CountText->set_text(CountWithPrefix(count));
}

void Inventory_item::Reset() {
    stopCounting();
    if (button) button->onClick.RemoveAllListeners();
    id = -1;
    count = -1;
    request = 0;
    isProduct = false;
    if (Selector) Selector->SetActive(false);
    if (ProductPanel) ProductPanel->SetActive(false);
    if (CraftGlow) CraftGlow->SetActive(false);
    if (ClockAnim) ClockAnim->set_fillAmount(0);
    // A blank set hides the picture, and a request set with an empty icon would not show it again,
    // so it is switched back on here.
    if (Icon) Icon->gameObject()->SetActive(true);
    if (CountText) CountText->gameObject()->SetActive(true);
}

void Inventory_item::OnDestroy() {
    stopCounting();
}

REGISTER_COMPONENT(Inventory_item) {
    t.method("EnableDebugUI", &Inventory_item::EnableDebugUI);
}

}  // namespace rivertow
