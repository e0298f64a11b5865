/*
 * Runs the change from a loading screen to the scene named in the player's data. Start polls for
 * the data store, whose answer calls Init; Init picks the destination and hints, subscribes to
 * events and starts two coroutines, one rotating hints and one loading. The loading coroutine
 * waits for the login, holds the destination back for a minimum time, then activates it and waits
 * until Scene_manager::isLoading is cleared. Last it unloads the other scenes, its own included,
 * which destroys the loader.
 */
#include "core/Loader.h"

#include "core/AwakeList.h"
#include "core/DataManager.h"
#include "core/ScenePictures.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "core/ServiceInterfaces.h"
#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

namespace {
// Removal builds a new delegate with an empty body, which shares just the loader pointer and this
// tag with the one added. Adding and removing must therefore use the same tag.
const char kLoadedTag[] = "Loader::OnSceneLoaded";
}

// These are the settings; running state such as Timer, scene_name and Texts is left out.
void Loader::Reflect(engine::FieldVisitor& v) {
    v.field("MinTime", MinTime)
        .field("slider", slider)
        .field("LoadText", LoadText)
        .field("Version", Version)
        .field("TextsBetweenScene", TextsBetweenScene)
        .field("TextsOnCargoLoad", TextsOnCargoLoad)
        .field("TextsOnGamePlay", TextsOnGamePlay)
        .field("TextsFromGamePlay", TextsFromGamePlay)
        .field("minDelayChangeText", minDelayChangeText)
        .field("maxDelayChangeText", maxDelayChangeText)
        .field("isTutorialToMap", isTutorialToMap)
        .field("Mode", Mode)
        .field("LoginButon", LoginButon)
        .field("AudioLis", AudioLis)
        .field("LoadScreen", LoadScreen);
}

std::string Loader::shownVersion() {
    return "Version: " + engine::Device::applicationVersion();
}

// The short names become part of the localization terms built in GetText, so changing one loses
// the translations of its set.
const char* Loader::TypeName(type_text t) {
    switch (t) {
        case type_text::tbs:
            return "tbs";
        case type_text::tocl:
            return "tocl";
        case type_text::togp:
            return "togp";
        case type_text::tfgp:
            return "tfgp";
    }
    return "tbs";
}

// The order of the tests decides overlaps. Going from Gameplay to Gameplay gives tocl, because
// dest == prev is tested before the Gameplay destination; Gameplay to CargoLoad gives tocl as
// well, not tfgp.
Loader::type_text Loader::ChooseHintSet(bool hasMusicPlayer, const std::string& dest,
                                        const std::string& prev) {
    if (hasMusicPlayer) {
        if (dest == Scene_names::CargoLoad || dest == prev) return type_text::tocl;
        if (dest == Scene_names::Gameplay) return type_text::togp;
        if (prev == Scene_names::Gameplay) return type_text::tfgp;
    }
    return type_text::tbs;
}

void Loader::Start() {
    // Init is public and may have run before Start; the loading must not begin twice.
    if (loadStarted_) return;
    engine::Time::set_timeScale(1);
    setProgress(0);
    StartCoroutine(waitData());
}

void Loader::OnDestroy() {
    // When sweeping_ is set, being destroyed is the normal end of the loading, since the sweep has
    // unloaded the loader's own scene.
    if (sweeping_) engine::Log::Infof("Loader: {} is ready", scene_name);
    if (IChannelLogin* d = IChannelLogin::Instance()) d->LoginFailedEvent().Remove(this, &Loader::LoginEvent);
    if (listening_)
        engine::SceneManager::sceneLoaded().Remove(engine::Delegate<engine::SceneInfo, engine::LoadSceneMode>(
            this, kLoadedTag, [](engine::SceneInfo, engine::LoadSceneMode) {}));
}

// Checks once a frame until the store has answered. While no store exists it warns once and looks
// again; once one exists, it is asked a single time.
engine::Routine Loader::waitData() {
    while (!_data) {
        if (!DataManager::instance) {
            if (!warnedNoStore_) engine::Log::Warning("Loader: waiting for the data store");
            warnedNoStore_ = true;
        } else if (!askedStore_) {
            // One request is enough: a store still loading answers when it has loaded.
            askedStore_ = true;
            // The answer may come after this loader is destroyed, so the callback holds a Ref and
            // tests it before touching any member.
            DataManager::getInstance([self = engine::Ref<Loader>(this)](DataManager* d) {
                if (!self || self->_data) return;
                self->_data = d;
                self->Init();
            });
        }
        // The store may have answered during the call itself, in which case no further frame is
        // spent.
        if (_data) break;
        co_await engine::NextFrame();
    }
}

