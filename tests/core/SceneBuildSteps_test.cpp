// The game's scenes built a few objects at a time are the scenes one build makes: every object,
// component, field and link the same.
#include <gtest/gtest.h>

#include "platform/SceneLoader.h"
#include "support/GameBootRig.h"

namespace {

using namespace engine;

class SceneBuildStepsTest : public rt_test::GameFixture {
  protected:
    // The scene's objects built under a new inactive holder, written as object data (links as
    // paths from the holder), with whether the build succeeded.
    std::pair<bool, Json> BuildUnderHolder(const Json& objects, const std::string& file,
                                           std::size_t perStep) {
        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        std::vector<GameObject*> roots;
        bool ok = false;
        if (perStep == 0) {
            ok = SceneLoader::Build(objects, file, nullptr, holder->transform(), roots);
        } else {
            SceneLoader::Steps steps(objects, file, nullptr, holder->transform());
            while (!steps.Step(perStep)) {
            }
            ok = steps.Finish(roots);
        }
        LoadContext c;
        c.copyRoot = holder;
        Json written = SceneLoader::Write(holder, c);
        eng->DestroyImmediate(holder);
        return {ok, std::move(written)};
    }
};

TEST_F(SceneBuildStepsTest, EveryGameSceneBuiltInStepsIsTheSceneBuiltAtOnce) {
    StartEngine();
    for (const std::string name : {"Menu", "Map", "CargoLoad", "Gameplay", "Splash", "Loading", "GDPR"}) {
        SCOPED_TRACE(name);
        const std::string file = "scenes/" + name + ".json";
        const auto data = SceneLoader::ReadJsonFile(eng->DataPath(file));
        ASSERT_TRUE(data);
        const Json& objects = (*data)["objects"];
        const auto [ok, once] = BuildUnderHolder(objects, file, 0);
        ASSERT_TRUE(ok);
        for (std::size_t perStep : {std::size_t{1}, std::size_t{150}}) {
            const auto [stepOk, stepped] = BuildUnderHolder(objects, file, perStep);
            EXPECT_TRUE(stepOk);
            EXPECT_TRUE(stepped == once) << "objects per step: " << perStep;
        }
    }
}

}  // namespace
