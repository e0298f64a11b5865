#pragma once
// Loader: the loading screen of "Splash" and "Loading". It waits for the data store and the
// channel login, loads the destination with its activation held back, fills its bar over at
// least MinTime seconds while hints rotate, lets the destination activate, waits until the
// destination's start-up list (AwakeList) has finished, and unloads every other scene.
//
// All its waits are on real time. When the channel login fails the login button shows; the
// player retries with it and the screen goes on once a login succeeds.
//
// A destination that cannot be loaded, or that has no start-up list to end the loading,
// is logged as an error and the loading flags are cleared, so the game never stays on a
// frozen loading screen and later scene changes still go through.
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace rivertow {

class DataManager;

// What the loading screen draws its progress on besides the bar.
class ILoadScreenView {
  public:
    virtual ~ILoadScreenView() = default;
    virtual void SetProgress(float fraction) = 0;
};

class Loader : public engine::Component {
  public:
    enum class type_text { tbs = 0, tocl = 1, togp = 2, tfgp = 3 };

    // ---- Settings ----
    float MinTime = 3;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> LoadText;
    engine::Ref<engine::Text> Version;  // optional
    std::vector<std::string> TextsBetweenScene, TextsOnCargoLoad, TextsOnGamePlay, TextsFromGamePlay;
    float minDelayChangeText = 0.2f, maxDelayChangeText = 0.4f;
    bool isTutorialToMap = false;
    engine::LoadSceneMode Mode = engine::LoadSceneMode::Additive;
    engine::Ref<engine::GameObject> LoginButon;
    engine::Ref<engine::Component> AudioLis;
    engine::Ref<engine::Component> LoadScreen;  // optional: the progress picture (ILoadScreenView)  // the
                                                // loading scene's listener; off once the destination loads

    // ---- State ----
    float Timer = 0;
    std::string scene_name;
    engine::Ref<DataManager> _data;
    type_text type = type_text::tbs;
    std::vector<std::string> Texts;
    bool isInternet = false;
    // The channel login has been seen to succeed once; no later loader waits for it.
    inline static bool IsLoad = false;

    // What the screen shows (mirrored into the bar and texts of the scene).
    float progress() const { return progress_; }
    const std::string& hintText() const { return hintText_; }
    const std::string& versionText() const { return versionText_; }
    // The destination has started; the loader is unloading the other scenes.
    bool isSweeping() const { return sweeping_; }

    void Init();
    // On an asleep copy of the screen that is listed ahead (ScenePictures::ForeseeScene): writes
    // into its texts what the working screen may show, the version and every hint of every set,
    // so that the listing takes in their glyphs.
    void WriteTextsShownLater();
    bool Login();
    // Hint `id` of the set shown now, and of any set.
    std::string GetText(int id) const { return GetText(type, id); }
    static std::string GetText(type_text set, int id);
    void LoginEvent();
    void Logins();
    void OnSceneLoaded(engine::SceneInfo scene, engine::LoadSceneMode mode);

    // The hint set for a change from `prev` to `dest`; the music player decides whether the
    // voyage sets apply at all.
    static type_text ChooseHintSet(bool hasMusicPlayer, const std::string& dest, const std::string& prev);
    static const char* TypeName(type_text t);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine waitData();
    engine::Routine TextChange();
    engine::Routine load();
    void setProgress(float p);
    void addProgress(float d) { setProgress(progress_ + d); }
    void showHint(const std::string& text);
    bool destinationCanEndLoading() const;
    // Lists the pictures of the destination (ScenePictures): built and waiting, those active in
    // its data; live, all of them.
    void foreseeDestination(bool live) const;
    void stopLoading(const std::string& why);
    static std::string shownVersion();

    engine::Coroutine loadRoutine_;
    bool loadStarted_ = false;
    bool askedStore_ = false;
    bool warnedNoStore_ = false;
    bool warnedNoDriver_ = false;
    bool sweeping_ = false;
    bool listening_ = false;
    int sceneIndex_ = -1;
    float progress_ = 0;
    std::string hintText_, versionText_;
};

}  // namespace rivertow