void Loader::Init() {
    if (loadStarted_) return;
    Scene_manager::isLoading = true;
    DataManager* data = _data.get();
    if (!data) {
        engine::Log::Error("обьект data не найден!");
        return;
    }
    versionText_ = shownVersion();
    if (engine::Text* t = Version.get()) t->set_text(versionText_);
    // No operation registers a music player, so the voyage hint sets never apply.
    const bool hasMusicPlayer = false;
    scene_name = data->player.CurrentScene;

    if (isTutorialToMap && !data->Tutorial.Branches.empty()) {
        // A main tutorial that never got past its first slide goes to the map, where it starts;
        // one begun in an earlier run counts as done. A new game has closed no slide (its close
        // number stands below 0, so that slide 0 is the first one armed), so "never started" is
        // nothing closed and nothing beyond slide 0 shown.
        auto& main = data->Tutorial.Branches[0];
        // A first slide that is open but not closed, open 0 and close -1, still leads to the map.
        // Once slide 0 is closed, the branch is marked complete and the saved scene is kept.
        const bool neverStarted = !main.isComplited && main.CurSlideOpen <= 0 && main.CurSlideClose < 0;
        if (neverStarted)
            scene_name = Scene_names::Map;
        else
            main.isComplited = true;
    }

    type = ChooseHintSet(hasMusicPlayer, scene_name, data->player.PrevScene);
    // Texts is a copy, because TextChange erases entries as it shows hints and the configured sets
    // must stay whole.
    switch (type) {
        case type_text::tbs:
            Texts = TextsBetweenScene;
            break;
        case type_text::tocl:
            Texts = TextsOnCargoLoad;
            break;
        case type_text::togp:
            Texts = TextsOnGamePlay;
            break;
        case type_text::tfgp:
            Texts = TextsFromGamePlay;
            break;
    }

    // It and its prefabs are read on a worker while the login is awaited (a name from the save
    // that is not a scene of the build reads nothing: its load fails, and says why).
    engine::SceneLoader::ReadSceneAhead(scene_name.empty() ? Scene_names::Menu : scene_name);
    // So is the current ship's model, whose numbers the menu's workshop shows as it wakes and
    // whose copy the voyage sails.
    for (const DM_ship& ship : data->ships)
        if (ship.id == data->player.CurrentShip && !ship.prefab.empty())
            engine::SceneLoader::ReadPrefabsAheadByName({ship.prefab});
    // Texts has to be filled by now: the hint coroutine ends as soon as it finds the list empty.
    StartCoroutine(TextChange());
    loadStarted_ = true;
    loadRoutine_ = StartCoroutine(load());

    engine::Ref<Loader> self(this);
    engine::SceneManager::sceneLoaded().Add(engine::Delegate<engine::SceneInfo, engine::LoadSceneMode>(
        this, kLoadedTag, [self](engine::SceneInfo s, engine::LoadSceneMode m) {
            if (self) self->OnSceneLoaded(s, m);
        }));
    listening_ = true;

    // The request is used up even when no ad service is present, but it stays set for a player
    // with NoAds.
    if (!data->player.NoAds && data->player.showInterOnLoading) {
        if (IInterstitialAds* ads = IInterstitialAds::Instance())
            ads->ShowInterstitialAd("finish_mission", true, false);
        data->player.showInterOnLoading = false;
    }

    if (IChannelLogin* d = IChannelLogin::Instance()) {
        // Subscribing comes before OnLoginClick, so a failure raised during that very call still
        // shows the login button.
        d->LoginFailedEvent().Add(this, &Loader::LoginEvent);
        if (!d->IsLoggedIn()) d->OnLoginClick();
    }
}

void Loader::WriteTextsShownLater() {
    if (engine::Text* t = Version.get()) t->set_text(shownVersion());
    engine::Text* hint = LoadText.get();
    if (!hint) return;
    // The lists supply just the number of hints per set; the wording comes from the localization
    // terms.
    const std::pair<type_text, const std::vector<std::string>*> sets[] = {
        {type_text::tbs, &TextsBetweenScene},
        {type_text::tocl, &TextsOnCargoLoad},
        {type_text::togp, &TextsOnGamePlay},
        {type_text::tfgp, &TextsFromGamePlay}};
    std::string all;
    for (const auto& [set, texts] : sets)
        for (std::size_t i = 0; i < texts->size(); ++i) all += GetText(set, static_cast<int>(i)) + "\n";
    hint->set_text(all);
}

