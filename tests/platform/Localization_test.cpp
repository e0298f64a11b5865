/*
 * Loads term tables from a locale folder and checks which languages result, which one is current
 * and what a lookup gives for a missing term. The fixture writes its own small tables, good and
 * bad, into a temporary folder; the tests load them and read back translations and captured log
 * lines. Localization, Device, PlayerPrefs and Log keep static state, so the fixture resets what
 * it touches. A last test outside the fixture runs the same loader over the game's real data.
 */
#include "platform/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::Localization;
using engine::LogLevel;

namespace {

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "rivertow-locale-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so tmpl names the real folder only after this
        // call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "locale");
        // The two good tables differ on purpose: "empty" and "count" are only here and "ru_only"
        // only in the other, so a lookup that strayed into the wrong language would show.
        write("en.json", R"({"ui_ok": "OK", "Cargo_1_name": "Sand", "empty": "", "count": 3})");
        write("ru.json", R"({"ui_ok": "ОК", "Cargo_1_name": "Песок ⛴", "ru_only": "только"})");
        // Not valid JSON, while list.json below is valid JSON but not an object; the loader has to
        // refuse both.
        write("broken.json", R"({"ui_ok": "OK",)");
        write("list.json", R"(["not", "a", "table"])");
        write("notes.txt", "not a table");
        engine::PlayerPrefs::Close();  // in memory: the language choice starts unset
        engine::Device::SetSystemLanguage("en_US.UTF-8");
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::Device::SetSystemLanguage("");
        engine::PlayerPrefs::Close();
        Localization::Clear();
        fs::remove_all(dir_);
    }
    // The temporary stream dies at the end of the statement, which flushes and closes the file
    // before Load reads it.
    void write(const char* name, const std::string& text) { std::ofstream(dir_ / "locale" / name) << text; }

    fs::path dir_;
};

TEST_F(LocalizationTest, LoadsValidTablesAndSkipsBrokenOnes) {
    ASSERT_TRUE(Localization::Load(dir_.string()));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_TRUE(engine::Log::CapturedContains("broken.json", LogLevel::Error));
    EXPECT_TRUE(engine::Log::CapturedContains("list.json", LogLevel::Error));
    // A value that is not text costs only its own entry: "count" is dropped with a warning and the
    // rest of en.json stays usable.
    EXPECT_TRUE(engine::Log::CapturedContains("\"count\"", LogLevel::Warning));
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Translate("Cargo_1_name"), "Sand");
    EXPECT_FALSE(Localization::Has("count"));
}

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageWithEmptyForMissing) {
    ASSERT_TRUE(Localization::Load(dir_.string()));
    EXPECT_EQ(Localization::Translate("missing"), "");
    EXPECT_FALSE(Localization::Has("missing"));
    // Translate gives "" both for an empty text and for a missing term, so only Has tells them
    // apart.
    EXPECT_TRUE(Localization::Has("empty"));
    EXPECT_EQ(Localization::Translate("empty"), "");
    // The term exists in Russian, but English is current: there is no fallback to another loaded
    // language.
    EXPECT_EQ(Localization::Translate("ru_only"), "");

    ASSERT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(Localization::Translate("ui_ok"), "ОК");
    EXPECT_EQ(Localization::Translate("Cargo_1_name"), "Песок ⛴");
    EXPECT_TRUE(Localization::Has("ru_only"));
    EXPECT_FALSE(Localization::Has("empty"));
}

TEST_F(LocalizationTest, UnknownLanguageKeepsTheCurrentOne) {
    ASSERT_TRUE(Localization::Load(dir_.string()));
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_FALSE(Localization::SetLanguage("de"));
    // broken.json was refused at load time, so its name is no more a language than "de" is.
    EXPECT_FALSE(Localization::SetLanguage("broken"));
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(Localization::Translate("ui_ok"), "ОК");
    EXPECT_TRUE(engine::Log::CapturedContains("\"de\"", LogLevel::Warning));
}

TEST_F(LocalizationTest, StartLanguageIsTheSavedChoiceThenTheSystemLanguage) {
    engine::Device::SetSystemLanguage("ru_RU.UTF-8");
    ASSERT_TRUE(Localization::Load(dir_.string()));
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");

    // The second Load chooses afresh: there is no table for German, so it ends at "en" instead of
    // staying at "ru".
    engine::Device::SetSystemLanguage("de_DE.UTF-8");
    ASSERT_TRUE(Localization::Load(dir_.string()));
    EXPECT_EQ(Localization::CurrentLanguage(), "en");

    // The player's choice is kept in the preferences and wins over the system language.
    const fs::path prefs = dir_ / "prefs.db";
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs.string()));
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    // Closing and clearing drop what is in memory, so the "ru" found below must come from the
    // file. The system language is still German, which alone would give "en".
    engine::PlayerPrefs::Close();
    Localization::Clear();
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs.string()));
    ASSERT_TRUE(Localization::Load(dir_.string()));
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
}

TEST_F(LocalizationTest, NoTablesGiveEmptyTexts) {
    EXPECT_FALSE(Localization::Load((dir_ / "nowhere").string()));
    EXPECT_TRUE(engine::Log::CapturedContains("no term table", LogLevel::Error));
    EXPECT_EQ(Localization::CurrentLanguage(), "");
    EXPECT_EQ(Localization::Translate("ui_ok"), "");
}

// The game's own tables: every file is a flat JSON object of texts and loads cleanly.
TEST(LocalizationData, GameTablesAreValid) {
    const fs::path dir = fs::path(RIVERTOW_DATA_DIR) / "locale";
    for (const char* lang : {"en", "ru"})
        EXPECT_TRUE(fs::exists(dir / (std::string(lang) + ".json"))) << lang;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        // With exceptions turned off, a syntax error yields a discarded value, which is why that
        // is checked before the type.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        ASSERT_TRUE(j.is_object());
        for (const auto& [term, text] : j.items()) EXPECT_TRUE(text.is_string()) << term;
    }
    engine::Log::StartCapture();
    EXPECT_TRUE(Localization::Load(RIVERTOW_DATA_DIR));
    // Valid JSON is not enough: a warning from the loader about any of the tables fails the test
    // too.
    EXPECT_FALSE(engine::Log::CapturedContains("Localization", LogLevel::Warning));
    engine::Log::StopCapture();
    Localization::Clear();
}

}  // namespace
