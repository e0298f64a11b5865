// Every text the shipped data makes a player read has a term in each shipped language: a
// missing term shows as "#" and the designer's English word, or as a bare "#".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Loader.h"
#include "platform/Localization.h"
#include "platform/SceneLoader.h"
#include "support/StoreRig.h"

namespace fs = std::filesystem;
using engine::Localization;

namespace {

class ShippedTextsTest : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.clearLocalization = true;
        StartEngine(s);
        ASSERT_TRUE(Localization::Load(RIVERTOW_DATA_DIR));
        dm = MakeRecordsOnlyStore();
        ASSERT_TRUE(dm->LoadDesignerData("gamedata/gamedata.json")) << Complaints();
    }

    // The display name of every designer record, labelled for the failure message.
    std::vector<std::pair<std::string, std::string>> DisplayTexts() const {
        std::vector<std::pair<std::string, std::string>> out;
        auto add = [&](const std::string& what, int id, const std::string& text) {
            out.emplace_back(what + " " + std::to_string(id), text);
        };
        for (const auto& c : dm->cargos) add("cargo", c.id, c.getName());
        for (const auto& s : dm->stantions) add("station", s.id, s.getName());
        for (const auto& s : dm->ships) {
            add("ship", s.id, s.getName());
            add("ship history", s.id, s.getHistory());
        }
        for (const auto& p : dm->platforms) add("barge", p.id, p.getName());
        for (const auto& r : dm->Ropes) {
            add("rope", r.id, r.getName());
            add("rope description", r.id, r.getDesc());
        }
        for (const auto& s : dm->Skills) {
            add("skill", s.ID, s.getName());
            add("skill description", s.ID, s.getDescription(0));
        }
        for (const auto& c : dm->Capitans) add("captain", c.ID, c.GetName());
        for (const auto& p : dm->AdsPacks) add("video pack", p.ID, p.getName());
        for (const auto& b : dm->Boxes) {
            add("box", b.ID, b.getName());
            add("box description", b.ID, b.getDesc());
        }
        // Only the power station's levels are named by stage terms.
        for (const auto& s : dm->stantions)
            if (s.id == dm->id_stantion_aes)
                for (const auto& l : s.levels) add("stage", l.id, l.GetName());
        return out;
    }

    // Every term a shipped scene or prefab names directly (fields called "term").
    static std::vector<std::string> TermsNamedByScenes() {
        std::vector<std::string> out;
        std::function<void(const engine::Json&)> walk = [&](const engine::Json& j) {
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    const std::string& key = it.key();
                    const bool isTerm = key == "term" || (key.size() > 4 && key.ends_with("Term"));
                    if (isTerm && it->is_string() && !it->get<std::string>().empty())
                        out.push_back(it->get<std::string>());
                    walk(*it);
                }
            } else if (j.is_array()) {
                for (const auto& e : j) walk(e);
            }
        };
        for (const char* sub : {"scenes", "prefabs"})
            for (const auto& e : fs::recursive_directory_iterator(fs::path(RIVERTOW_DATA_DIR) / sub))
                if (e.is_regular_file() && e.path().extension() == ".json")
                    if (auto j = engine::SceneLoader::ReadJsonFile(e.path().string())) walk(*j);
        return out;
    }

    // The loading hints each shipped loader can show: its hint lists set how many of each.
    static std::vector<std::string> HintTerms() {
        using T = rivertow::Loader::type_text;
        std::vector<std::string> out;
        std::function<void(const engine::Json&)> walk = [&](const engine::Json& j) {
            if (j.is_object()) {
                if (j.value("type", "") == "Loader") {
                    const std::pair<const char*, T> sets[] = {{"TextsBetweenScene", T::tbs},
                                                              {"TextsOnCargoLoad", T::tocl},
                                                              {"TextsOnGamePlay", T::togp},
                                                              {"TextsFromGamePlay", T::tfgp}};
                    for (const auto& [field, set] : sets)
                        if (j.contains(field) && j[field].is_array())
                            for (std::size_t i = 0; i < j[field].size(); ++i)
                                out.push_back(std::string("LoadHint_") + rivertow::Loader::TypeName(set) +
                                              "_" + std::to_string(i) + "_text");
                }
                for (const auto& e : j) walk(e);
            } else if (j.is_array()) {
                for (const auto& e : j) walk(e);
            }
        };
        for (const auto& e : fs::directory_iterator(fs::path(RIVERTOW_DATA_DIR) / "scenes"))
            if (e.path().extension() == ".json")
                if (auto j = engine::SceneLoader::ReadJsonFile(e.path().string())) walk(*j);
        return out;
    }

    rivertow::DataManager* dm = nullptr;
};

// A text a player reads: two letters or more (a lone "X" on a close button is a glyph).
bool ReadsAsWords(const std::string& text) {
    int letters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) ++letters;
        // A Cyrillic letter is a two-byte sequence led by 0xD0 or 0xD1.
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) ++letters, ++i;
    }
    return letters >= 2;
}

// One Text of a shipped scene or prefab: where it sits, what it says, whether a LocalizedText
// gives it a term, and whether a component is linked to it (and so writes it from code).
struct SceneText {
    std::string where, text;
    bool hasTerm = false;
    bool linked = false;
};