// Polled by load() until it returns true, which is why the missing driver is logged once only.
// Success is kept in the static IsLoad, so later calls return without asking the driver.
bool Loader::Login() {
    if (IsLoad) return true;
    IChannelLogin* d = IChannelLogin::Instance();
    if (!d) {
        if (!warnedNoDriver_) engine::Log::Error("Loader: no channel SDK driver; waiting for one to log in");
        warnedNoDriver_ = true;
        return false;
    }
    IsLoad = d->IsLoggedIn();
    return IsLoad;
}

std::string Loader::GetText(type_text set, int id) {
    // Hint 2 of the set tbs looks up "LoadHint_tbs_2_text". An empty translation shows as "#".
    std::string term = std::string("LoadHint_") + TypeName(set) + "_" + std::to_string(id) + "_text";
    std::string t = engine::Localization::Translate(term);
    return t.empty() ? "#" : t;
}

void Loader::LoginEvent() {
    if (GameObject* b = LoginButon.get()) b->SetActive(true);
}

void Loader::Logins() {
    if (IChannelLogin* d = IChannelLogin::Instance()) d->OnLoginClick();
}

// Acts on the first scene reported after Init and then unsubscribes. An exception from switching
// the component off is swallowed so that the unsubscribing still happens.
void Loader::OnSceneLoaded(engine::SceneInfo, engine::LoadSceneMode) {
    if (engine::Component* a = AudioLis.get()) {
        try {
            a->set_enabled(false);
        } catch (const std::exception&) {
        }
    }
    engine::SceneManager::sceneLoaded().Remove(engine::Delegate<engine::SceneInfo, engine::LoadSceneMode>(
        this, kLoadedTag, [](engine::SceneInfo, engine::LoadSceneMode) {}));
    listening_ = false;
}

void Loader::setProgress(float p) {
    progress_ = p;
    if (engine::Slider* s = slider.get()) s->set_value(p);
    // The cast yields null for an unset LoadScreen and for a component that is no ILoadScreenView,
    // so either one is skipped.
    if (auto* view = dynamic_cast<ILoadScreenView*>(LoadScreen.get())) view->SetProgress(p);
}

void Loader::showHint(const std::string& text) {
    hintText_ = text;
    if (engine::Text* t = LoadText.get()) t->set_text(text);
}

engine::Routine Loader::TextChange() {
    while (!Texts.empty()) {
        // The upper bound has to be exclusive, since pos is also used to erase: three entries
        // allow 0 to 2. Each pass removes one entry, so the rotation ends after as many hints as
        // the set had, and the last one stays on screen.
        const int pos = engine::Random::Range(0, static_cast<int>(Texts.size()));
        showHint(GetText(pos));
        Texts.erase(Texts.begin() + pos);
        co_await engine::WaitForSecondsRealtime(
            engine::Random::Range(minDelayChangeText, maxDelayChangeText));
    }
}

// Clears the shared flags but does not end the coroutine. Callers that cannot go on return
// afterwards; for a destination without a start-up list, clearing isLoading is what lets load()
// leave its wait and start the sweep.
void Loader::stopLoading(const std::string& why) {
    engine::Log::Error("Loader: " + why);
    Scene_manager::isLoading = false;
    Scene_manager::isLoadStart = false;
}

bool Loader::destinationCanEndLoading() const {
    // The scene loaded last under the destination's name is the one just activated.
    engine::SceneInfo dest;
    const int n = engine::SceneManager::sceneCount();
    for (int i = 0; i < n; ++i) {
        engine::SceneInfo s = engine::SceneManager::GetSceneAt(i);
        if (s.name == scene_name) dest = s;
    }
    engine::Engine& e = engine::Engine::Get();
    engine::Scene* scene = dest.IsValid() ? e.FindScene(dest.handle) : nullptr;
    if (!scene) return false;
    // A list counts only if it is active and set to clear the loading flag; without one, load()
    // would wait on isLoading forever.
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (AwakeList* list : root->GetComponentsInChildren<AwakeList>())
            if (list->isActiveAndEnabled() && list->isSetIsLoading) return true;
    return false;
}

void Loader::foreseeDestination(bool live) const {
    engine::Engine& e = engine::Engine::Get();
    const engine::Scene* dest = nullptr;
    // The last scene of the destination's name: built and waiting, or live.
    for (const auto& s : e.scenes())
        if (s->name() == scene_name && s->isLoaded() == live) dest = s.get();
    if (!dest) return;
    ScenePictures::Foresee(dest->GetRootGameObjects(), live, live ? engine::Camera::main() : nullptr);
}

