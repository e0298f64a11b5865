/*
 * Stores a player's save text in a cloud key-value store and reads it back, under a slot number
 * parsed from the save's name. Both directions look at isInit first: a read that finds it unset
 * starts a sign-in itself, while a write gives up at once. Outcomes reach the caller through
 * callbacks, with standard exceptions turned into error texts. The state is static, so callers
 * share one data manager and one sign-in state until Reset.
 */
#include "core/IOSSaveManager.h"

#include <stdexcept>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/iOSKeyValue.h"

namespace rivertow {

namespace {
// The cloud slot of the player's save: its name, which must be a whole number.
int playerSlot() {
    DataManager* d = IOSSaveManager::_data.get();
    const std::string name = d ? d->player.SaveName : std::string();
    // stoi alone would read "12a" as 12; comparing used, here 2, with the length 3 turns such a
    // name down. Without a data manager the name is empty and stoi throws, as it does for a number
    // beyond int. Both callers catch these as std::exception.
    std::size_t used = 0;
    const int slot = std::stoi(name, &used);  // throws on a name that is no number
    if (used != name.size()) throw std::invalid_argument("not a slot number: " + name);
    return slot;
}
}  // namespace

void IOSSaveManager::Init(std::function<void(bool)> onComplited, DataManager* d) {
    isInitwait = true;
    // A data manager already held wins over d; Reset has to run before another one can be bound.
    if (!_data) _data = engine::Ref<DataManager>(d ? d : DataManager::instance);
    // No local-player service answers here: the attempt fails at once, and the callbacks
    // waiting for a successful sign-in do not run.
    Utils::DebugLog("iOSSave: SM. login canceled ");
    // The flags settle before the callback runs, so a ReadSavedGame made from inside it goes on to
    // the cloud instead of starting another sign-in.
    isInit = true;
    isInitwait = false;
    if (onComplited) onComplited(false);
}

void IOSSaveManager::ReadSavedGame(std::function<void(const std::string&, const std::string&)> onData) {
    if (!onData) return;
    if (!isInit) {
        Utils::DebugLog("iOSSave: SM. reading data. not init. wait");
        if (isInitwait) {
            onInit.push_back([onData] {
                Utils::DebugLog("iOSSave: SM. reading data again");
                ReadSavedGame(onData);
            });
            return;
        }
        Init(
            [onData](bool ok) {
                if (ok)
                    ReadSavedGame(onData);
                else
                    onData("", "auth is fail or canceling");
            },
            nullptr);
        return;
    }
    try {
        const int slot = playerSlot();
        Utils::DebugLog("iOSSave: SM. reading data...ID = " + std::to_string(slot));
        const std::string text = iOSKeyValue::LoadFromCloud(slot);
        if (!text.empty()) {
            onData(text, "");
            Utils::DebugLog("iOSSave: SM. reading data sucsessfull");
        } else {
            onData("", "ios plugin is crash");
        }
    } catch (const std::exception& e) {
        onData("", "error, tryCatch..");
        Utils::DebugLog(std::string("iOSSave: SM. reading data failed/ ") + e.what());
    }
}

void IOSSaveManager::WriteSavedGame(const std::string& data,
                                    std::function<void(bool, const std::string&)> onComplited) {
    // Calling an empty std::function throws, so a no-op stands in and the paths below need no
    // check.
    if (!onComplited) onComplited = [](bool, const std::string&) {};
    if (!isInit) {
        Utils::DebugLog("iOSSave: SM. writing data. not init. wait");
        onComplited(false, "auth failed");
        return;
    }
    try {
        const int slot = playerSlot();
        DataManager* d = _data.get();
        Utils::DebugLog("iOSSave: SM. writing data...");
        const float time = d ? d->player.TimeInGame : 0.0f;
        if (!iOSKeyValue::SaveToCloud(slot, data, time)) {
            // Nothing was stored: the caller must not take it for a cloud save.
            onComplited(false, "not supported");
            Utils::DebugLog("iOSSave: SM. writing data not supported");
            return;
        }
        onComplited(true, "");
        Utils::DebugLog("iOSSave: SM. writing data sucsessfull");
    } catch (const std::exception& e) {
        onComplited(false, "error, tryCatch..");
        Utils::DebugLog(std::string("iOSSave: SM. writing data failed/ ") + e.what());
    }
}

std::vector<std::string> IOSSaveManager::GetAllSlote() {
    Utils::DebugLog("iOSSave: SM. the platform is not supported");
    return {};
}

// Reads still queued in onInit are dropped without an answer.
void IOSSaveManager::Reset() {
    _data = {};
    isInit = false;
    UserId.clear();
    isInitwait = false;
    onInit.clear();
}

}  // namespace rivertow
