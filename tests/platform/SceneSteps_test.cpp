// A scene built a few objects at a time gives what one build gives: the same objects in the same
// order with the same fields and links, the same errors for bad data, and nothing left of a
// build that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "TestComponents.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "support/EngineRig.h"

using namespace engine;

namespace {

struct StepsCase {
    const char* what;
    const char* objects;  // the "objects" array of a scene file
    bool builds;
};

class SceneStepsTest : public ::testing::TestWithParam<StepsCase>, public rigs::EngineRig {
  protected:
    void SetUp() override {
        enginetest::Journal().clear();
        rigs::EngineSetup s;
        s.dataDir = RIVERTOW_FIXTURES_DIR "/engine";
        StartEngine(s);
    }

    // What a build under a new (inactive) holder left: the holder written as object data with
    // its links as paths, and the error lines it logged.
    struct Outcome {
        bool ok = false;
        std::size_t roots = 0;
        Json written;
        std::vector<std::string> errors;
    };
    template <class BuildFn>
    Outcome Run(BuildFn&& build) {
        Log::ClearCaptured();
        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        std::vector<GameObject*> roots;
        Outcome out;
        out.ok = build(holder->transform(), roots);
        out.roots = roots.size();
        LoadContext c;
        c.copyRoot = holder;
        out.written = SceneLoader::Write(holder, c);
        for (const LogLine& l : Log::Captured())
            if (l.level >= LogLevel::Error) out.errors.push_back(l.text);
        eng->DestroyImmediate(holder);
        return out;
    }
    Outcome AtOnce(const Json& objects) {
        return Run([&](Transform* under, std::vector<GameObject*>& roots) {
            return SceneLoader::Build(objects, "scenes/Steps.json", nullptr, under, roots);
        });
    }
    Outcome InSteps(const Json& objects, std::size_t perStep, int& steps) {
        return Run([&](Transform* under, std::vector<GameObject*>& roots) {
            SceneLoader::Steps build(objects, "scenes/Steps.json", nullptr, under);
            steps = 1;
            while (!build.Step(perStep)) ++steps;
            return build.Finish(roots);
        });
    }
};

TEST_P(SceneStepsTest, GivesWhatOneBuildGives) {
    const Json objects = Json::parse(GetParam().objects);
    const Outcome once = AtOnce(objects);
    EXPECT_EQ(once.ok, GetParam().builds) << ::testing::PrintToString(once.errors);
    for (std::size_t perStep : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
        SCOPED_TRACE("objects per step: " + std::to_string(perStep));
        int steps = 0;
        const Outcome stepped = InSteps(objects, perStep, steps);
        EXPECT_EQ(stepped.ok, once.ok);
        EXPECT_EQ(stepped.roots, once.roots);
        EXPECT_EQ(stepped.written, once.written) << once.written.dump(1) << "\n----\n"
                                                 << stepped.written.dump(1);
        EXPECT_EQ(stepped.errors, once.errors);
        if (perStep == 1 && once.roots >= 3) {
            EXPECT_GT(steps, 3) << "one object a step takes several steps";
        }
    }
    EXPECT_TRUE(enginetest::Journal().empty()) << "nothing built wakes";
}

INSTANTIATE_TEST_SUITE_P(
    Objects, SceneStepsTest,
    ::testing::Values(
        // Roots with children, links across roots and into children, prefab instances with
        // overrides, components and children of their own, a prefab inside a prefab.
        StepsCase{"scene",
                  R"([
          {"name": "A", "components": [{"type": "Recorder", "label": "A", "peer": "B/B1:Recorder"}],
           "children": [{"name": "A1", "active": false, "components": [{"type": "Recorder", "label": "A1"}],
                         "children": [{"name": "A11"}, {"name": "A12", "position": [1, 2, 3]}]},
                        {"prefab": "crate", "name": "Box", "fields": {"Recorder": {"count": 7}},
                         "components": [{"type": "Recorder", "label": "extra", "peerObject": "A/A1/A12"}],
                         "children": [{"name": "Tag", "components": [{"type": "Recorder", "peer": "A:Recorder"}]}]}]},
          {"name": "B", "children": [{"name": "B1", "components": [{"type": "Recorder", "label": "B1",
                                      "peer": "A/Box/Lid:Recorder"}]},
                                     {"name": "Outer", "children": [{"prefab": "crate"}, {"prefab": "crate"}]}]},
          {"prefab": "crate", "position": [4, 0, 0]}
        ])",
                  true},
        StepsCase{"empty", "[]", true},
        StepsCase{"missing link", R"([{"name": "M", "children": [{"name": "N", "components":
                  [{"type": "Recorder", "peer": "Nowhere/At/All"}]}]}, {"name": "After"}])",
                  false},
        StepsCase{"missing prefab", R"([{"name": "P", "children": [{"prefab": "no_such_prefab"},
                  {"name": "Sibling"}]}, {"prefab": "crate"}])",
                  false},
        StepsCase{"prefab instancing itself", R"([{"name": "L", "children": [{"prefab": "loop_a"}]}])",
                  false},
        StepsCase{"children not a list", R"([{"name": "C", "children": 3}, {"name": "D"}])", false},
        StepsCase{"entry not an object", R"([{"name": "E"}, 5, {"name": "F"}])", false},
        StepsCase{"unknown component", R"([{"name": "U", "children": [{"name": "Deep",
                  "components": [{"type": "NoSuchThing"}]}]}])",
                  false}),
    [](const ::testing::TestParamInfo<StepsCase>& info) {
        std::string n;
        for (const char* c = info.param.what; *c; ++c)
            n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

// A scene larger than a frame's share of objects is loaded over several frames, none building
// more than its share, and goes live whole; one unloaded while it is being built is given up with
// a log line, and the scene that replaced it runs on.
class SceneLoadStepsTest : public ::testing::Test, public rigs::EngineRig {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("rivertow-steps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "scenes");
        write("scenes/build.json", R"({"scenes": ["Big", "Small", "Ahead", "AheadBad"]})");
        Json objects = Json::array();
        for (int i = 0; i < 100; ++i)
            objects.push_back(
                {{"name", "Row" + std::to_string(i)},
                 {"children", Json::array({{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}})}});
        objects.push_back(
            {{"name", "Last"},
             {"components",
              Json::array({{{"type", "Recorder"}, {"label", "last"}, {"peerObject", "Row0/C"}}})}});
        write("scenes/Big.json", Json{{"objects", objects}}.dump());
        write("scenes/Small.json", R"({"objects": [{"name": "S"}]})");
        rigs::EngineSetup s;
        s.dataDir = dir.string();
        StartEngine(s);
    }
    void TearDown() override {
        StopEngine();
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& text) const { std::ofstream(dir / rel) << text; }
    // Objects in the scenes being built or loaded, the running ones aside.
    std::size_t objectsOf(const std::string& scene) const {
        std::size_t n = 0;
        std::function<void(const GameObject*)> count = [&](const GameObject* g) {
            ++n;
            for (const auto& c : g->children()) count(c.get());
        };
        for (const auto& s : eng->scenes())
            if (s->name() == scene)
                for (const auto& r : s->roots()) count(r.get());
        return n;
    }
    std::filesystem::path dir;
};

TEST_F(SceneLoadStepsTest, ALargeSceneIsBuiltOverSeveralFramesAndGoesLiveWhole) {
    auto op = SceneManager::LoadSceneAsync("Big", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    eng->Frame(0.016f);  // the file is read
    std::size_t built = 0;
    int frames = 0;
    while (op->progress() < 0.9f && frames < 100) {
        eng->Frame(0.016f);
        ++frames;
        const std::size_t now = objectsOf("Big");
        EXPECT_LE(now - built, 150u) << "frame " << frames;
        built = now;
    }
    EXPECT_EQ(built, 401u);
    EXPECT_GT(frames, 2);
    EXPECT_EQ(GameObject::Find("Last"), nullptr) << "built, not live";
    op->allowSceneActivation = true;
    eng->Frame(0.016f);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    GameObject* last = GameObject::Find("Last");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponent<enginetest::Recorder>()->peerObject.get(), GameObject::Find("Row0/C"));
}

TEST_F(SceneLoadStepsTest, ASceneUnloadedWhileBeingBuiltIsGivenUp) {
    auto op = SceneManager::LoadSceneAsync("Big", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    eng->Run(0.016f, 3, 0);
    ASSERT_LT(op->progress(), 0.9f);
    ASSERT_GT(objectsOf("Big"), 0u);
    ASSERT_TRUE(SceneManager::LoadScene("Small", LoadSceneMode::Single));
    eng->Run(0.016f, 3, 0);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(Log::CapturedContains("scene \"Big\" was unloaded before it was built", LogLevel::Error));
    EXPECT_EQ(objectsOf("Big"), 0u);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Small");
    EXPECT_NE(GameObject::Find("S"), nullptr);
}

// The prefabs a scene instances are read on a worker while it loads, or from before the load
// was asked for; what the scene gets and what is logged are what a load reading each prefab on
// the way gives: nested prefabs, a broken one, a missing one and a bad name among them.
TEST_F(SceneLoadStepsTest, PrefabsReadAheadGiveWhatReadingThemOnTheWayGives) {
    std::filesystem::create_directories(dir / "prefabs/parts");
    write("prefabs/Crate.json",
          R"({"name": "Crate", "children": [{"prefab": "parts/Lid", "name": "Top"}, {"name": "Side"}]})");
    write("prefabs/parts/Lid.json",
          R"({"name": "Lid", "components": [{"type": "Recorder", "label": "lid"}],
              "children": [{"prefab": "parts/Knob"}]})");
    write("prefabs/parts/Knob.json", R"({"name": "Knob"})");
    write("prefabs/Broken.json", R"({"name": "Broken", "children": [)");
    write("scenes/Ahead.json", R"({"objects": [
        {"prefab": "Crate", "name": "C1"}, {"prefab": "Crate", "name": "C2"},
        {"name": "Shelf", "children": [{"prefab": "parts/Lid"}]}]})");
    write("scenes/AheadBad.json", R"({"objects": [
        {"prefab": "Crate"}, {"name": "Shelf", "children": [{"prefab": "Broken"}]},
        {"prefab": "Missing"}, {"prefab": "../Crate"}]})");
    struct Loaded {
        Json written;
        std::vector<std::string> errors;
    };
    enum class How { OnTheWay, Async, AheadThenAsync };
    auto load = [&](const char* scene, How how) {
        SceneLoader::ClearCache();
        Log::ClearCaptured();
        if (how == How::AheadThenAsync) {
            SceneLoader::ReadSceneAhead(scene);
            eng->Run(0.016f, 3, 0);
        }
        if (how != How::OnTheWay) {
            auto op = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
            EXPECT_TRUE(op);
            for (int i = 0; op && !op->isDone() && i < 100; ++i) eng->Frame(0.016f);
            EXPECT_TRUE(op && op->isDone());
        } else {
            SceneManager::LoadScene(scene, LoadSceneMode::Single);
            eng->Frame(0.016f);
        }
        Loaded out;
        out.written = Json::array();
        for (const auto& s : eng->scenes())
            if (s->name() == scene && s->isLoaded())
                for (const auto& r : s->roots()) {
                    LoadContext c;
                    c.copyRoot = r.get();
                    out.written.push_back(SceneLoader::Write(r.get(), c));
                }
        for (const LogLine& l : Log::Captured())
            if (l.level >= LogLevel::Error) out.errors.push_back(l.text);
        return out;
    };
    const Loaded onTheWay = load("Ahead", How::OnTheWay);
    EXPECT_TRUE(onTheWay.errors.empty());
    ASSERT_EQ(onTheWay.written.size(), 3u) << onTheWay.written.dump(1);  // C1, C2, Shelf
    const Loaded badOnTheWay = load("AheadBad", How::OnTheWay);
    for (How how : {How::Async, How::AheadThenAsync}) {
        SCOPED_TRACE(how == How::Async ? "read ahead by the load" : "read ahead before the load");
        const Loaded ahead = load("Ahead", how);
        EXPECT_EQ(ahead.written, onTheWay.written);
        EXPECT_EQ(ahead.errors, onTheWay.errors);
        EXPECT_NE(GameObject::Find("C2/Top/Knob"), nullptr);
        EXPECT_NE(GameObject::Find("Shelf/Lid/Knob"), nullptr);

        // Each failure is logged once, with the line a read on the way logs.
        const Loaded badAhead = load("AheadBad", how);
        EXPECT_EQ(badAhead.errors, badOnTheWay.errors);
        for (const char* line : {"Broken.json is not valid JSON", "cannot open",
                                 "bad prefab name \"../Crate\"", "missing prefab \"Broken\""})
            EXPECT_EQ(std::count_if(badAhead.errors.begin(), badAhead.errors.end(),
                                    [&](const std::string& e) { return e.find(line) != std::string::npos; }),
                      1)
                << line;
    }
}