engine::Routine Loader::load() {
    engine::Log::Info("开始加载中??");
    co_await engine::WaitUntil([this] { return Login(); });
    engine::Log::Info("开始加载中222??");
    if (scene_name.empty()) scene_name = Scene_names::Menu;
    Scene_manager::isLoadStart = false;

    auto op = engine::SceneManager::LoadSceneAsync(scene_name, Mode);
    sceneIndex_ = Scene_names::convertID(scene_name);
    // No operation means the scene is not in the build. Menu is then tried in Single mode, and
    // only if that fails too does the loading stop.
    if (!op) {
        engine::Log::Warning("НЕТ СЦЕНЫ В БИЛДЕ");
        op = engine::SceneManager::LoadSceneAsync(Scene_names::Menu, engine::LoadSceneMode::Single);
        if (!op) {
            stopLoading("neither \"" + scene_name +
                        "\" nor \"Menu\" can be loaded; the loading screen stops here");
            co_return;
        }
    }
    engine::Log::Info("开始加载中22233333??");
    isInternet = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;

    // Must be set before the first wait, or the destination could activate while the bar is still
    // filling. Held back like this, the operation counts as built at progress 0.9, the value
    // tested below.
    op->allowSceneActivation = false;
    Utils::DebugLog("Loader: wait timer");
    // Once the destination is built, the pictures its first frames draw are made meanwhile.
    bool foreseen = false;
    // Called on every timer step but acts once, when the destination is built and has not failed.
    auto foresee = [&] {
        if (foreseen || op->progress() < 0.9f || op->failed()) return;
        foreseen = true;
        foreseeDestination(false);
    };
    // Timer adds the requested 0.01 per wait, not the measured time, so slow frames stretch the
    // minimum. With MinTime 3, a Timer of 1.5 puts the bar at 0.45; the last tenth is kept for the
    // activation. A MinTime of 0 skips the loop and with it the division by zero.
    while (Timer < MinTime) {
        co_await engine::WaitForSecondsRealtime(0.01f);
        Timer += 0.01f;
        setProgress(Utils::remap(0, MinTime, 0, 0.9f, Timer));
        foresee();
    }
    Utils::DebugLog("Loader: wait timer...OK");
    Utils::DebugLog("Loader: wait scene load");
    while (op->progress() < 0.9f) co_await engine::WaitForSecondsRealtime(0.01f);
    // Covers a destination that finished building only after the minimum time had passed.
    foresee();
    if (op->failed()) {
        stopLoading("loading \"" + scene_name + "\" failed; the loading screen stops here");
        co_return;
    }
    Utils::DebugLog("Loader: wait scene load....OK");

    op->allowSceneActivation = true;
    bool checked = false;
    // The flag is cleared from outside this coroutine or by stopLoading. Meanwhile the bar creeps
    // by 0.001 a step, so going from 0.9 to 1 takes 100 steps, about a second or more.
    while (Scene_manager::isLoading) {
        co_await engine::WaitForSecondsRealtime(0.01f);
        addProgress(0.001f);
        // The activation result is looked at once, on the first step that finds the operation
        // done.
        if (!checked && op->isDone()) {
            checked = true;
            if (op->failed()) {
                stopLoading("\"" + scene_name + "\" could not be activated");
                co_return;
            }
            // isLoading is read again because the destination may have finished its start-up
            // already, and then there is nothing to stop.
            if (Scene_manager::isLoading && !destinationCanEndLoading())
                stopLoading("\"" + scene_name +
                            "\" has no start-up list to end its loading; going on without it");
        }
    }
    setProgress(1);
    // And those of its windows not open yet and of what shows later.
    foreseeDestination(true);

    // The sweep ends with this loader's own scene, which takes the loader with it.
    sweeping_ = true;
    int pos = 0;
    // The count is read anew on every pass because unloading shortens the scene list.
    while (pos < engine::SceneManager::sceneCount()) {
        engine::SceneInfo s = engine::SceneManager::GetSceneAt(pos);
        if (!s.IsValid()) {
            ++pos;
            continue;
        }
        // Scenes are compared by build index rather than by name or handle, so every loaded scene
        // with the destination's index stays.
        if (s.buildIndex != sceneIndex_) {
            if (Utils::isDebug)
                Utils::Log("Loader: scene unload " + s.name + " " + std::to_string(s.buildIndex));
            engine::SceneManager::UnloadSceneAsync(s);
            pos = 0;
        }
        co_await engine::NextFrame();
        ++pos;
    }
}

// Makes the two login methods callable by name; LoginEvent is also subscribed directly in Init.
REGISTER_COMPONENT(Loader) {
    t.method("Logins", &Loader::Logins);
    t.method("LoginEvent", &Loader::LoginEvent);
}

}  // namespace rivertow
