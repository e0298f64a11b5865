#include "core/GPGSManager.h"

#include <algorithm>
#include <random>

#include "core/DataManager.h"
#include "platform/Device.h"

namespace rivertow {

void GPGSManager::Initialize(bool /*debug*/, DataManager* d) {
    std::string model = engine::Device::deviceModel();
    std::replace(model.begin(), model.end(), ' ', '_');
    // A generator of its own: naming the save must not move the game's seeded random stream
    // (a run with a given seed plays the same voyage).
    static std::minstd_rand names(static_cast<unsigned>(std::random_device{}()));
    DEFAULT_SAVE_NAME =
        "Save_on_" + model + "_" + std::to_string(std::uniform_int_distribution<int>(1000, 9998)(names));
    if (d) _data = engine::Ref<DataManager>(d);
    std::string saveName;
    if (DataManager* store = _data.get()) {
        // The player's own save name replaces the generated one.
        saveName = store->player.SaveName;
        DEFAULT_SAVE_NAME = saveName;
    }
    engine::Log::Info("GPGS: save name is: " + DEFAULT_SAVE_NAME + " " + saveName);
    savesUI = CloudSavesUI{3, true, true};
    startDateTime = DateTime::Now();
    isInit = true;
}

void GPGSManager::Initialize(bool debug, const CloudSavesUI& ui) {
    savesUI = ui;
    Initialize(debug, nullptr);
}

void GPGSManager::Auth(std::function<void(bool, bool)> /*onAuth*/, const std::string& /*oldId*/) {
    engine::Log::Info("GPGS: Auth start");
}

void GPGSManager::ShowSavedUIIfHave(std::function<void()>, bool) {}
void GPGSManager::ShowSavesUI(std::function<void()>, bool) {}
void GPGSManager::OpenSaveData(const std::string&) {}

bool GPGSManager::ReadSaveData(const std::string&) {
    engine::Log::Info("GPGS: ReadSaveData False");
    return false;
}

bool GPGSManager::WriteSaveData(const std::vector<std::uint8_t>&) {
    engine::Log::Info("GPGS: Cloud data write status: start");
    engine::Log::Info("GPGS: Cloud data write status: not supported");
    return false;
}

void GPGSManager::InvokeOnStatusChangeManual() {
    if (onStatusChange) onStatusChange(false);
}

void GPGSManager::Reset() {
    DEFAULT_SAVE_NAME = "Save_on_";
    UserId.clear();
    onStatusChange = nullptr;
    savesUI = CloudSavesUI{3, true, true};
    _data = {};
    isInit = false;
    savesUIOpened_ = false;
}

namespace {
// The store's load asks the facade to name the save and sign in, at every load.
const bool kSignInInstalled = [] {
    DataManager::cloudSignIn = [](DataManager& d, const std::string& account,
                                  std::function<void(bool, bool)> onAuth) {
        GPGSManager::Initialize(true, &d);
        GPGSManager::Auth(std::move(onAuth), account);
    };
    return true;
}();
}  // namespace

}  // namespace rivertow
