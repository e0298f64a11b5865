// A tug from the shipped data tows a loaded barge from the shipped barge and cargo models
// across the voyage water on its rope: in calm water the load stays aboard, in a storm it is
// knocked about, and a towed run is the same trace twice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cargo/SandShaderController.h"
#include "support/TowRig.h"

using namespace rivertow;

namespace {

using simtest::Sea;
using simtest::Tow;

// Log capture spans the whole test body, so a failed barge instantiation can quote the captured
// lines in its error, and a test can check the level of everything its rigs logged.
struct TowTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::Log::SetConsole(true);
    }
};

TEST_F(TowTest, InCalmWaterTheLoadStaysAboard) {
    Tow t;
    std::string error;
    // Six pieces in one row over the default 8.4 units of deck sit 1.4 apart, with centres from
    // -3.5 to 3.5 in the barge frame.
    ASSERT_TRUE(t.Build(11, Sea::Calm, "barges/deck_barge", "cargo/logs_2", 6, &error)) << error;
    const float x0 = t.bargeMain()->position().x;
    t.Drive(40);
    EXPECT_EQ(t.cracks, 0) << "the rope broke";
    EXPECT_GT(t.bargeMain()->position().x - x0, 30) << "the barge was towed";
    EXPECT_EQ(t.Aboard(), 6);
    // A piece that is gone or has no health bar counts as 100 lost, so missing pieces cannot pass
    // for unharmed ones.
    EXPECT_FLOAT_EQ(t.HealthLoss(), 0);
    // The slide compares final with starting positions, not the widest excursion; 1.0 is less than
    // the 1.4 between neighbours.
    EXPECT_LT(t.MaxSlide(), 1.0f);
}

TEST_F(TowTest, InAStormTheLoadIsKnockedAbout) {
    struct Outcome {
        float loss = 0, lift = 0;
        int knocks = 0;
    };
    // Results go out by reference because ASSERT_TRUE needs a function returning void. Seed and
    // load are the same in both runs, so only the sea can explain a difference.
    auto run = [](Sea sea, Outcome& out) {
        Tow t;
        std::string error;
        ASSERT_TRUE(t.Build(11, sea, "barges/deck_barge", "cargo/logs_2", 6, &error)) << error;
        // Added after Build, so only damage during the drive is counted.
        t.barge->onCargoDamage.Add([&out] { ++out.knocks; });
        t.Drive(40);
        out.loss = t.HealthLoss();
        // Lift skips the first 5 s and is sampled only while a piece is still a child of the main
        // body, so one that was detached cannot raise it.
        out.lift = t.maxLift;
    };
    Outcome calm, storm;
    run(Sea::Calm, calm);
    run(Sea::Storm, storm);
    EXPECT_EQ(calm.knocks, 0);
    EXPECT_FLOAT_EQ(calm.loss, 0);
    EXPECT_LT(calm.lift, 0.05f) << "the pieces rest on the deck";
    EXPECT_GT(storm.knocks, 0) << "the barge ran into the tug";
    EXPECT_GT(storm.loss, 10) << "the knocks cost the pieces health";
    EXPECT_GT(storm.lift, 0.3f) << "the pieces were thrown about";
}

TEST_F(TowTest, ATowedRunIsTheSameTraceTwice) {
    auto run = [](std::vector<float>& trace) {
        Tow t;
        std::string error;
        ASSERT_TRUE(t.Build(23, Sea::Storm, "barges/deck_barge", "cargo/logs_1", 5, &error)) << error;
        // The throttle is set directly instead of through Drive, because the run has to pause
        // every 60 frames for a sample: 20 samples of 4 values make 80 entries.
        t.ship->set_UIPower(1);
        for (int s = 0; s < 20; ++s) {
            t.Frames(60);
            trace.push_back(t.bargeMain()->position().x);
            trace.push_back(t.bargeMain()->position().y);
            trace.push_back(t.rope->BrakeForce);
            trace.push_back(t.HealthLoss());
        }
    };
    std::vector<float> a, b;
    run(a);
    run(b);
    ASSERT_EQ(a.size(), b.size());
    // Exact equality, as any drift between the runs is a failure. The index locates it: entry 42
    // is 42 / 4 = 10, remainder 2, the rope's BrakeForce in the eleventh sample.
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "entry " << i;
}

