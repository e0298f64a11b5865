#pragma once
// PauseWindow: the settings window. Sound, music and vibration switches saved at once (the
// mixer and the vibration service follow them), the language list, the two links, the dormant
// sign-in of the platform's game service, the consent button and a debug panel for testers.
// Opening the window stops game time; closing it lets time run again unless the voyage's
// start countdown is in charge of time. Its operations are bound to its controls in scene data.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace rivertow {

class DataManager;
class NoInternetWindow;

class PauseWindow : public engine::Component {
  public:
    struct lang {
        int id = 0;
        std::string name;
        std::string prefix;
        void Reflect(engine::FieldVisitor& v);
    };

    engine::Ref<engine::Toggle> MusicToggle, SoundToggle, VibraToggle;
    std::string UrlPrivacy, UrlTermsOfUse, UrlEmail, UrlVk;
    engine::Ref<engine::Text> NameLang;
    std::vector<lang> Langs;
    std::vector<engine::Ref<engine::Button>> Buttons;
    const engine::Sprite* NormalSprite = nullptr;
    const engine::Sprite* SelectedSprite = nullptr;
    engine::Ref<engine::GameObject> DebugPanel, fpsPanel;
    engine::Ref<engine::Transform> LangPanel, AccountPanel, SettingsPanel, AndroidQuitPannel;
    engine::Ref<NoInternetWindow> noInternetWindow;
    engine::SceneEvent<> onLangChange;
    // The voyage's start countdown; only its presence matters.
    engine::Ref<engine::Component> m_TimerScript;
    int curLang = 1;
    engine::Ref<DataManager> _data;
    bool isInit = false;
    bool CMPConsentRequestFinished = false;

    void Open();
    void OpenNoTime();
    void Close();
    void setTime0();
    void setTime1();
    void ToggleSound(bool a);
    void ToggleMusic(bool a);
    void ToggleVibra(bool a);
    // Out of range: ignored, with a log line.
    void setLang(int idLang);
    void OpenUrlPrivacy();
    void OpenUrlTermsOfUse();
    void OpenUrlEmail() {}
    void OpenUrlVk() {}
    void ShowCMP();
    void ShowMediation() {}
    void PlayServicesAuth();
    // Opens the save-slot window (the dormant cloud saves) when one exists.
    void SelectSaveGame();
    // Testers' actions; nothing is saved by them. A build without the debug tools ignores them.
    void setFuel49();
    void addMoney();
    void SwitchDebug();
    // Testers' frame-rate labels on or off (the player's frame-meter flag, kept in memory).
    void SwitchFps();

    void initKeys();
    void setButtons();
    void addListener();
    engine::Routine waitCMP();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void onStore(DataManager& d);
    void showDebugPanels();
    bool listening_ = false;
};

}  // namespace rivertow
