/*
 * Runs the settings window: sound switches, language choice, pausing, links, sign-in and testers'
 * tools. Awake only asks for the data store; onStore does the real set-up when it arrives, loading
 * the switches, attaching their handlers, wiring the language buttons and moving the panels under
 * the main canvas. From then on each switch writes to the player's data and saves. Pausing works
 * through the global time scale, which Open, Close and the two setTime methods share with the rest
 * of the game.
 */
#include "ui/PauseWindow.h"

#include "core/DataManager.h"
#include "core/GPGSManager.h"
#include "core/SavesWindowManager.h"
#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/FPSmetr.h"
#include "ui/NoInternetWindow.h"

namespace rivertow {

void PauseWindow::lang::Reflect(engine::FieldVisitor& v) {
    v.field("id", id).field("name", name).field("prefix", prefix);
}

void PauseWindow::Reflect(engine::FieldVisitor& v) {
    // curLang is part of the scene data, so its starting value comes from there until initKeys
    // settles it.
    v.field("MusicToggle", MusicToggle)
        .field("SoundToggle", SoundToggle)
        .field("VibraToggle", VibraToggle)
        .field("UrlPrivacy", UrlPrivacy)
        .field("UrlTermsOfUse", UrlTermsOfUse)
        .field("UrlEmail", UrlEmail)
        .field("UrlVk", UrlVk)
        .field("NameLang", NameLang)
        .field("Langs", Langs)
        .field("Buttons", Buttons)
        .field("NormalSprite", NormalSprite)
        .field("SelectedSprite", SelectedSprite)
        .field("DebugPanel", DebugPanel)
        .field("fpsPanel", fpsPanel)
        .field("LangPanel", LangPanel)
        .field("AccountPanel", AccountPanel)
        .field("SettingsPanel", SettingsPanel)
        .field("AndroidQuitPannel", AndroidQuitPannel)
        .field("noInternetWindow", noInternetWindow)
        .field("onLangChange", onLangChange)
        .field("m_TimerScript", m_TimerScript)
        .field("curLang", curLang);
}

void PauseWindow::Awake() {
    // The store may come after the window has been destroyed, so the callback goes through a
    // checked Ref.
    engine::Ref<PauseWindow> self(this);
    DataManager::getInstance([self](DataManager& d) {
        if (PauseWindow* w = self.get()) w->onStore(d);
    });
}

void PauseWindow::OnDestroy() {
    // The switches may outlive the window (they sit in scene data of their own).
    if (!listening_) return;
    // Removal needs a delegate equal to the one attached, so the object and method here must match
    // those in addListener.
    if (engine::Toggle* t = MusicToggle.get())
        t->onValueChanged.RemoveListener({this, &PauseWindow::ToggleMusic});
    if (engine::Toggle* t = SoundToggle.get())
        t->onValueChanged.RemoveListener({this, &PauseWindow::ToggleSound});
    if (engine::Toggle* t = VibraToggle.get())
        t->onValueChanged.RemoveListener({this, &PauseWindow::ToggleVibra});
}

// The order matters: the switches are loaded first, then isInit opens the handlers, and only then
// are the handlers attached.
void PauseWindow::onStore(DataManager& d) {
    _data = engine::Ref<DataManager>(&d);
    showDebugPanels();
    // The saved values go into the switches without notifying anyone, so loading them saves
    // nothing; the handlers are attached right after, so a switch flipped at any later moment
    // is saved, also while game time stands still.
    if (engine::Toggle* t = MusicToggle.get()) t->SetIsOnWithoutNotify(d.player.MusicVolume > 0);
    // Any level above zero shows as on, so a saved 0.4 loads as a switched-on toggle.
    if (engine::Toggle* t = SoundToggle.get()) t->SetIsOnWithoutNotify(d.player.SoundVolume > 0);
    if (engine::Toggle* t = VibraToggle.get()) t->SetIsOnWithoutNotify(d.player.isVibra);
    isInit = true;
    addListener();
    if (!Langs.empty()) {
        // Must come before setButtons, which highlights the position that initKeys settles in
        // curLang.
        initKeys();
        setButtons();
    }
    engine::Ref<PauseWindow> self(this);
    if (SceneConteiner* sc = SceneConteiner::Conteiner()) {
        sc->GetMainCanvas(
            [self](engine::Canvas* canvas) {
                PauseWindow* w = self.get();
                if (!w || !canvas) return;
                // The panels move to the main canvas with false, which keeps their local placement
                // relative to the new parent.
                for (engine::Transform* p :
                     {w->LangPanel.get(), w->AccountPanel.get(), w->SettingsPanel.get()})
                    if (p) p->SetParent(canvas->transform(), false);
                // Done after the moves, so that the quit panel ends up last, and so on top, among
                // its siblings.
                if (engine::Transform* q = w->AndroidQuitPannel.get()) q->SetAsLastSibling();
            },
            this);
    }
}

void PauseWindow::showDebugPanels() {
    DataManager* d = _data.get();
    if (!d) return;
    // A build without the testers' tools never shows their panels, whatever the save says.
    const bool tools = Utils::DebugToolsBuilt();
    if (engine::GameObject* p = DebugPanel.get()) p->SetActive(tools && d->player.isdebug);
    if (engine::GameObject* p = fpsPanel.get()) p->SetActive(tools && d->player.isFPS);
}

void PauseWindow::addListener() {
    // A second attachment would make every flip of a switch change and save the data twice.
    if (listening_) return;
    listening_ = true;
    if (engine::Toggle* t = MusicToggle.get())
        t->onValueChanged.AddListener({this, &PauseWindow::ToggleMusic});
    if (engine::Toggle* t = SoundToggle.get())
        t->onValueChanged.AddListener({this, &PauseWindow::ToggleSound});
    if (engine::Toggle* t = VibraToggle.get())
        t->onValueChanged.AddListener({this, &PauseWindow::ToggleVibra});
}

// ---- Switches ----

void PauseWindow::ToggleSound(bool a) {
    // The handlers do nothing until the store is known and its values have been loaded into the
    // switches.
    DataManager* d = _data.get();
    if (!d || !isInit) return;
    // The switch knows only full and silent: turning a saved 0.4 off and on again passes 0 and
    // then 1, not 0.4.
    d->player.SetVolumeSound(a ? 1.0f : 0.0f);
    d->SaveData(true);
}

void PauseWindow::ToggleMusic(bool a) {
    DataManager* d = _data.get();
    if (!d || !isInit) return;
    d->player.SetVolumeMusic(a ? 1.0f : 0.0f);
    d->SaveData(true);
}

void PauseWindow::ToggleVibra(bool a) {
    DataManager* d = _data.get();
    if (!d || !isInit) return;
    // A plain flag, written directly where the two volumes go through setters.
    d->player.isVibra = a;
    d->SaveData(true);
}

// ---- Languages ----

void PauseWindow::initKeys() {
    // Buttons and languages are paired by position, so with unequal counts no button is named or
    // wired; the check of curLang below still runs.
    if (Langs.size() != Buttons.size()) {
        if (Utils::isDebug) Utils::LogError("Колличество кнопок и языков не совпадает");
    } else {
        const std::string current = engine::Localization::CurrentLanguage();
        for (std::size_t i = 0; i < Langs.size(); ++i) {
            engine::Button* b = Buttons[i].get();
            if (!b) continue;
            // The true also finds a label on an inactive child, as when the language panel is
            // closed.
            if (engine::Text* t = b->GetComponentInChildren<engine::Text>(true)) t->set_text(Langs[i].name);
            // Each button's lambda captures its own copy of the index, so a click passes the
            // position of that button.
            const int idx = static_cast<int>(i);
            engine::Ref<PauseWindow> self(this);
            b->onClick.AddListener(engine::Delegate<>(this, "setLang", [self, idx] {
                if (PauseWindow* w = self.get()) w->setLang(idx);
            }));
            if (current == Langs[i].prefix) curLang = idx;
        }
    }
    // The chosen position always names an entry of the list: the first when the current
    // language is none of them (the designer default may point past a short list).
    if (Langs.empty()) {
        curLang = 0;
        return;
    }
    bool matched = false;
    for (const lang& l : Langs) matched = matched || l.prefix == engine::Localization::CurrentLanguage();
    // With three languages, a scene default of 5 becomes 0, and so does a valid default when the
    // current language is not listed. This keeps later indexing by curLang inside the list.
    if (!matched || curLang < 0 || curLang >= static_cast<int>(Langs.size())) curLang = 0;
}

// Gives the button at curLang the selected sprite and every other one the normal sprite, so one
// call also clears the previous choice.
void PauseWindow::setButtons() {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        engine::Button* b = Buttons[i].get();
        if (!b) continue;
        if (auto* img = b->GetComponent<engine::Image>())
            img->set_sprite(static_cast<int>(i) == curLang ? SelectedSprite : NormalSprite);
    }
    // Buttons and Langs may differ in length, so the index is tested against Langs before the name
    // is read.
    if (curLang < 0 || curLang >= static_cast<int>(Langs.size())) return;
    if (engine::Text* t = NameLang.get()) t->set_text(Langs[static_cast<std::size_t>(curLang)].name);
}

