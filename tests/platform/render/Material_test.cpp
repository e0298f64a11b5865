// Materials: parameter kinds, shared materials from data, per-instance copies on request,
// and the parameters recorded with a frame.
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "RenderFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace rendertest {

// Writes one parameter of each kind and reads it back, then covers reads that find no value of the
// wanted kind.
TEST_F(RenderTest, ParametersOfEveryKind) {
    Material m("M");
    m.SetFloat("_F", 1.5f);
    m.SetInt("_I", 7);
    m.SetVector("_V", {1, 2, 3, 4});
    m.SetColor("_C", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetFloatArray("_FA", {1, 2, 3});
    const Vector4 va[2] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
    m.SetVectorArray("_VA", va, 2);

    EXPECT_FLOAT_EQ(m.GetFloat("_F"), 1.5f);
    EXPECT_EQ(m.GetInt("_I"), 7);
    EXPECT_FLOAT_EQ(m.GetFloat("_I"), 7.0f);  // ints read as floats
    EXPECT_EQ(m.GetVector("_V"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetColor("_C"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetFloatArray("_FA"), (std::vector<float>{1, 2, 3}));
    ASSERT_EQ(m.GetVectorArray("_VA").size(), 2u);
    EXPECT_EQ(m.GetVectorArray("_VA")[1], Vector4(0, 1, 0, 0));
    // Missing parameters read as zero; the colour property defaults to white.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
    // `_F` exists but holds a single float; reading it as an array gives an empty one, not an
    // array of one element.
    EXPECT_TRUE(m.GetFloatArray("_F").empty());
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Every change bumps the version.
    const auto v = m.version();
    // The value has to differ from the 1.5 already held, since setting an equal value may leave
    // the version alone.
    m.SetFloat("_F", 2);
    EXPECT_GT(m.version(), v);
}

// Checks two signs of change together: the version number, and whether Snapshot() hands back the
// same object. Both must agree with the row's `changes` flag.
TEST_F(RenderTest, ASetOfTheHeldValueIsNoChangeAndAnyOtherValueIs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector4 va[2] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
    struct Case {
        const char* what;
        // A std::function lets rows that capture `nan` or `va` sit in the same table as rows that
        // capture nothing.
        std::function<void(Material&)> set;
        bool changes;
    };
    // Equality here is stricter than == on the numbers. -0 and +0 compare equal with == yet count
    // as a change, while NaN is unequal to itself yet setting it again is no change. The kind
    // counts too: a float 7 over an int 7, or a vector with a colour's four numbers, is a change.
    const Case cases[] = {
        {"same float", [](Material& m) { m.SetFloat("_F", 1.5f); }, false},
        {"other float", [](Material& m) { m.SetFloat("_F", 1.25f); }, true},
        {"-0 over +0", [](Material& m) { m.SetFloat("_Z", -0.0f); }, true},
        {"same NaN", [&](Material& m) { m.SetFloat("_N", nan); }, false},
        {"float over an int of that value", [](Material& m) { m.SetFloat("_I", 7); }, true},
        {"same int", [](Material& m) { m.SetInt("_I", 7); }, false},
        {"same vector",
         [](Material& m) {
             m.SetVector("_V", {1, 2, 3, 4});
         },
         false},
        {"vector of the colour's values",
         [](Material& m) {
             m.SetVector("_C", {0.1f, 0.2f, 0.3f, 0.4f});
         },
         true},
        {"same colour",
         [](Material& m) {
             m.SetColor("_C", {0.1f, 0.2f, 0.3f, 0.4f});
         },
         false},
        {"other colour",
         [](Material& m) {
             m.SetColor("_C", {0.1f, 0.2f, 0.3f, 0.5f});
         },
         true},
        {"same float array",
         [](Material& m) {
             m.SetFloatArray("_FA", {1, 2, 3});
         },
         false},
        {"longer float array",
         [](Material& m) {
             m.SetFloatArray("_FA", {1, 2, 3, 0});
         },
         true},
        {"shorter float array",
         [](Material& m) {
             m.SetFloatArray("_FA", {1, 2});
         },
         true},
        {"same vector array", [&](Material& m) { m.SetVectorArray("_VA", va, 2); }, false},
        {"other vector array", [&](Material& m) { m.SetVectorArray("_VA", va + 1, 1); }, true},
        {"new parameter", [](Material& m) { m.SetFloat("_New", 0); }, true},
    };
    for (const Case& c : cases) {
        Material m("M");
        m.SetFloat("_F", 1.5f);
        m.SetFloat("_Z", 0.0f);
        m.SetFloat("_N", nan);
        m.SetInt("_I", 7);
        m.SetVector("_V", {1, 2, 3, 4});
        m.SetColor("_C", {0.1f, 0.2f, 0.3f, 0.4f});
        m.SetFloatArray("_FA", {1, 2, 3});
        m.SetVectorArray("_VA", va, 2);
        // Taken before the set, so there is a recorded state to compare with. The version is read
        // only afterwards, so the comparison covers nothing but the row's own set.
        const std::shared_ptr<const Material> drawn = m.Snapshot();
        const std::uint64_t v = m.version();
        c.set(m);
        EXPECT_EQ(m.version() != v, c.changes) << c.what;
        // What the next drawing records holds the material as it now stands.
        const std::shared_ptr<const Material> next = m.Snapshot();
        // Compares pointers, not contents: an unchanged material must reuse its snapshot, and a
        // changed one must get a new object.
        EXPECT_EQ(next == drawn, !c.changes) << c.what;
        // Eight parameters are set up above, so the "new parameter" row expects nine in both
        // places.
        EXPECT_EQ(next->params().size(), m.params().size()) << c.what;
        for (const auto& [name, value] : m.params()) {
            const Material::Param* held = next->Find(name);
            ASSERT_TRUE(held) << c.what << " " << name;
            // The index tells which kind the parameter holds. It catches a snapshot that kept the
            // int 7 after the float 7 replaced it, which comparing the numbers would miss.
            EXPECT_EQ(held->index(), value.index()) << c.what << " " << name;
        }
        EXPECT_EQ(next->GetFloatArray("_FA"), m.GetFloatArray("_FA")) << c.what;
        EXPECT_EQ(next->GetColor("_C"), m.GetColor("_C")) << c.what;
        // Compares the signs because -0 == +0 is true, so an ordinary comparison would pass even
        // if the snapshot still held the old zero.
        EXPECT_EQ(std::signbit(next->GetFloat("_Z")), std::signbit(m.GetFloat("_Z"))) << c.what;
    }
}

TEST_F(RenderTest, APlainFieldChangedBeforeASetOfTheHeldValueIsDrawn) {
    // The shader, texture and the rest are plain fields; the set after them is what makes
    // the next drawing take them in, even when the parameter it sets keeps its value.
    const std::function<void(Material&)> changes[] = {
        [](Material& m) { m.shader = "Other"; },
        [](Material& m) { m.name = "M (Instance)"; },
        [](Material& m) { m.mainTexture = "rope"; },
        [](Material& m) {
            m.mainTextureScale = {2, 1};
        },
        [](Material& m) {
            m.mainTextureOffset = {0.5f, 0};
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Material m("M");
        // Gives `_F` the value that the later set repeats, so that set changes no parameter and
        // only the plain field differs.
        m.SetFloat("_F", 1);
        // The snapshot must exist before the field is written; otherwise the later one would be
        // the first and would pick up the new field anyway.
        ASSERT_TRUE(m.Snapshot());
        changes[i](m);
        // Assigning a plain field calls no setter, so this call is the material's first chance to
        // notice the difference from its last snapshot.
        m.SetFloat("_F", 1);
        const auto drawn = m.Snapshot();
        EXPECT_EQ(drawn->shader, m.shader) << i;
        EXPECT_EQ(drawn->name, m.name) << i;
        EXPECT_EQ(drawn->mainTexture, m.mainTexture) << i;
        EXPECT_EQ(drawn->mainTextureScale, m.mainTextureScale) << i;
        EXPECT_EQ(drawn->mainTextureOffset, m.mainTextureOffset) << i;
        // Once drawn with them, the same set again is no change.
        const std::uint64_t v = m.version();
        m.SetFloat("_F", 1);
        EXPECT_EQ(m.version(), v) << i;
        // The same pointer again: once the field has been taken in, repeated sets must not go on
        // producing new snapshots.
        EXPECT_EQ(m.Snapshot(), drawn) << i;
    }
}

// Reads materials by name from the loaded data: one with every parameter kind, one with a bad
// entry, and one name that the data lacks.
TEST_F(RenderTest, SharedMaterialsComeFromDataAndBadEntriesLog) {
    MaterialPtr water = Materials::Find("Water");
    ASSERT_TRUE(water);
    EXPECT_EQ(Materials::Find("Water"), water);  // shared: the same object
    EXPECT_EQ(water->GetColor("_Color"), Color(0.5f, 0.5f, 1, 1));
    EXPECT_FLOAT_EQ(water->GetFloat("_Depth"), 2);
    EXPECT_EQ(water->GetInt("_Count"), 3);
    EXPECT_EQ(water->GetVector("_TrScale"), Vector4(2, 3, 0, 0));
    EXPECT_EQ(water->GetFloatArray("_StopperZone").size(), 6u);
    EXPECT_EQ(water->GetVectorArray("_Shadows")[1], Vector4(5, 6, 7, 8));

    MaterialPtr broken = Materials::Find("Broken");
    // The bad entry is left out altogether rather than stored as zero, so HasProperty tells the
    // two apart.
    EXPECT_FALSE(broken->HasProperty("_Bad"));
    EXPECT_EQ(broken->GetColor("_Tint"), Color(0, 1, 0, 1));  // the good entry still loads
    EXPECT_TRUE(Log::CapturedContains("\"Broken\".floats._Bad", LogLevel::Error));

    // An unknown name still yields a usable material, not null, and it is remembered: the second
    // lookup returns the same object, and the two lookups together log one message.
    MaterialPtr unknown = Materials::Find("Nope");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(Materials::Find("Nope"), unknown);
    EXPECT_EQ(logCount("unknown material \"Nope\""), 1);
}

// Two renderers share one material until one of them asks for its own. From then on, writes
// through that renderer must not reach the other.
TEST_F(RenderTest, MaterialCopiesPerInstanceOnlyOnRequest) {
    MaterialPtr shared = Materials::Find("Water");
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->set_sharedMaterial(shared);
    b->set_sharedMaterial(shared);

    // sharedMaterial() never copies: a change shows on both.
    a->sharedMaterial()->SetFloat("_Depth", 5);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Depth"), 5);

    // material() copies once; later calls give the same copy.
    MaterialPtr mine = a->material();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(a->material(), mine);
    // After the copy, sharedMaterial() on this renderer returns the copy too, so writes through
    // either accessor stay private to `a`.
    EXPECT_EQ(a->sharedMaterial(), mine);
    EXPECT_TRUE(a->hasInstanceMaterial());
    EXPECT_FALSE(b->hasInstanceMaterial());
    EXPECT_FLOAT_EQ(mine->GetFloat("_Depth"), 5);  // copied with the values of the moment
    mine->SetFloat("_Depth", 9);
    // Replaces the two-element array with a single element. The shared material still has two
    // below, which shows that the copy owns its arrays.
    mine->SetVectorArray("_Shadows", {{0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(shared->GetFloat("_Depth"), 5);
    EXPECT_EQ(shared->GetVectorArray("_Shadows").size(), 2u);
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A renderer without a material gets a fresh default one.
    auto* c = GameObject::Create("C")->AddComponent<SpriteRenderer>();
    // Checked before material() is called, because that call is what creates the default one.
    EXPECT_FALSE(c->sharedMaterial());
    EXPECT_TRUE(c->material());
}

// A draw item must keep the material values of its own frame, even when the live material is
// edited later.
TEST_F(RenderTest, FrameRecordsTheMaterialAsSubmittedAndItsTint) {
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->set_sprite("box");
    // No material was assigned, so this call creates the instance that the next two lines edit.
    MaterialPtr m = sr->material();
    m->SetColor("_Color", Color(1, 0, 0, 1));
    m->SetFloat("_Alpha", 0.5f);
    eng->Frame(1.0f / 60);
    // `it` refers into the current frame's list, so it is read only before the next Frame call;
    // after that the item is fetched again.
    const DrawItem& it = frame().items()[0];
    ASSERT_TRUE(it.material);
    // Red comes from `_Color` and the 0.5 alpha from `_Alpha`, so both parameters reach the
    // vertices.
    EXPECT_EQ(it.vertices[0].color, Color(1, 0, 0, 0.5f));  // the default shader tints
    // Changing the material after the frame does not change what was recorded.
    m->SetFloat("_Alpha", 1);
    EXPECT_FLOAT_EQ(it.material->GetFloat("_Alpha"), 0.5f);
    eng->Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(frame().items()[0].material->GetFloat("_Alpha"), 1);
}

// A shader here is a function that edits the submitted item on the CPU, so its effect can be read
// straight from the recorded vertices.
TEST_F(RenderTest, CustomShaderRunsOnSubmittedItems) {
    Shaders::Register("Test/Flat", [](DrawItem& item, const Material& m) {
        for (auto& v : item.vertices) v.color = m.GetColor("_Flat");
    });
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->set_sprite("box");
    // The second argument must match the registered name exactly, as that is how the material
    // finds the function.
    auto m = Material::Create("Flat", "Test/Flat");
    m->SetColor("_Flat", Color(0, 0, 1, 1));
    sr->set_material(m);
    eng->Frame(1.0f / 60);
    // Looks at vertex 3 rather than the first, so a shader that coloured only the start of the
    // item would fail.
    EXPECT_EQ(frame().items()[0].vertices[3].color, Color(0, 0, 1, 1));
}

}  // namespace rendertest