// Every barge and solid cargo model named by the shipped records builds without a warning,
// and takes the load kind of its barge type.
TEST_F(TowTest, ShippedBargeAndCargoModelsBuildFromTheRecords) {
    // A count of 0 leaves the deck empty, so the cargo name is not used.
    Tow probe;
    std::string error;
    ASSERT_TRUE(probe.Build(3, Sea::Calm, "barges/deck_barge", "cargo/logs_1", 0, &error)) << error;
    const auto platforms = probe.data->platforms;
    const auto cargos = probe.data->cargos;
    for (const DM_platform& rec : platforms) {
        SCOPED_TRACE(rec.prefab);
        auto* go = probe.eng->Instantiate(rec.prefab, engine::Vector3(40, 0.5f, 0), 0);
        ASSERT_NE(go, nullptr);
        auto* pc = go->GetComponent<PlatformController>();
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(pc->Bodys.size(), 3u);
        EXPECT_NE(pc->RopePoint.get(), nullptr);
        using T = DM_platform::Type;
        using P = DM_cargo::TypePhysic;
        const P kind = rec.type == T::Bulk ? P::Bulk : rec.type == T::Liquid ? P::Fluid : P::Rigid;
        EXPECT_TRUE(pc->setType(kind, DM_cargo::TypeManipulator::Manipulator));
        // Checked both ways: sand is present for bulk barges and absent for others, and the same
        // goes for tanks and liquid barges.
        EXPECT_EQ(pc->Sand.get() != nullptr, rec.type == T::Bulk);
        EXPECT_EQ(pc->FluidContainers.empty(), rec.type != T::Liquid);
        // No frame runs in this loop, so the model is removed immediately rather than left in the
        // scene beside the next one.
        engine::Object::DestroyImmediate(go);
    }
    int solid = 0;
    for (const DM_cargo& c : cargos) {
        if (c.PhysicType != DM_cargo::TypePhysic::Rigid) continue;
        for (std::size_t v = 0; v < c.prefab.size(); ++v) {
            SCOPED_TRACE(c.prefab[v]);
            auto* go = probe.eng->Instantiate(c.prefab[v], engine::Vector3(0, 5, 0), 0);
            ASSERT_NE(go, nullptr);
            auto* ci = go->GetComponent<CargoItem>();
            ASSERT_NE(ci, nullptr);
            EXPECT_EQ(ci->id_data, c.id);
            // The model must carry its own index in the record's prefab list, so a piece can be
            // traced back to its record and variant.
            EXPECT_EQ(ci->variant_prefab, static_cast<int>(v));
            EXPECT_NE(ci->hpBar.get(), nullptr);
            EXPECT_NE(ci->rb.get(), nullptr);
            EXPECT_TRUE(go->CompareTag("CargoItem"));
            engine::Object::DestroyImmediate(go);
            ++solid;
        }
    }
    // Without this the loop would pass even if the records named no rigid cargo.
    EXPECT_GT(solid, 0);
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(static_cast<int>(line.level), static_cast<int>(engine::LogLevel::Warning)) << line.text;
}

// Each barge model floats level on calm water, a tanker with its tanks full.
TEST_F(TowTest, EveryBargeModelFloatsLevel) {
    std::vector<std::string> models;
    {
        // The probe ends with this block because ~Tow puts back the system clock and closes
        // PlayerPrefs, which are shared by the process; rigs must not overlap.
        Tow probe;
        std::string error;
        ASSERT_TRUE(probe.Build(3, Sea::Calm, "barges/deck_barge", "cargo/logs_1", 0, &error)) << error;
        for (const auto& p : probe.data->platforms) models.push_back(p.prefab);
    }
    for (const auto& m : models) {
        SCOPED_TRACE(m);
        Tow t;
        std::string error;
        ASSERT_TRUE(t.Build(3, Sea::Calm, m, "cargo/logs_1", 0, &error)) << error;
        for (auto& tank : t.barge->FluidContainers) tank->setProgress(1, false, true);
        t.Frames(8 * 60);
        // Every body is held to the same depth, so a hull that is tilted fails even when its
        // average depth is right.
        for (const auto& b : t.barge->Bodys)
            EXPECT_NEAR(b->Depth, t.barge->offsetWater - 1.5f, 0.4f) << "level hull";
    }
}

}  // namespace
