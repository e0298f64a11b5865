// Headless draw recording of one frame: 1,000 sprites (three images, several sorting layers,
// some rotated and scaled, some children) and 20 text lines. Target: under 1 ms a frame. And the
// window's plan of a frame of pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/desktop/FrameDrawer.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Twenty lines of interface text, as a text component submits them.
class TextLines : public Drawable {
  public:
    void Submit(DrawList& list) override {
        for (int i = 0; i < 20; ++i) {
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.screenSpace = true;
            item.text = "Груз доставлен: 1,250 т — line " + std::to_string(i);
            item.fontSize = 36;
            item.color = Color::white();
            item.alignment = 3;
            item.textRect = {40, 1800.0f - i * 48.0f, 1000, 44};
            item.textPos = {40, 1844.0f - i * 48.0f};
            item.sortingLayer = 10;
            item.source = "Canvas/Lines";
            list.Add(std::move(item));
        }
    }
};

struct Scene {
    std::unique_ptr<Engine> engine;
    Scene() {
        Log::SetConsole(false);
        EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        engine = std::make_unique<Engine>(o);
        Random::InitState(1);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->set_position({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 10;
        const char* sprites[] = {"crate", "tug", "buoy"};
        const char* layers[] = {"Background", "Default", "Ships", "Cargo"};
        GameObject* group = nullptr;
        for (int i = 0; i < 1000; ++i) {
            if (i % 50 == 0) group = GameObject::Create("Group" + std::to_string(i / 50));
            GameObject* go =
                GameObject::Create("Sprite" + std::to_string(i), i % 2 ? group->transform() : nullptr);
            go->transform()->set_position({Random::Range(-20.0f, 20.0f), Random::Range(-10.0f, 10.0f), 0});
            go->transform()->set_localAngle(Random::Range(0.0f, 360.0f));
            go->transform()->set_localScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), 1});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->set_sprite(sprites[i % 3]);
            sr->sortingLayerName = layers[i % 4];
            sr->sortingOrder = i % 7;
            sr->set_color(Color(1, 1, 1, 0.9f));
        }
        GameObject::Create("Canvas")->AddComponent<TextLines>();
        engine->Frame(1.0f / 60);  // wake everything, load the sprites
    }
};

void BM_RecordFrame(benchmark::State& state) {
    Scene s;
    Renderer* r = Renderer::Get();
    for (auto _ : state) {
        r->DrawFrame();
        benchmark::DoNotOptimize(r->frame().items().data());
    }
    state.counters["items"] = static_cast<double>(r->frame().items().size());
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMicrosecond);

// The same with the draw-order sort the desktop backend does before drawing.
void BM_RecordAndSortFrame(benchmark::State& state) {
    Scene s;
    Renderer* r = Renderer::Get();
    for (auto _ : state) {
        r->DrawFrame();
        auto sorted = r->frame().Sorted();
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_RecordAndSortFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The window's plan of a frame: 300 picture items over 8 pictures (or none, for the clearing of the
// output alone), all made already and moved off the output, so that Draw does the plan (placing,
// finding each item's texture, the widths a zoom is told by, leaving out) and draws nothing.
void BM_PlanPictureFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        const char* pictures[] = {"badge_red.svg", "ui/panel.svg",   "balloon_0.svg",  "balloon_1.svg",
                                  "balloon_2.svg", "bg_cloud_0.svg", "bg_cloud_1.svg", "bg_cloud_2.svg"};
        DrawList shown, off;
        shown.camera.valid = true;
        shown.camera.screenWidth = 1080, shown.camera.screenHeight = 1920;
        off.camera = shown.camera;
        Random::InitState(3);
        for (int i = 0; i < state.range(0); ++i) {
            const float w = 40.0f * static_cast<float>(1 + i % 3 * 3);
            const Rect at{Random::Range(0.0f, 1000.0f), Random::Range(0.0f, 1800.0f), w, w};
            shown.Add(DrawList::ScreenRect(at, pictures[i % 8], Color::white()));
            off.Add(DrawList::ScreenRect({at.x + 2000, at.y, w, w}, pictures[i % 8], Color::white()));
        }
        desktop::FrameDrawer drawer(r, std::string(RIVERTOW_DATA_DIR) + "/sprites", "");
        drawer.Draw(shown);  // makes the pictures
        for (auto _ : state) drawer.Draw(off);
        state.counters["hidden"] = drawer.itemsHidden();
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlanPictureFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
