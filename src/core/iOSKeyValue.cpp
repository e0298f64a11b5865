/*
 * Answers each storage call with one log message and a fixed false or empty result, so callers
 * need no platform check of their own. GenerateNameSave is the exception and builds a real name.
 */
#include "core/iOSKeyValue.h"

#include "core/DateTime.h"
#include "core/Utils.h"
#include "platform/Device.h"

namespace rivertow {

namespace {
void notSupported() {
    Utils::DebugLog("iOSSave: KV. the platform is not supported");
}
}  // namespace

bool iOSKeyValue::SaveToCloud(int, const std::string&, float) {
    notSupported();
    return false;
}

std::string iOSKeyValue::LoadFromCloud(int) {
    notSupported();
    return "";
}

std::vector<std::string> iOSKeyValue::GetAllSlote() {
    notSupported();
    return {};
}

bool iOSKeyValue::IsSlotChange(int, float) {
    notSupported();
    return false;
}

bool iOSKeyValue::CreateSaveSlotInCloud(int, const std::string&, float, const std::string&) {
    notSupported();
    return false;
}

std::string iOSKeyValue::GenerateNameSave() {
    // The clock is read on each call, so keep the returned name rather than generating it twice.
    std::string name = engine::Device::deviceName() + " " + DateTime::Now().ToString();
    Utils::DebugLog(name);
    return name;
}

}  // namespace rivertow
