#pragma once
// GPGSManager: the facade of the platform's game service for cloud saves. No game service
// signs a player in on this platform: the facade reports no signed-in player, its sign-in
// never answers and its cloud operations only write log lines. A cloud write that does
// nothing reports failure, so no caller takes it for a stored save. The local preferences
// store stays the only home of the save.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class GPGSManager {
  public:
    struct CloudSavesUI {
        unsigned int MaxDisplayCount = 3;
        bool AllowCreate = true;
        bool AllowDelete = true;
        bool operator==(const CloudSavesUI&) const = default;
    };

    inline static std::string DEFAULT_SAVE_NAME = "Save_on_";
    inline static std::string UserId;
    inline static std::function<void(bool)> onStatusChange;
    inline static DateTime startDateTime;
    inline static CloudSavesUI savesUI{3, true, true};
    inline static engine::Ref<DataManager> _data;
    inline static bool isInit = false;

    // No player is ever signed in here.
    static bool IsAuthenticated() { return false; }
    static bool SavesUIOpened() { return savesUIOpened_; }
    static void set_SavesUIOpened(bool v) { savesUIOpened_ = v; }

    // Names the cloud save after the player's SaveName; d may be null (the store of an earlier
    // call stays).
    static void Initialize(bool debug, DataManager* d);
    static void Initialize(bool debug, const CloudSavesUI& ui);
    // Logs the start of a sign-in; no answer follows, onAuth is never called.
    static void Auth(std::function<void(bool, bool)> onAuth, const std::string& oldId);
    static void ShowSavedUIIfHave(std::function<void()> onDataCreate, bool CloseForNoSelect);
    static void ShowSavesUI(std::function<void()> onDataCreate, bool CloseForNoSelect);
    static void OpenSaveData(const std::string& fileName);
    // Reads nothing: false, with a log line.
    static bool ReadSaveData(const std::string& fileName);
    // Stores nothing: false ("not supported"), with a log line.
    static bool WriteSaveData(const std::vector<std::uint8_t>& data);
    static std::vector<std::string> GetSavesList() { return {}; }
    static void InvokeOnStatusChangeManual();

    // Forgets everything (tests).
    static void Reset();

  private:
    inline static bool savesUIOpened_ = false;
};

}  // namespace rivertow
