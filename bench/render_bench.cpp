// Headless draw recording of one frame: 1,000 sprites (three images, several sorting layers,
// some rotated and scaled, some children) and 20 text lines. Target: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/Random.h"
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