// Reading a scene ahead that the load would not read, or that is not there, logs nothing:
// what goes wrong is the load's to say, when it comes, once, with the line a load without the
// reading ahead logs; the file is read once all the same.
TEST_F(SceneLoadStepsTest, ReadingAheadASceneThatCannotLoadLogsNothing) {
    write("scenes/AheadBad.json", R"({"objects": [)");
    const auto loadErrors = [&](const std::string& scene, bool ahead) {
        SceneLoader::ClearCache();
        Log::ClearCaptured();
        const std::size_t read = SceneLoader::FilesRead();
        if (ahead) {
            SceneLoader::ReadSceneAhead(scene);
            eng->Run(0.016f, 3, 0);
            EXPECT_FALSE(Log::CapturedContains("", LogLevel::Error));
        }
        auto op = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
        EXPECT_TRUE(op);
        for (int i = 0; op && !op->isDone() && i < 10; ++i) eng->Frame(0.016f);
        EXPECT_TRUE(op && op->failed());
        EXPECT_EQ(SceneLoader::FilesRead() - read, 1u);
        std::vector<std::string> errors;
        for (const LogLine& l : Log::Captured())
            if (l.level >= LogLevel::Error) errors.push_back(l.text);
        return errors;
    };
    SceneManager::BuildList();  // its file read before the count
    // Ahead's file is missing, AheadBad's broken.
    for (const auto& [scene, line] :
         {std::pair{"Ahead", "cannot open"}, {"AheadBad", "AheadBad.json is not valid JSON"}}) {
        SCOPED_TRACE(scene);
        const std::vector<std::string> without = loadErrors(scene, false);
        ASSERT_EQ(without.size(), 1u);
        EXPECT_NE(without.front().find(line), std::string::npos) << without.front();
        EXPECT_EQ(loadErrors(scene, true), without);
    }
}