void PauseWindow::setLang(int idLang) {
    // The index can come from scene calls as well as from the wired buttons, so it is checked
    // before anything changes.
    if (idLang < 0 || idLang >= static_cast<int>(Langs.size())) {
        engine::Log::Warningf("Settings: language {} is not in the list of {}; ignored", idLang,
                              Langs.size());
        return;
    }
    Utils::DebugLog("Settings: set lang " + std::to_string(idLang));
    curLang = idLang;
    // The language changes before the buttons are redrawn and onLangChange is raised, so listeners
    // already read the new one. LocalizedText labels need no call: they notice the new revision
    // themselves.
    engine::Localization::SetLanguage(Langs[static_cast<std::size_t>(idLang)].prefix);
    setButtons();
    onLangChange.Invoke();
}

// ---- Time ----

void PauseWindow::Open() {
    // Stops game time for everything that runs on scaled time; code on real time goes on.
    engine::Time::set_timeScale(0);
    GPGSManager::InvokeOnStatusChangeManual();
}

// Leaves the time scale alone and only brings the testers' panels in line with the saved flags.
void PauseWindow::OpenNoTime() {
    showDebugPanels();
}

void PauseWindow::Close() {
    // Sets the scale to 1, not to whatever it was before Open. When m_TimerScript is assigned, the
    // scale is left as it is.
    if (!m_TimerScript) engine::Time::set_timeScale(1);
}

