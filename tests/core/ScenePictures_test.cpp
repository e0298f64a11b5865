// The pictures a scene will draw, listed before they show: a window not open yet lists its images
// at the sizes they are drawn at once it opens, a scene built under the loading screen lists the
// pictures of the objects its data makes active, and nothing is listed without a window's drawer.
#include "core/ScenePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/Scene_manager.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/SceneLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameBootRig.h"

namespace {

using namespace engine;
using rivertow::ScenePictures::Foresee;

class ScenePicturesTest : public rt_test::GameFixture {
  protected:
    static std::map<std::string, Vector2> bySize(const std::vector<ForeseenPicture>& list) {
        std::map<std::string, Vector2> out;
        for (const ForeseenPicture& p : list) out[p.texture] = p.size;
        return out;
    }
    static GameObject* canvas() {
        GameObject* root = GameObject::Create("Canvas");
        RectTransform::Of(root);
        root->AddComponent<Canvas>();
        return root;
    }
    GameObject* image(const std::string& name, Transform* parent, const std::string& sprite,
                      Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector3 scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = RectTransform::Of(go);
        rt->set_anchorMin(anchorMin);
        rt->set_anchorMax(anchorMax);
        rt->set_sizeDelta(sizeDelta);
        go->transform()->set_localScale(scale);
        if (!sprite.empty()) go->AddComponent<Image>()->set_sprite(sprite);
        return go;
    }
};

TEST_F(ScenePicturesTest, AWindowNotOpenYetListsItsImagesAtTheSizesTheyAreDrawnAt) {
    StartEngine();
    Renderer* r = Renderer::Get();
    GameObject* root = canvas();
    image("Shown", root->transform(), "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120});
    GameObject* window = image("Window", root->transform(), "", {0, 0}, {1, 1}, {-80, -400}, {0.8f, 0.8f, 1});
    window->SetActive(false);
    image("Stretched", window->transform(), "lang_normal", {0.1f, 0.2f}, {0.9f, 0.5f}, {0, 0});
    GameObject* fitted =
        image("Fitted", window->transform(), "logo", {0, 1}, {0, 1}, {400, 100}, {1.5f, 1, 1});
    fitted->GetComponent<Image>()->set_preserveAspect(true);
    auto* caption = image("Caption", window->transform(), "", {0, 0}, {1, 0}, {0, 80})->AddComponent<Text>();
    caption->set_text("Deliver logs");
    caption->set_fontSize(30);

    // Headless nobody listens: nothing is listed.
    Foresee({root}, true);
    r->set_foresight(true);
    EXPECT_TRUE(r->TakeForeseen().empty());
    Foresee({root}, false);
    const auto activeOnly = bySize(r->TakeForeseen());
    Foresee({root}, true);
    const auto listed = bySize(r->TakeForeseen());
    const auto texts = r->TakeForeseenTexts();
    ASSERT_EQ(texts.size(), 1u) << "the caption, with everything";
    EXPECT_EQ(texts[0].text, "Deliver logs");
    EXPECT_EQ(activeOnly.size(), 1u);
    ASSERT_EQ(listed.size(), 3u);

    // The window opens: each image's drawing, its whole picture's size from its vertices.
    window->SetActive(true);
    Step(2);
    std::map<std::string, Vector2> drawn;
    int textsDrawn = 0;
    for (const DrawItem& item : r->frame().items()) {
        if (item.kind == DrawItem::Kind::Text) {
            EXPECT_NEAR(item.fontSize, texts[0].fontSize, 1e-3f) << item.text;
            ++textsDrawn;
        }
        if (item.texture.empty() || item.vertices.empty()) continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
        for (const DrawVertex& v : item.vertices) {
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x), y0 = std::min(y0, v.pos.y);
            y1 = std::max(y1, v.pos.y), u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
            v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
        }
        drawn[item.texture] = {(x1 - x0) / (u1 - u0), (y1 - y0) / (v1 - v0)};
    }
    EXPECT_GT(textsDrawn, 0);
    ASSERT_EQ(drawn.size(), listed.size());
    for (const auto& [texture, size] : drawn) {
        SCOPED_TRACE(texture);
        ASSERT_TRUE(listed.count(texture));
        EXPECT_NEAR(listed.at(texture).x, size.x, 0.5f);
        EXPECT_NEAR(listed.at(texture).y, size.y, 0.5f);
    }
    r->set_foresight(false);
}

// A text is listed with the characters it shows: its tags left out and its case applied per
// character, Cyrillic included.
TEST_F(ScenePicturesTest, ATextIsListedWithTheCharactersItShows) {
    StartEngine();
    Renderer* r = Renderer::Get();
    GameObject* root = canvas();
    auto* title = image("Title", root->transform(), "", {0, 0}, {1, 1}, {0, 0})->AddComponent<Text>();
    title->set_text("Сдача <color=#FF0000>ёж</color><br>Logs");
    title->set_uppercase(true);
    r->set_foresight(true);
    Foresee({root}, false);
    const auto texts = r->TakeForeseenTexts();
    r->set_foresight(false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "СДАЧА ЁЖ\nLOGS");
    EXPECT_EQ(texts[0].text, title->shownText());
}

// The map built under the loading screen: its data's active objects are listed (world sprites
// through the scene's own camera), and its closed windows with everything.
TEST_F(ScenePicturesTest, ABuiltSceneListsItsActiveObjectsAndWithThemItsClosedWindows) {
    StartEngine();
    const auto data = SceneLoader::ReadJsonFile(eng->DataPath("scenes/Map.json"));
    ASSERT_TRUE(data);
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    std::vector<GameObject*> roots;
    ASSERT_TRUE(
        SceneLoader::Build((*data)["objects"], "scenes/Map.json", nullptr, holder->transform(), roots));
    Renderer* r = Renderer::Get();
    r->set_foresight(true);
    Foresee(roots, false);
    const auto active = bySize(r->TakeForeseen());
    Foresee(roots, true);
    const auto all = bySize(r->TakeForeseen());
    r->set_foresight(false);
    EXPECT_GT(active.size(), 5u);
    EXPECT_GT(all.size(), active.size() + 20);
    for (const auto& [texture, size] : active) EXPECT_TRUE(all.count(texture)) << texture;
    // The missions window, closed in the data, is listed only with everything.
    GameObject* missions = holder->transform()->Find("MapWindows/Missions")->gameObject();
    ASSERT_FALSE(missions->activeSelf());
    std::size_t windowImages = 0;
    for (const Image* img : missions->GetComponentsInChildren<Image>(true)) {
        if (img->mainTexture().empty() || !img->enabled()) continue;
        ++windowImages;
        EXPECT_TRUE(all.count(img->mainTexture())) << img->mainTexture();
    }
    EXPECT_GT(windowImages, 3u);
}

// The loading screen is listed before it is ever loaded, from its data alone: its pictures and
// texts, and nothing of the copy listed stays or wakes.
TEST_F(ScenePicturesTest, TheLoadingScreenIsListedBeforeItIsLoaded) {
    StartEngine();
    struct Words {
        Words() { Localization::Load(RIVERTOW_DATA_DIR); }
        ~Words() { Localization::Clear(); }
    } words;
    Renderer* r = Renderer::Get();
    auto objects = [&] {
        std::size_t n = 0;
        for (const auto& scene : eng->scenes()) n += scene->GetRootGameObjects().size();
        return n;
    };
    const std::size_t objectsBefore = objects();
    rivertow::ScenePictures::ForeseeScene("Loading");
    EXPECT_TRUE(r->TakeForeseen().empty()) << "headless nothing is listed";

    r->set_foresight(true);
    rivertow::ScenePictures::ForeseeScene("Loading");
    const auto pictures = bySize(r->TakeForeseen());
    const auto texts = r->TakeForeseenTexts();
    r->set_foresight(false);
    EXPECT_TRUE(pictures.count("loading_picture.svg")) << "the screen's own picture";
    EXPECT_TRUE(pictures.count("logo.svg"));
    // The title, and what the screen writes as it works: every hint it may show, and the version.
    std::map<std::string, float> sizes;
    for (const ForeseenText& t : texts) sizes[t.text] = t.fontSize;
    EXPECT_GT(sizes["Rivertow"], 10.0f);
    EXPECT_GT(sizes["Version: " + Device::applicationVersion()], 5.0f);
    const auto hints = std::find_if(texts.begin(), texts.end(), [](const ForeseenText& t) {
        return t.text.find("Spread the load evenly across the barge.") != std::string::npos;
    });
    ASSERT_NE(hints, texts.end());
    EXPECT_NE(hints->text.find("Slow down before the finish line."), std::string::npos);
    EXPECT_FALSE(rivertow::Scene_manager::isLoading) << "the copy's loader never started";
    Step(2);
    EXPECT_EQ(objects(), objectsBefore);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

}  // namespace
