// Every picture the shipped data names has a file: a missing one draws as a coloured square.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/SceneLoader.h"
#include "platform/render/Sprite.h"
#include "support/EngineRig.h"

namespace fs = std::filesystem;

namespace {

class ShippedPicturesTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override { StartEngine(); }

    // Sprite ids named under `sub`: the "sprite" fields of scenes and prefabs, and every asset
    // name of the designer data ("sprites/..."). Links to other objects ("a/b:Type") are not ids.
    static std::set<std::string> NamedIds(const std::string& sub) {
        std::set<std::string> out;
        std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& j,
                                                                                const std::string& key) {
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) walk(*it, it.key());
            } else if (j.is_array()) {
                for (const auto& e : j) walk(e, key);
            } else if (j.is_string()) {
                const std::string v = j.get<std::string>();
                if (v.empty() || v.find(':') != std::string::npos) return;
                if (key == "sprite" || v.rfind("sprites/", 0) == 0) out.insert(v);
            }
        };
        for (const auto& e : fs::recursive_directory_iterator(fs::path(RIVERTOW_DATA_DIR) / sub))
            if (e.is_regular_file() && e.path().extension() == ".json")
                if (auto j = engine::SceneLoader::ReadJsonFile(e.path().string())) walk(*j, "");
        return out;
    }
};

TEST_F(ShippedPicturesTest, EveryNamedSpriteHasItsFile) {
    std::set<std::string> ids;
    for (const char* sub : {"scenes", "prefabs", "gamedata"}) ids.merge(NamedIds(sub));
    ASSERT_GT(ids.size(), 150u);
    for (const auto& id : ids) {
        const engine::Sprite* s = engine::Sprites::Find(id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_FALSE(s->missing) << "\"" << id << "\" draws as a placeholder";
        EXPECT_TRUE(fs::is_regular_file(fs::path(RIVERTOW_DATA_DIR) / "sprites" / s->texture)) << id;
        // A button drawn with this picture shows its state pictures: they need files too.
        for (const std::string* state : {&s->pressedSprite, &s->disabledSprite}) {
            if (state->empty()) continue;
            const engine::Sprite* p = engine::Sprites::Find(*state);
            ASSERT_NE(p, nullptr) << *state;
            EXPECT_FALSE(p->missing) << "\"" << id << "\" names the state picture \"" << *state
                                     << "\", which draws as a placeholder";
        }
    }
}

TEST_F(ShippedPicturesTest, EverySourceIsAnSvgWithASize) {
    // Pictures are drawn at the size they take on the screen, so each needs a size to scale from.
    auto index = engine::SceneLoader::ReadJsonFile(std::string(RIVERTOW_DATA_DIR) + "/sprites/sprites.json");
    ASSERT_TRUE(index && index->contains("sprites"));
    for (auto it = (*index)["sprites"].begin(); it != (*index)["sprites"].end(); ++it) {
        const std::string file = it->value("file", "");
        if (fs::path(file).extension() != ".svg") continue;
        int w = 0, h = 0;
        EXPECT_TRUE(
            engine::SpriteIndex::ReadImageSize(std::string(RIVERTOW_DATA_DIR) + "/sprites/" + file, w, h))
            << it.key();
        EXPECT_GT(w, 0) << it.key();
        EXPECT_GT(h, 0) << it.key();
    }
}

}  // namespace
