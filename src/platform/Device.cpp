/*
 * Answers questions about the host from Linux sources: /proc/meminfo, the DMI files under /sys,
 * uname, gethostname and the locale variables. Language and region share one parser, parseLocale,
 * but read different variables and have separate overrides, each behind its own mutex; an override
 * that is not empty wins over the environment. The overrides, the list of opened URLs and the
 * reachability value are process-wide state. The machine and locale facts are not cached, so a
 * changed variable or override shows in the next call.
 */
#include "platform/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string_view>

#include "platform/Log.h"

namespace engine {
namespace {

// Nothing here probes the network: the value stays ViaLocalArea until SetInternetReachability
// changes it.
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalArea};

struct Urls {
    std::mutex mu;
    std::vector<std::string> opened;
};
// A function-local static is built on first use, and only once even with several threads, so a
// call made while other globals are being set up still finds it ready.
Urls& urls() {
    static Urls u;
    return u;
}

struct LanguageOverride {
    std::mutex mu;
    std::string locale;
};
LanguageOverride& languageOverride() {
    static LanguageOverride l;
    return l;
}
// Here `locale` holds a bare region code such as "US", put in upper case by SetSystemRegion, not a
// full locale name.
LanguageOverride& regionOverride() {
    static LanguageOverride r;
    return r;
}

// A file that is missing or cannot be read gives the same empty string as a blank first line.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// The locale name that decides the language of messages, as the C library picks it.
std::string localeName() {
    {
        LanguageOverride& o = languageOverride();
        std::lock_guard lock(o.mu);
        if (!o.locale.empty()) return o.locale;
    }
    // A variable set to the empty string counts as unset: LC_ALL="" with LANG=ru_RU.UTF-8 gives
    // "ru_RU.UTF-8".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && v[0]) return v;
    return "";
}

struct LocaleParts {
    std::string language;  // lower case, e.g. "zh"
    std::string region;    // upper case, e.g. "TW"
    std::string script;    // e.g. "hant" from "zh_TW@hant" or "zh-Hant"
};

// Splits "ll_RR.charset@modifier" (or "ll-Script-RR").
LocaleParts parseLocale(std::string_view name) {
    LocaleParts p;
    std::string_view rest = name;
    if (auto at = rest.find('@'); at != std::string_view::npos) {
        p.script = std::string(rest.substr(at + 1));
        rest = rest.substr(0, at);
    }
    // The charset must go before the split below, because it can hold a separator itself: left in
    // place, the "-8" of "zh_TW.UTF-8" would end up as the region "8".
    if (auto dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
    size_t end = rest.find_first_of("_-");
    for (char c : rest.substr(0, end))
        p.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Each turn drops the part just read and takes the next. "zh-Hant-TW" gives "Hant", four
    // characters and so the script, then "TW" as the region. A plain "en" has no separator, so the
    // loop is skipped and the region stays empty.
    while (end != std::string_view::npos) {
        rest = rest.substr(end + 1);
        end = rest.find_first_of("_-");
        std::string part(rest.substr(0, end));
        if (part.size() == 4) {
            p.script = part;
        } else {
            for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            p.region = part;
        }
    }
    for (char& c : p.script) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

struct LanguageName {
    const char* code;
    const char* name;
};
// Several codes may share one name, as no, nb and nn do. Chinese is absent because its name also
// depends on script and region, which systemLanguage settles before it scans this table.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},  {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},    {"el", "Greek"},
    {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"}, {"id", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},    {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"no", "Norwegian"}, {"nn", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

}  // namespace

// MemTotal is in kB, so one division gives MB: 16384000 becomes 16000. Without a readable figure
// the page count times the page size is used, and 0 means that neither source answered.
int Device::systemMemorySize() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key) {
        if (key == "MemTotal:" && (in >> kb)) return static_cast<int>(kb / 1024);
        // Skips the rest of the line, so the next key read is the first word of the following
        // line.
        in.ignore(1 << 12, '\n');
    }
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return 0;
}

std::string Device::deviceModel() {
    const std::string product = firstLine("/sys/class/dmi/id/product_name");
    const std::string vendor = firstLine("/sys/class/dmi/id/sys_vendor");
    if (product.empty()) return "Linux PC";
    return vendor.empty() ? product : product + " (" + vendor + ")";
}

std::string Device::deviceName() {
    // The buffer starts zeroed and its last byte is kept from gethostname, so the name is
    // terminated even when it is cut short.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return "localhost";
    return buf;
}

std::string Device::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string Device::systemLanguageCode() {
    const std::string name = localeName();
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return "en";
    return parseLocale(name).language;
}

std::string Device::systemLanguage() {
    const std::string code = systemLanguageCode();
    if (code == "zh") {
        const LocaleParts p = parseLocale(localeName());
        // Lower-case "hant" and upper-case regions are enough here because parseLocale has already
        // set the case. "zh_HK.UTF-8" is Traditional; "zh_CN" and a bare "zh" are Simplified.
        if (p.script == "hant" || p.region == "TW" || p.region == "HK" || p.region == "MO")
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (const auto& l : kLanguages)
        if (code == l.code) return l.name;
    return "Unknown";
}

void Device::SetSystemLanguage(const std::string& locale) {
    LanguageOverride& o = languageOverride();
    std::lock_guard lock(o.mu);
    // Stored as given and parsed at each query. The region is not touched: it has its own
    // override.
    o.locale = locale;
}

std::string Device::systemRegion() {
    {
        LanguageOverride& o = regionOverride();
        std::lock_guard lock(o.mu);
        if (!o.locale.empty()) return o.locale;
    }
    // Units and formats follow the measurement locale, which LC_ALL overrides and LANG backs.
    for (const char* var : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !v[0]) continue;
        // The first variable that is set decides, even if it names no region: LC_ALL=C hides
        // LANG=en_US.UTF-8 and the result is empty. A numeric area such as "es_419" also gives an
        // empty result.
        const std::string region = parseLocale(v).region;
        const bool letters = region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
                             std::isalpha(static_cast<unsigned char>(region[1]));
        return letters ? region : std::string();
    }
    return "";
}

void Device::SetSystemRegion(const std::string& region) {
    std::string code;
    for (char c : region) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    LanguageOverride& o = regionOverride();
    std::lock_guard lock(o.mu);
    o.locale = code;
}

std::string Device::applicationVersion() {
#ifdef RIVERTOW_VERSION
    return RIVERTOW_VERSION;
#else
    return "0.1.0";
#endif
}

NetworkReachability Device::internetReachability() {
    return g_reachability;
}
void Device::SetInternetReachability(NetworkReachability r) {
    g_reachability = r;
}

void Device::OpenURL(const std::string& url) {
    Log::Infof("Device: open URL {}", url);
    Urls& u = urls();
    std::lock_guard lock(u.mu);
    u.opened.push_back(url);
}

std::vector<std::string> Device::OpenedURLs() {
    Urls& u = urls();
    std::lock_guard lock(u.mu);
    // The copy is made under the lock, so the caller can walk it while other threads open more
    // addresses.
    return u.opened;
}

void Device::ClearOpenedURLs() {
    Urls& u = urls();
    std::lock_guard lock(u.mu);
    u.opened.clear();
}

}  // namespace engine
