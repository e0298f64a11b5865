#pragma once
// Texts in the player's language: one term table per language, data/locale/<code>.json, a
// flat JSON object {"term": "text", ...} in UTF-8. Translate gives "" for a term the current
// language lacks, so callers choose their own fallback.
#include <string>
#include <vector>

namespace engine {

class Localization {
  public:
    // Reads every <dataDir>/locale/*.json, replacing the tables loaded before. A file that is
    // not a JSON object is logged and skipped; so is a term whose text is not a string.
    // Then picks the language: the player's saved choice, else the system language, else
    // "en", else the first table, whichever has a table first. Call after PlayerPrefs::Open
    // so the saved choice is seen. Returns false when no table could be read.
    static bool Load(const std::string& dataDir);
    // Switches to `code` and remembers the choice in the preferences. A code without a table
    // is refused with a warning; the current language stays.
    static bool SetLanguage(const std::string& code);
    static std::string CurrentLanguage();
    // Grows at every change of the current language or of the tables, so texts shown on
    // screen can tell cheaply that they must be translated again.
    static unsigned Revision();
    // The codes of the loaded tables, sorted.
    static std::vector<std::string> Languages();

    static std::string Translate(const std::string& term);
    // True when the current language has the term (even with an empty text).
    static bool Has(const std::string& term);

    // Forgets every table and the current language.
    static void Clear();

    // Preferences key of the player's language choice.
    static constexpr const char* kLanguageKey = "engine.language";
};

}  // namespace engine
