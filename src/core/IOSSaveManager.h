#pragma once
// IOSSaveManager: sign-in and save slots on top of the cloud key-value store. No local-player
// service exists on this platform, so every sign-in fails at once; reads and writes then answer
// their callers with an error text, and a write never reports success for a save it did not
// store.
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class IOSSaveManager {
  public:
    inline static engine::Ref<DataManager> _data;
    inline static bool isInit = false;  // a sign-in attempt has finished (either way)
    inline static std::string UserId;
    inline static bool isInitwait = false;  // a sign-in is under way
    inline static std::vector<std::function<void()>> onInit;

    static void Init(std::function<void(bool)> onComplited, DataManager* d);
    static void ReadSavedGame(std::function<void(const std::string& data, const std::string& error)> onData);
    static void WriteSavedGame(const std::string& data,
                               std::function<void(bool ok, const std::string& error)> onComplited);
    static std::vector<std::string> GetAllSlote();

    static void Reset();
};

}  // namespace rivertow
