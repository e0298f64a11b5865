/*
 * Runs the shop's scrolling page row, its tab highlight and its currency exchanges. MyAwake
 * fetches the data manager, hands it to the exchange buttons and sets the country layout. Open
 * refreshes the store state and, a tenth of a second later, uses up the page request in
 * player.OpenShopItem. A request passes through GoToItem, TargetFor and GoToPos, or waits in
 * pendingPage_ for Update while the shop is hidden. FixedUpdate works out the tab from where the
 * pages are, so the highlight follows drags as well as requested scrolls.
 */
#include "progression/StoreWindow.h"

#include <cmath>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/StoreBase.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"
#include "ui/CurrencyManager.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void StoreWindow::Reflect(engine::FieldVisitor& v) {
    v.field("Content", Content)
        .field("ScrollView", ScrollView)
        .field("ItemRects", ItemRects)
        .field("StoreButtons", StoreButtons)
        .field("StoreButtonsDisableInit", StoreButtonsDisableInit)
        .field("WindowStoreButtonsWaiterAnim", WindowStoreButtonsWaiterAnim)
        .field("CloseButton", CloseButton)
        .field("DirButtonTexts", DirButtonTexts)
        .field("Normal", Normal)
        .field("Selected", Selected)
        .field("TimeAnim", TimeAnim)
        .field("easyAnim", easyAnim)
        .field("m_BoxesItems", m_BoxesItems)
        .field("FirstPageOffset", FirstPageOffset)
        .field("FuelPageOffset", FuelPageOffset);
}

namespace {
// A page's middle in world space. Pages are placed by a layout group, which keeps a page's
// rectangle where it is whatever its pivot, so the middle is what a scroll centres.
engine::Vector3 PageMiddle(engine::RectTransform* page) {
    const engine::Rect r = page->rect();
    const engine::Vector2 c = r.center();
    return page->transform()->TransformPoint({c.x, c.y, 0});
}

bool Contains(const engine::Ref<engine::RectTransform>& r, const char* word) {
    return r && r->gameObject()->name().find(word) != std::string::npos;
}
}  // namespace

void StoreWindow::MyAwake() {
    // Later calls do nothing, so the buttons are initialised and the callbacks requested once.
    if (awoken_) return;
    awoken_ = true;
    _Canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    thisRect = engine::RectTransform::Of(gameObject());
    // The callbacks below can run later, so they hold a Ref and test it instead of relying on
    // this.
    engine::Ref<StoreWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        StoreWindow* w = self.get();
        if (!w) return;
        w->_data = d;
        for (auto& b : w->StoreButtons)
            if (StoreButtonGold* g = b.get()) g->Init(w, d);
        StoreBase::getInstance([self](StoreBase*) {
            if (StoreWindow* sw = self.get()) sw->setStoreReady(true);
        });
        // -1 means that no page was requested; any other value opens the shop's page as soon as
        // the data is there.
        if (d->player.OpenShopItem != -1) w->Open();
    });
    if (!ApplyCountryLayout()) return;
}

bool StoreWindow::ApplyCountryLayout() {
    const AppLovinBase* ads = AppLovinBase::Instance();
    isVideoLayout = ads && ads->IsCurrentCountry("ru");
    if (isVideoLayout) {
        for (auto& b : m_BoxesItems)
            if (b) b->SetActive(false);
        engine::RectTransform *fuel = nullptr, *energy = nullptr;
        // The first page whose object name contains the word is taken; later matches are ignored.
        // Renaming these page objects therefore breaks the video layout.
        for (auto& r : ItemRects) {
            if (!fuel && Contains(r, "Fuel")) fuel = r.get();
            if (!energy && Contains(r, "Energy")) energy = r.get();
        }
        // The loot-box items are already hidden at this point, and no pivot has been changed.
        if (!fuel || !energy) {
            Utils::DebugLog("Shop Window: missing panel");
            engine::Log::Error("Shop Window: missing panel");
            return false;
        }
        fuel->set_pivot({0, 0.5f});
        energy->set_pivot({0, 0.5f});
        return true;
    }
    for (auto& b : m_BoxesItems)
        if (b) b->SetActive(true);
    if (!ItemRects.empty()) {
        // With a single page, front and back are the same object and the second pivot, x = 0, is
        // the one that stays.
        if (ItemRects.front()) ItemRects.front()->set_pivot({1, 0.5f});
        if (ItemRects.back()) ItemRects.back()->set_pivot({0, 0.5f});
    }
    return true;
}

void StoreWindow::Start() {
    started_ = true;
    // Opened before the store was ready: nothing here could be sold yet.
    if (!StoreBase::isInit)
        if (WindowButton* b = CloseButton.get()) {
            // The close button may not have its window manager yet, so it is given one before the
            // click.
            if (!b->windowManager && WindowManager::instance) b->Init(WindowManager::instance.get());
            b->click();
        }
}