void PauseWindow::setTime0() {
    engine::Time::set_timeScale(0);
}

void PauseWindow::setTime1() {
    // Unconditional, unlike Close: it does not look at m_TimerScript.
    engine::Time::set_timeScale(1);
}

// ---- Links and services ----

void PauseWindow::OpenUrlPrivacy() {
    // An empty address makes the button do nothing.
    if (!UrlPrivacy.empty()) engine::Device::OpenURL(UrlPrivacy);
}

void PauseWindow::OpenUrlTermsOfUse() {
    if (!UrlTermsOfUse.empty()) engine::Device::OpenURL(UrlTermsOfUse);
}

void PauseWindow::ShowCMP() {
    Utils::Log("CMP: show CMP window");
    // Offline, the action waits in the no-internet window for a successful retry; with no such
    // window in the scene only the first log line is written.
    if (NoInternetWindow* n = noInternetWindow.get())
        n->Execute_if_InternetAvaible([] { Utils::Log("CMP: start"); });
}

engine::Routine PauseWindow::waitCMP() {
    // Suspends until the flag turns true; the condition reads it through this, so the window must
    // outlive the wait.
    co_await engine::WaitUntil([this] { return CMPConsentRequestFinished; });
    Utils::Log("CMP: finished. requested");
}

void PauseWindow::PlayServicesAuth() {
    // Someone already signed in is not asked again. Otherwise Initialize is called before Auth.
    if (GPGSManager::IsAuthenticated()) return;
    GPGSManager::Initialize(false, nullptr);
    // Before the store arrives the account is passed as an empty string.
    std::string account = _data ? _data->player.Account : std::string();
    GPGSManager::Auth(
        [](bool success, bool same) {
            Utils::Log(std::string("GPGS: авторизация ") + (success ? "True" : "False") + " аккаунт тот же " +
                       (same ? "True" : "False"));
        },
        account);
}

