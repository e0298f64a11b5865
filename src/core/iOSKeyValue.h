#pragma once
// iOSKeyValue: the cloud key-value store of another platform. Here the platform is not
// supported: every operation says so in the debug log, reads give nothing and writes store
// nothing and report it (false).
#include <string>
#include <vector>

namespace rivertow {

struct iOSKeyValue {
    static void Init() {}
    // Stores nothing: false.
    static bool SaveToCloud(int slot, const std::string& progressJson, float TimeIngame);
    static std::string LoadFromCloud(int slot);
    static std::vector<std::string> GetAllSlote();
    static bool IsSlotChange(int slot, float timeInGame);
    // Stores nothing: false.
    static bool CreateSaveSlotInCloud(int number_save, const std::string& name, float time_in_game,
                                      const std::string& progressJson);
    // The device's name and the current date and time.
    static std::string GenerateNameSave();
};

}  // namespace rivertow
