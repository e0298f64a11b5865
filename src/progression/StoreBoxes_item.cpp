/*
 * Counts finished videos toward a loot box and hands the box over when the count is full. The list
 * component waits for the data store and then calls Init on its items; before that an item finds
 * no record and its clicks do nothing. SetState draws the item from its record and binds the
 * button to Click or to RewardClick, so both the video callback and the claim save the record
 * first and call SetState last.
 */
#include "progression/StoreBoxes_item.h"

#include "core/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AppLovinBase.h"
#include "ui/AudioManager.h"

namespace rivertow {

void StoreBox_item::Reflect(engine::FieldVisitor& v) {
    v.field("id", id)
        .field("Progress", Progress)
        .field("progressText", progressText)
        .field("button", button)
        .field("RewardButton", RewardButton)
        .field("SoundClaim", SoundClaim)
        .field("isUseInterAds", isUseInterAds);
}

// Looked up afresh on each call, since the pointer leads into a vector and would dangle if the
// list grew. With three boxes, ids 0 to 2 resolve and 3 gives null.
DM_box* StoreBox_item::Box() const {
    DataManager* d = _data.get();
    if (!d || id < 0 || id >= static_cast<int>(d->Boxes.size())) return nullptr;
    return &d->Boxes[static_cast<std::size_t>(id)];
}

void StoreBox_item::Init(DataManager* _d) {
    _data = _d;
    if (!Box()) engine::Log::Errorf("StoreBox_item: box position {} is outside the box list", id);
    SetState();
}

void StoreBox_item::SetState() {
    DM_box* b = Box();
    if (!b) return;
    // Keeps the division below off zero; the float cast keeps the fraction, so 1 video of 4 fills
    // the slider to 0.25.
    const int need = b->neededCountReward > 0 ? b->neededCountReward : 1;
    if (engine::Slider* s = Progress.get()) s->set_value(static_cast<float>(b->ShowedCountReward) / need);
    if (engine::Text* t = progressText.get())
        t->set_text(std::to_string(b->ShowedCountReward) + "/" + std::to_string(b->neededCountReward));
    isRewardDone = b->ShowedCountReward >= b->neededCountReward;
    if (engine::GameObject* r = RewardButton.get()) r->SetActive(isRewardDone);
    if (engine::Button* btn = button.get()) {
        // SetState runs again after a video or a claim, so without this the handlers would pile up
        // and one press would run several.
        btn->onClick.RemoveAllListeners();
        if (isRewardDone)
            btn->onClick.AddListener(engine::Delegate<>(this, &StoreBox_item::RewardClick));
        else
            btn->onClick.AddListener(engine::Delegate<>(this, &StoreBox_item::Click));
    }
}

void StoreBox_item::Click() {
    if (isWaitAds || !Box() || isRewardDone) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) return;
    // Stays set until the ad reports back: shown or failed clears it, and further presses are
    // ignored meanwhile.
    isWaitAds = true;
    const std::string placement = "shop_box_" + std::to_string(id);
    engine::Ref<StoreBox_item> self(this);
    auto shown = [self] {
        if (StoreBox_item* i = self.get()) i->AdsShowed();
    };
    auto failed = [self] {
        if (StoreBox_item* i = self.get()) i->isWaitAds = false;
    };
    if (isUseInterAds && ads->isInterReady()) {
        ads->SetInterCallback(shown, failed, nullptr);
        ads->ShowInterstitialAd(placement, true, false);
    } else {
        ads->ShowRewardAd(shown, failed, placement);
    }
}

void StoreBox_item::AdsShowed() {
    // Released before the record check, so a missing box cannot leave the item waiting.
    isWaitAds = false;
    DM_box* b = Box();
    if (!b) return;
    b->ShowedCountReward += 1;
    _data->SaveData(true);
    SetState();
}

void StoreBox_item::RewardClick() {
    DM_box* b = Box();
    if (!b) return;
    Sound();
    b->CountBox += 1;
    // A claim turns 4 of 4 into 0 of 4, and SetState then puts Click back on the button.
    b->ShowedCountReward = 0;
    _data->SaveData(true);
    SetState();
}

void StoreBox_item::Sound() {
    AudioManager* a = AudioManager::inctance();
    if (a && SoundClaim) a->PlayEffect(SoundClaim, 1);
}

void StoreBoxes_item::Reflect(engine::FieldVisitor& v) {
    v.field("Boxes", Boxes);
}

void StoreBoxes_item::Awake() {
    engine::Ref<StoreBoxes_item> self(this);
    DataManager::getInstance([self](DataManager* d) {
        StoreBoxes_item* s = self.get();
        if (!s) return;
        s->_data = d;
        for (auto& b : s->Boxes)
            if (StoreBox_item* i = b.get()) i->Init(d);
    });
}

REGISTER_COMPONENT(StoreBox_item) {
    t.method("Click", &StoreBox_item::Click).method("RewardClick", &StoreBox_item::RewardClick);
}

REGISTER_COMPONENT(StoreBoxes_item) {}

}  // namespace rivertow