// Buttons and waiting animations are kept opposite: while the store is not ready the buttons are
// disabled and the animations show.
void StoreWindow::setStoreReady(bool ready) {
    for (auto& b : StoreButtonsDisableInit)
        if (b) b->set_interactable(ready);
    for (auto& w : WindowStoreButtonsWaiterAnim)
        if (w) w->SetActive(!ready);
}

void StoreWindow::Open() {
    setStoreReady(StoreBase::isInit);
    // Only the video-paid buttons are refreshed on each opening.
    for (auto& b : StoreButtons)
        if (StoreButtonGold* g = b.get(); g && g->isAds) g->updateButton();
    engine::Ref<StoreWindow> self(this);
    Invoke(
        [self] {
            if (StoreWindow* w = self.get()) w->openFromData();
        },
        0.1f);
}

void StoreWindow::openFromData() {
    DataManager* d = _data.get();
    if (!d || d->player.OpenShopItem == -1) return;
    GoToItem(d->player.OpenShopItem);
    // Cleared so that the next opening does not jump to the same page again. If the shop is still
    // hidden, the request lives on in pendingPage_.
    d->player.OpenShopItem = -1;
}

// Finds the content x that brings the page's middle to the middle of the window, then clamps it so
// the row's ends stay at the window's edges. With a window 1000 wide, content 3000 wide, cx = 0
// and a page middle at 1500, the target is 0 - 1500 + 500 = -1000. A middle at 200 gives 300,
// clamped to 0; one at 2800 gives -2300, clamped to -2000.
std::optional<int> StoreWindow::TargetFor(int id) const {
    if (id < 0 || id >= static_cast<int>(ItemRects.size())) return std::nullopt;
    engine::RectTransform* content = Content.get();
    engine::RectTransform* page = ItemRects[static_cast<std::size_t>(id)].get();
    engine::RectTransform* self = thisRect ? thisRect.get() : engine::RectTransform::Of(gameObject());
    if (!content || !page || !self) return std::nullopt;
    // Row and page are measured in one space, so cx - px stays the same however far the row is
    // scrolled at the moment.
    engine::Transform* space = ScrollView ? ScrollView->transform() : content->transform()->parent();
    float cx = content->transform()->localPosition().x;
    float px = PageMiddle(page).x;
    if (space) {
        cx = space->InverseTransformPoint(content->transform()->position()).x;
        px = space->InverseTransformPoint(PageMiddle(page)).x;
    }
    const float width = self->rect().width;
    const int target = static_cast<int>(std::trunc(cx - px + width / 2));
    const float low = -(content->rect().width - width);
    const float pos = static_cast<float>(target) < low ? low : std::min(static_cast<float>(target), 0.0f);
    return static_cast<int>(std::trunc(pos));
}

void StoreWindow::GoToItem(int id) {
    if (thisRect == nullptr) thisRect = engine::RectTransform::Of(gameObject());
    if (id < 0 || id >= static_cast<int>(ItemRects.size())) return;
    if (!gameObject()->activeInHierarchy()) {
        // A hidden shop has no laid-out pages yet: the page is found once it shows.
        pendingPage_ = id;
        return;
    }
    // Cleared before the search, so Update stops retrying even when TargetFor finds no position.
    pendingPage_ = -1;
    // TargetFor reads page rectangles, so the layout must be brought up to date first; otherwise
    // the target could come from old positions.
    if (Content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Content.get());
    if (auto pos = TargetFor(id)) GoToPos(*pos);
}

void StoreWindow::Update() {
    // Retries the kept page. While the shop is still inactive, GoToItem stores the page again and
    // the next Update tries once more.
    if (pendingPage_ < 0) return;
    const int page = pendingPage_;
    const float time = TimeAnim;
    TimeAnim = 0;  // the shop has just appeared: no scroll to watch
    GoToItem(page);
    // TimeAnim is a setting, so its value is put back for later scrolls.
    TimeAnim = time;
}

void StoreWindow::GoToPos(int pos) {
    engine::RectTransform* content = Content.get();
    if (!content) return;
    // Both the scroll view's own movement and an earlier tween are stopped first, since either
    // would pull the content away from the new position.
    if (ScrollView) ScrollView->StopMovement();
    engine::Tweens::Kill(content);
    const float x = static_cast<float>(pos);
    if (gameObject()->activeInHierarchy() && TimeAnim > 0) {
        engine::DOAnchorPosX(content, x, TimeAnim)->SetEase(easyAnim);
    } else {
        // Without an animation the content jumps there, keeping its y.
        content->set_anchoredPosition({x, content->anchoredPosition().y});
    }
}

