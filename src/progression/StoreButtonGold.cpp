/*
 * Sells a fixed amount of one resource for gold, or for a video with silver as the fallback. Init,
 * called with the shop window and the data store, fills in the prices and attaches the click.
 * isSilver records which panel shows and picks the route OnClick takes on a video button:
 * updateButton sets it from whether a video is ready, and a failed video sets it too. On each
 * route the payment itself is left to the shop window, which gets Sound as its callback.
 */
#include "progression/StoreButtonGold.h"

#include <algorithm>
#include <cctype>

#include "core/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/StoreQuestWindow.h"
#include "progression/StoreWindow.h"
#include "services/AppLovinBase.h"
#include "ui/AudioManager.h"

namespace rivertow {

void StoreButtonGold::Reflect(engine::FieldVisitor& v) {
    v.field("Type", Type)
        .field("RewardCount", RewardCount)
        .field("CostGold", CostGold)
        .field("CostSilver", CostSilver)
        .field("isAds", isAds)
        .field("SoundPurchais", SoundPurchais)
        .field("Icon", Icon)
        .field("CostGoldText", CostGoldText)
        .field("CostSilverText", CostSilverText)
        .field("RewardCountText", RewardCountText)
        .field("TitleText", TitleText)
        .field("NormalPanel", NormalPanel)
        .field("SilverPanel", SilverPanel)
        .field("button", button);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

std::string StoreButtonGold::Placement() const {
    std::string name = EnumName(Type);
    // tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "shop_" + name;
}

void StoreButtonGold::Init(StoreWindow* Store, DataManager* _d) {
    _store = Store;
    _data = _d;
    if (isAds) {
        if (engine::Text* t = CostSilverText.get()) t->set_text(std::to_string(CostSilver));
    } else {
        if (engine::Text* t = CostGoldText.get()) t->set_text(std::to_string(CostGold));
    }
    if (engine::Text* t = RewardCountText.get()) t->set_text(std::to_string(RewardCount));
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    // bound_ lets Init run again to refresh the texts without attaching a second click, which
    // would handle one press twice.
    if (engine::Button* b = button.get(); b && !bound_) {
        bound_ = true;
        b->onClick.AddListener(engine::Delegate<>(this, &StoreButtonGold::OnClick));
    }
    Show(SilverPanel, false);
    Show(NormalPanel, true);
    isSilver = false;
}

// A missing ad service counts as no video ready, so the silver price shows.
void StoreButtonGold::updateButton() {
    AppLovinBase* ads = AppLovinBase::Instance();
    if (ads && ads->isRewardReady()) {
        isSilver = false;
        Show(SilverPanel, false);
        Show(NormalPanel, true);
    } else {
        isSilver = true;
        Show(SilverPanel, true);
        Show(NormalPanel, false);
    }
}

void StoreButtonGold::OnClick() {
    StoreQuestWindow* q = StoreQuestWindow::instance();
    const std::string title = TitleText ? TitleText->text() : std::string();
    engine::Ref<StoreButtonGold> self(this);
    if (!isAds) {
        // Paying gold needs a confirmation, so without the window a press does nothing.
        if (!q) return;
        q->Open(Icon.get(), title, RewardCount, CostGold, BankType::Gold, [self] {
            StoreButtonGold* b = self.get();
            StoreWindow* w = b ? b->_store.get() : nullptr;
            if (!w) return;
            w->PayFromGold(
                b->CostGold, b->RewardCount, b->Type,
                [self] {
                    if (StoreButtonGold* x = self.get()) x->Sound();
                },
                b->transform());
        });
        return;
    }
    if (isSilver) {
        if (q)
            q->Open(Icon.get(), title, RewardCount, CostSilver, BankType::Silver, [self] {
                StoreButtonGold* b = self.get();
                StoreWindow* w = b ? b->_store.get() : nullptr;
                if (!w) return;
                w->PayFromSilver(b->CostSilver, b->RewardCount, b->Type, [self] {
                    if (StoreButtonGold* x = self.get()) x->Sound();
                });
            });
        // The open form keeps its silver price and callback even if a video is ready again and
        // this turns the button back to the normal panel.
        updateButton();
        return;
    }
    if (AppLovinBase* ads = AppLovinBase::Instance()) {
        ads->ShowRewardAd(
            [self] {
                StoreButtonGold* b = self.get();
                StoreWindow* w = b ? b->_store.get() : nullptr;
                if (!w) return;
                // The video was the payment, so the gold route runs at a cost of 0: for a reward
                // of 100, PayFromGold gets 0 and 100.
                w->PayFromGold(
                    0, b->RewardCount, b->Type,
                    [self] {
                        if (StoreButtonGold* x = self.get()) x->Sound();
                    },
                    b->transform());
            },
            [self] {
                StoreButtonGold* b = self.get();
                if (!b) return;
                // A failure reported after the updateButton call below overrides its choice, so
                // the next press offers silver.
                Show(b->SilverPanel, true);
                Show(b->NormalPanel, false);
                b->isSilver = true;
            },
            Placement());
    }
    // With no ad service nothing is requested, and this call moves the button to silver for the
    // next press.
    updateButton();
}

void StoreButtonGold::Sound() {
    AudioManager* a = AudioManager::inctance();
    if (a && SoundPurchais) a->PlayEffect(SoundPurchais, 1);
}

REGISTER_COMPONENT(StoreButtonGold) {
    t.method("OnClick", &StoreButtonGold::OnClick).method("Refrash", &StoreButtonGold::Refrash);
}

}  // namespace rivertow
