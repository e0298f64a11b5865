/*
 * Fills the account pane and passes typed coupon codes to the data store. Both input fields feed
 * one path: each send method reads its field, empties it and hands the text to SendCoupon, which
 * trims it, asks the store to redeem it and reports the outcome.
 */
#include "progression/GPGS_window.h"

#include <algorithm>
#include <cctype>

#include "core/DataManager.h"
#include "core/GPGSManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "ui/AudioManager.h"

namespace rivertow {

namespace {
// What a player types around a code (blanks, a pasted line end) is not part of it.
std::string Trimmed(const std::string& s) {
    // The unsigned char parameter matters: isspace is undefined for negative values, which bytes
    // outside ASCII can have as plain char.
    auto b = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    // Calling base() on the reverse iterator gives the position just past the last non-blank
    // character, so " AB \n" is cut to "AB".
    auto e = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For a text of blanks only, b is at the end and e at the beginning; the comparison keeps that
    // reversed range from reaching the string constructor.
    return b < e ? std::string(b, e) : std::string();
}
}  // namespace

void GPGS_window::Reflect(engine::FieldVisitor& v) {
    v.field("NamePlayerGP", NamePlayerGP)
        .field("InputCuponGP", InputCuponGP)
        .field("AvatarGP", AvatarGP)
        .field("LockPlatformGP", LockPlatformGP)
        .field("SaveButtonGP", SaveButtonGP)
        .field("NamePlayerApple", NamePlayerApple)
        .field("InputCuponApple", InputCuponApple)
        .field("AvatarApple", AvatarApple)
        .field("LockPlatformApple", LockPlatformApple)
        .field("SaveButtonApple", SaveButtonApple)
        .field("WaitPanel", WaitPanel)
        .field("ResultText", ResultText)
        .field("SoundEffect", SoundEffect);
}

void GPGS_window::Awake() {
    engine::Ref<GPGS_window> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
    if (SaveButtonGP) SaveButtonGP->set_interactable(true);
    if (SaveButtonApple) SaveButtonApple->set_interactable(false);
    // No platform game service signs a player in on this system: the name, the picture and the
    // platform covers stay as they are, and only the coupon field is in use.
    if (!GPGSManager::IsAuthenticated()) return;
    if (NamePlayerGP) NamePlayerGP->set_text(GPGSManager::UserId);
    if (LockPlatformGP) LockPlatformGP->SetActive(false);
    if (LockPlatformApple) LockPlatformApple->SetActive(false);
}

void GPGS_window::GoogleCouponSend() {
    if (!InputCuponGP) return;
    const std::string code = InputCuponGP->text();
    // The text is copied before the field is emptied, and the field is emptied whatever the
    // outcome, so a refused code has to be typed again.
    InputCuponGP->set_text("");
    SendCoupon(code);
}

void GPGS_window::AppleCouponSend() {
    if (!InputCuponApple) return;
    const std::string code = InputCuponApple->text();
    InputCuponApple->set_text("");
    SendCoupon(code);
}

bool GPGS_window::SendCoupon(const std::string& coupon) {
    if (!_data) _data = DataManager::instance;
    const std::string code = Trimmed(coupon);
    // The order of the tests keeps a missing store or a blank code from ever reaching CouponUse.
    const bool ok = _data && !code.empty() && _data->CouponUse(code);
    // A refusal writes an empty text, which also removes the message of an earlier accepted
    // coupon.
    if (ResultText) ResultText->set_text(ok ? "Coupon accepted" : "");
    if (ok)
        if (AudioManager* a = AudioManager::inctance(); a && SoundEffect) a->PlayEffect(SoundEffect, 1);
    return ok;
}

void GPGS_window::Load() {
    if (WaitPanel) WaitPanel->SetActive(true);
}

REGISTER_COMPONENT(GPGS_window) {
    t.method("GoogleCouponSend", &GPGS_window::GoogleCouponSend)
        .method("AppleCouponSend", &GPGS_window::AppleCouponSend)
        .method("Load", &GPGS_window::Load);
}

}  // namespace rivertow