// With a canvas 1920 wide and xMin -960, a local x of 480 gives (480 + 960) / 1920 - 0.5 = 0.25. A
// missing canvas or one without width gives 0, the same value as the centre.
float StoreWindow::ConvertToViewPort(engine::Vector3 _position) const {
    engine::Canvas* near = _Canvas ? _Canvas.get() : gameObject()->GetComponentInParent<engine::Canvas>();
    engine::Canvas* canvas = near ? near->rootCanvas() : nullptr;
    engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    if (!rt) return 0;
    const engine::Rect r = rt->rect();
    if (r.width <= 0) return 0;
    const engine::Vector3 local = rt->transform()->InverseTransformPoint(_position);
    return (local.x - r.xMin()) / r.width - 0.5f;
}

// Picks the page nearest the canvas centre. The offsets apply only while the last page is
// inactive: with the default 0.175, a first page whose middle lies at -0.175 counts as centred,
// and a "Fuel" page does so at 0.235.
void StoreWindow::SelectDirButton() {
    if (ItemRects.empty()) return;
    const bool lastActive = ItemRects.back() && ItemRects.back()->gameObject()->activeInHierarchy();
    int best = -1;
    // Starting at 1 leaves out pages a whole canvas width or more from the centre. The strict
    // comparison below keeps the lower index on a tie.
    float bestD = 1;
    for (std::size_t i = 0; i < ItemRects.size(); ++i) {
        engine::RectTransform* page = ItemRects[i].get();
        if (!page) continue;
        float offset = 0;
        if (!lastActive) {
            if (i == 0)
                offset = FirstPageOffset;
            else if (Contains(ItemRects[i], "Fuel"))
                offset = FuelPageOffset;
        }
        const float d = std::fabs(offset + ConvertToViewPort(PageMiddle(page)));
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    // With no page in range the first tab is highlighted.
    SelectedPage = best < 0 ? 0 : best;
    for (std::size_t i = 0; i < DirButtonTexts.size(); ++i)
        if (engine::Text* t = DirButtonTexts[i].get())
            t->set_color(static_cast<int>(i) == SelectedPage ? Selected : Normal);
}

void StoreWindow::FixedUpdate() {
    SelectDirButton();
}

void StoreWindow::PayFromGold(int Cost, int Reward, ResourceType type, std::function<void()> Callback,
                              engine::Transform* _btnTransform) {
    DataManager* d = _data ? _data.get() : DataManager::instance;
    // GetGold decides the exchange: when it fails there is no reward, event, save or callback.
    if (!d || !d->player.GetGold(Cost)) return;
    CurrencyManager* flights = CurrencyManager::Instance();
    // The flying currency starts at the pressed button, or at the window itself when no button is
    // given.
    const engine::Vector3 from = _btnTransform ? _btnTransform->position() : transform()->position();
    const char* reason = nullptr;
    switch (type) {
        case ResourceType::Energy:
            if (flights) flights->AnimateCurrency(from, BankType::Energy);
            d->player.AddEnergy(Reward);
            reason = "store_gold_buy_energy";
            break;
        case ResourceType::Silver:
            if (flights) flights->AnimateCurrency(from, BankType::Silver);
            d->player.AddSilver(Reward);
            reason = "store_gold_buy_silver";
            break;
        case ResourceType::Fuel:
            if (flights) flights->AnimateCurrency(from, BankType::Fuel);
            d->player.AddFuel(static_cast<float>(Reward), false);
            reason = "store_gold_buy_fuel";
            break;
        case ResourceType::Box:
        case ResourceType::Gold:
            break;
    }
    // Types that set no reason send no spending event, but the save and the callback still follow.
    if (reason)
        if (EventManager* ev = EventManager::Instance()) ev->GoldWastingEvent(reason, Cost);
    // Saved after both the price and the reward, so the stored state holds the two together, and
    // before the callback runs.
    d->SaveData(true);
    if (Callback) Callback();
}

// Follows the same order as PayFromGold, but without the currency animation and the spending
// event.
void StoreWindow::PayFromSilver(int Cost, int Reward, ResourceType type, std::function<void()> Callback) {
    DataManager* d = _data ? _data.get() : DataManager::instance;
    if (!d || !d->player.GetSilver(Cost)) return;
    switch (type) {
        case ResourceType::Energy:
            d->player.AddEnergy(Reward);
            break;
        case ResourceType::Silver:
            d->player.AddSilver(Reward);
            break;
        case ResourceType::Fuel:
            d->player.AddFuel(static_cast<float>(Reward), false);
            break;
        case ResourceType::Box:
        case ResourceType::Gold:
            break;
    }
    d->SaveData(true);
    if (Callback) Callback();
}

REGISTER_COMPONENT(StoreWindow) {
    t.method("MyAwake", &StoreWindow::MyAwake)
        .method("Open", &StoreWindow::Open)
        .method("GoToItem", &StoreWindow::GoToItem)
        .method("SelectDirButton", &StoreWindow::SelectDirButton);
}

}  // namespace rivertow