// Prefabs asked for ahead by name are read once, by the worker or by the build that meets
// them first; a bad or missing name is left to the build, which logs it as it always has.
TEST_F(SceneLoadStepsTest, PrefabsAskedForAheadByNameAreReadOnce) {
    std::filesystem::create_directories(dir / "prefabs/parts");
    write("prefabs/parts/Knob.json",
          R"({"name": "Knob", "components": [{"type": "Recorder", "label": "k"}]})");
    SceneLoader::ClearCache();
    const std::size_t read = SceneLoader::FilesRead();
    SceneLoader::ReadPrefabsAheadByName({"parts/Knob", "../Knob", ""});
    const Json* knob = SceneLoader::PrefabData("parts/Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ((*knob)["name"], "Knob");
    EXPECT_EQ(SceneLoader::PrefabData("parts/Knob"), knob);
    EXPECT_EQ(SceneLoader::FilesRead() - read, 1u);
    Log::ClearCaptured();
    EXPECT_EQ(SceneLoader::PrefabData("../Knob"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("bad prefab name \"../Knob\"", LogLevel::Error));
}

// A scene asked for ahead, once or more, before its load (which asks for it again) is read
// once, by the worker or, when the worker has not come to it yet, by the load.
TEST_F(SceneLoadStepsTest, ASceneReadAheadIsReadOnceForItsLoad) {
    SceneManager::BuildList();
    for (int asks : {0, 1, 3}) {
        SCOPED_TRACE(asks);
        SceneLoader::ClearCache();
        const std::size_t read = SceneLoader::FilesRead();
        for (int i = 0; i < asks; ++i) SceneLoader::ReadSceneAhead("Small");
        auto op = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Additive);
        ASSERT_TRUE(op);
        for (int i = 0; !op->isDone() && i < 10; ++i) eng->Frame(0.016f);
        EXPECT_FALSE(op->failed());
        EXPECT_EQ(SceneLoader::FilesRead() - read, 1u);
        EXPECT_NE(GameObject::Find("S"), nullptr);
    }
}

}  // namespace
