/*
 * Loads term tables from JSON files and looks texts up in the one for the current language. All
 * calls share one State behind a mutex; Load builds its new tables before taking the lock, then
 * swaps them in and picks a language. Every change of language or tables goes through select,
 * which keeps the current code, the table pointer and the revision in step. Lookups use that
 * pointer and find nothing while it is null.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneLoader.h"

namespace engine {
namespace {

using Table = std::unordered_map<std::string, std::string>;

// table points into a node of tables, so whatever replaces or clears tables must call select
// before releasing mu.
struct State {
    std::mutex mu;
    std::map<std::string, Table> tables;
    std::string current;
    const Table* table = nullptr;  // tables[current], or null
    std::atomic<unsigned> revision{0};
};

State& state() {
    static State s;
    return s;
}

// The caller holds s.mu. A code without a table clears both current and table; the revision rises
// in either case, even when the same code is chosen again.
void select(State& s, const std::string& code) {
    auto it = s.tables.find(code);
    s.current = it == s.tables.end() ? std::string() : code;
    s.table = it == s.tables.end() ? nullptr : &it->second;
    ++s.revision;
}

bool readTable(const std::filesystem::path& file, Table& out) {
    // The shared reader bounds the file's size and nesting and logs what is wrong with it.
    std::optional<nlohmann::json> parsed = SceneLoader::ReadJsonFile(file.string(), "Localization");
    if (!parsed) return false;
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        Log::Errorf("Localization: {} is not a JSON object of terms (or not valid UTF-8 JSON); skipped",
                    file.string());
        return false;
    }
    // Skipped terms do not fail the file: an object with no usable term still gives a table, and
    // its language can be chosen.
    for (auto& [term, text] : j.items()) {
        if (text.is_string())
            out.emplace(term, text.get<std::string>());
        else
            Log::Warningf("Localization: {}: the text of \"{}\" is not a string; skipped", file.string(),
                          term);
    }
    return true;
}

}  // namespace

bool Localization::Load(const std::string& dataDir) {
    std::map<std::string, Table> tables;
    const std::filesystem::path dir = std::filesystem::path(dataDir) / "locale";
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop ends
    // and ec is reported below.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
        Table t;
        // The file name without its extension is the language code: "de.json" becomes "de".
        if (readTable(p, t)) tables.emplace(p.stem().string(), std::move(t));
    }
    if (ec) Log::Errorf("Localization: cannot list {}: {}", dir.string(), ec.message());
    if (tables.empty())
        Log::Errorf("Localization: no term table in {}; every text will be empty", dir.string());

    const std::string saved = PlayerPrefs::GetString(kLanguageKey);
    const std::string system = Device::systemLanguageCode();

    State& s = state();
    std::lock_guard lock(s.mu);
    // From here until select runs, s.table still refers to the old tables; the held lock keeps
    // readers from seeing that.
    s.tables = std::move(tables);
    std::string pick;
    // With "fr" saved, "de" as system language and tables for "de" and "en", "fr" is passed over
    // and "de" wins.
    for (const std::string& c : {saved, system, std::string("en")})
        if (!c.empty() && s.tables.count(c)) {
            pick = c;
            break;
        }
    if (pick.empty() && !s.tables.empty()) pick = s.tables.begin()->first;
    select(s, pick);
    if (!s.tables.empty())
        Log::Infof("Localization: {} language(s), current \"{}\"", s.tables.size(), s.current);
    return !s.tables.empty();
}

bool Localization::SetLanguage(const std::string& code) {
    {
        State& s = state();
        std::lock_guard lock(s.mu);
        if (!s.tables.count(code)) {
            Log::Warningf("Localization: no term table for language \"{}\"; \"{}\" stays", code, s.current);
            return false;
        }
        select(s, code);
    }
    // Runs after the lock is released, and writes only when the stored choice differs.
    if (PlayerPrefs::GetString(kLanguageKey) != code) PlayerPrefs::SetString(kLanguageKey, code);
    return true;
}

unsigned Localization::Revision() {
    return state().revision.load();
}

std::string Localization::CurrentLanguage() {
    State& s = state();
    std::lock_guard lock(s.mu);
    return s.current;
}

std::vector<std::string> Localization::Languages() {
    State& s = state();
    std::lock_guard lock(s.mu);
    std::vector<std::string> codes;
    for (const auto& [code, _] : s.tables) codes.push_back(code);
    return codes;
}

// Returns a copy, since a Load or Clear on another thread may destroy the table once the lock is
// gone.
std::string Localization::Translate(const std::string& term) {
    State& s = state();
    std::lock_guard lock(s.mu);
    if (!s.table) return "";
    auto it = s.table->find(term);
    return it == s.table->end() ? std::string() : it->second;
}

bool Localization::Has(const std::string& term) {
    State& s = state();
    std::lock_guard lock(s.mu);
    return s.table && s.table->count(term);
}

void Localization::Clear() {
    State& s = state();
    std::lock_guard lock(s.mu);
    s.tables.clear();
    select(s, "");
}

}  // namespace engine