std::vector<SceneText> ShippedSceneTexts() {
    std::vector<SceneText> out;
    for (const char* sub : {"scenes", "prefabs"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(RIVERTOW_DATA_DIR) / sub)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const auto doc = engine::SceneLoader::ReadJsonFile(e.path().string());
            if (!doc) continue;
            // Links to texts read "Root/Child/Label:Text"; a file's links name its own objects.
            std::vector<std::string> links;
            std::function<void(const engine::Json&)> collect = [&](const engine::Json& j) {
                if (j.is_string()) {
                    const std::string s = j.get<std::string>();
                    if (s.size() > 5 && s.ends_with(":Text")) links.push_back(s.substr(0, s.size() - 5));
                } else if (j.is_structured()) {
                    for (const auto& c : j) collect(c);
                }
            };
            collect(*doc);
            std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& j,
                                                                                    const std::string& path) {
                if (j.is_array()) {
                    for (const auto& c : j) walk(c, path);
                    return;
                }
                if (!j.is_object()) return;
                std::string here = path;
                if (j.contains("name") && j["name"].is_string())
                    here = path.empty() ? j["name"].get<std::string>()
                                        : path + "/" + j["name"].get<std::string>();
                if (j.contains("components") && j["components"].is_array()) {
                    const auto& comps = j["components"];
                    bool hasTerm = false;
                    for (const auto& c : comps)
                        if (c.value("type", "") == "LocalizedText" && !c.value("term", "").empty())
                            hasTerm = true;
                    for (const auto& c : comps)
                        if (c.value("type", "") == "Text") {
                            SceneText t;
                            t.where = e.path().filename().string() + ": " + here;
                            t.text = c.value("text", "");
                            t.hasTerm = hasTerm;
                            for (const auto& l : links)
                                if (here == l || here.ends_with("/" + l) || l.ends_with("/" + here))
                                    t.linked = true;
                            out.push_back(t);
                        }
                }
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (it.key() != "components") walk(*it, here);
            };
            walk(*doc, "");
        }
    return out;
}

}  // namespace

namespace {

TEST_F(ShippedTextsTest, BothLanguagesShip) {
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "ru"}));
}

TEST_F(ShippedTextsTest, EveryRecordHasItsDisplayNameInEachLanguage) {
    const auto english = [&] {
        EXPECT_TRUE(Localization::SetLanguage("en"));
        return DisplayTexts();
    }();
    ASSERT_GT(english.size(), 50u);
    for (const std::string lang : {"en", "ru"}) {
        ASSERT_TRUE(Localization::SetLanguage(lang));
        const auto texts = DisplayTexts();
        ASSERT_EQ(texts.size(), english.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [what, text] = texts[i];
            EXPECT_FALSE(text.empty()) << lang << ": " << what;
            EXPECT_NE(text.front(), '#') << lang << ": " << what << " reads \"" << text << "\"";
            // A Russian table that copies the English word is as unreadable to its players.
            if (lang == "ru") {
                EXPECT_NE(text, english[i].second) << lang << ": " << what << " is untranslated";
            }
        }
    }
}

TEST_F(ShippedTextsTest, EveryTermTheScenesNameExistsInEachLanguage) {
    std::vector<std::string> terms = TermsNamedByScenes();
    const std::vector<std::string> hints = HintTerms();
    ASSERT_FALSE(hints.empty());
    terms.insert(terms.end(), hints.begin(), hints.end());
    for (const std::string lang : {"en", "ru"}) {
        ASSERT_TRUE(Localization::SetLanguage(lang));
        for (const auto& term : terms) {
            EXPECT_TRUE(Localization::Has(term)) << lang << " lacks \"" << term << "\"";
            EXPECT_NE(Localization::Translate(term), "") << lang << ": \"" << term << "\" is empty";
        }
    }
}

TEST_F(ShippedTextsTest, UnitWordsReadInEachLanguage) {
    for (const std::string lang : {"en", "ru"}) {
        ASSERT_TRUE(Localization::SetLanguage(lang));
        for (const auto& p : dm->Prefixes)
            EXPECT_TRUE(Localization::Has("Prefix_" + std::to_string(p.id)))
                << lang << ": unit word " << p.id;
    }
}

// Words written into a scene are English: each needs a term so it reads in every shipped
// language. A text a component is linked to is written by that component.
TEST_F(ShippedTextsTest, EveryWordAShippedSceneShowsHasATerm) {
    const auto texts = ShippedSceneTexts();
    int localized = 0;
    for (const auto& t : texts) {
        if (t.hasTerm) ++localized;
        if (t.linked || !ReadsAsWords(t.text)) continue;
        EXPECT_TRUE(t.hasTerm) << t.where << " shows \"" << t.text << "\" with no LocalizedText term";
    }
    EXPECT_GT(localized, 0) << "the scan found no localized text: the walk is broken";
}

// A term listed twice reads as whichever copy the parser keeps last: the other text is dead
// and a translator editing it sees no change in the game.
TEST(ShippedLocaleTables, ListEachTermOnce) {
    for (const std::string lang : {"en", "ru"}) {
        const fs::path file = fs::path(RIVERTOW_DATA_DIR) / "locale" / (lang + ".json");
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::vector<std::vector<std::string>> open;  // the keys seen in each object being read
        std::vector<std::string> twice;
        const auto json = nlohmann::json::parse(
            in,
            [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                using E = nlohmann::json::parse_event_t;
                if (event == E::object_start) open.emplace_back();
                if (event == E::object_end) open.pop_back();
                if (event == E::key && !open.empty()) {
                    const std::string key = parsed.get<std::string>();
                    auto& keys = open.back();
                    if (std::find(keys.begin(), keys.end(), key) != keys.end()) twice.push_back(key);
                    keys.push_back(key);
                }
                return true;
            },
            false);
        ASSERT_FALSE(json.is_discarded()) << file;
        EXPECT_TRUE(twice.empty()) << file << " lists these terms more than once: "
                                   << ::testing::PrintToString(twice);
    }
}

}  // namespace