void PauseWindow::SelectSaveGame() {
    // The save-slot window of the dormant cloud saves; it shows what the cloud cannot offer.
    if (SavesWindowManager* m = SavesWindowManager::Instance.get())
        m->Show();
    else
        engine::Log::Warning("Settings: no save-slot window in this scene");
}

// ---- Testers' actions ----

void PauseWindow::setFuel49() {
    DataManager* d = _data.get();
    if (!d || !Utils::DebugToolsBuilt()) return;
    d->player.Fuel = 49;
    // Fuel was written directly to the field, so the bank event is raised here to tell its
    // listeners.
    d->player.OnBankUpdate.Invoke();
}

void PauseWindow::addMoney() {
    DataManager* d = _data.get();
    if (!d || !Utils::DebugToolsBuilt()) return;
    d->player.AddGold(1000);
}

void PauseWindow::SwitchDebug() {
    engine::GameObject* p = DebugPanel.get();
    if (!p || !Utils::DebugToolsBuilt()) return;
    // The panel's own state leads and the player's flag copies it, so the two agree afterwards
    // even if they differed before. No save is requested here.
    p->SetActive(!p->activeSelf());
    if (DataManager* d = _data.get()) d->player.isdebug = p->activeSelf();
}

void PauseWindow::SwitchFps() {
    DataManager* d = _data.get();
    if (!d || !Utils::DebugToolsBuilt()) return;
    // Here the flag leads: it is flipped first, then the meters and the panel are set from it.
    d->player.isFPS = !d->player.isFPS;
    FPSmetr::ShowAll(d->player.isFPS);
    if (engine::GameObject* p = fpsPanel.get()) p->SetActive(d->player.isFPS);
}

REGISTER_COMPONENT(PauseWindow) {
    // The strings are independent of the C++ names: when a method is renamed, its string must
    // stay, or calls made by name no longer find it.
    t.method("Open", &PauseWindow::Open)
        .method("OpenNoTime", &PauseWindow::OpenNoTime)
        .method("Close", &PauseWindow::Close)
        .method("setTime0", &PauseWindow::setTime0)
        .method("setTime1", &PauseWindow::setTime1)
        .method("ToggleSound", &PauseWindow::ToggleSound)
        .method("ToggleMusic", &PauseWindow::ToggleMusic)
        .method("ToggleVibra", &PauseWindow::ToggleVibra)
        .method("setLang", &PauseWindow::setLang)
        .method("OpenUrlPrivacy", &PauseWindow::OpenUrlPrivacy)
        .method("OpenUrlTermsOfUse", &PauseWindow::OpenUrlTermsOfUse)
        .method("OpenUrlEmail", &PauseWindow::OpenUrlEmail)
        .method("OpenUrlVk", &PauseWindow::OpenUrlVk)
        .method("ShowCMP", &PauseWindow::ShowCMP)
        .method("ShowMediation", &PauseWindow::ShowMediation)
        .method("PlayServicesAuth", &PauseWindow::PlayServicesAuth)
        .method("SelectSaveGame", &PauseWindow::SelectSaveGame)
        .method("setFuel49", &PauseWindow::setFuel49)
        .method("addMoney", &PauseWindow::addMoney)
        .method("SwitchDebug", &PauseWindow::SwitchDebug)
        .method("SwitchFps", &PauseWindow::SwitchFps);
}

}  // namespace rivertow
