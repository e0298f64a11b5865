// One headless frame of an interface of 500 objects with layout: a scroll view whose content
// is a vertical layout of 100 rows, each row a horizontal layout of a background, an icon, a
// label and a button with its own label. The pointer moves over the list every frame (one
// raycast a frame for hovering). Target: under 1 ms a frame.
//
//   Idle   nothing changes but the pointer
//   Busy   every frame 20 labels get new numbers, 20 icons a new fill, one row a new minimum
//          height (the whole list lays out again) and the list is dragged
//   Pass   the interface pass alone (layout, placement, draw order), no frame around it
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UI.h"

namespace {

using namespace engine;

// Builds a scrolling list of 100 rows in a headless engine and times four things on it: a quiet
// frame, a frame with many changes, the interface pass alone and a single raycast. Each benchmark
// builds its own scene, whose constructor runs one frame so that the first layout is not measured.
// The labels, icons and rows are kept as plain pointers for the busy benchmark to change; the
// engine must outlive their use.
struct UiScene {
    std::unique_ptr<Engine> eng;
    std::vector<Text*> labels;
    std::vector<Image*> icons;
    std::vector<LayoutElement*> rows;
    ScrollRect* scroll = nullptr;
    int objects = 0;

    UiScene() {
        Log::SetConsole(false);
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/ui";
        eng = std::make_unique<Engine>(o);
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<Canvas>();
        // Counts what it creates: the view, the content and five objects for each of 100 rows, 502
        // in all. The canvas is made directly and is not counted.
        auto rect = [&](const std::string& name, GameObject* parent) {
            ++objects;
            return RectTransform::Of(GameObject::Create(name, parent->transform()));
        };
        RectTransform* view = rect("Scroll View", canvasGo);
        view->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -200});
        view->gameObject()->AddComponent<Image>()->set_color({0.1f, 0.1f, 0.2f, 1});
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = rect("Content", view->gameObject());
        // Pinned to the top edge and as wide as the view. Its height of zero is only a start, as
        // the size fitter below sets it from the rows: at 120 each, 100 x 120 + 99 x 8 + 32 =
        // 12,824.
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->spacing = 8;
        column->padding = {16, 16, 16, 16};
        column->childForceExpandHeight = false;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        for (int i = 0; i < 100; ++i) {
            RectTransform* row = rect("Row" + std::to_string(i), content->gameObject());
            row->gameObject()->AddComponent<Image>()->set_color({0.2f, 0.25f, 0.3f, 1});
            auto* le = row->gameObject()->AddComponent<LayoutElement>();
            le->set_minHeight(120);
            rows.push_back(le);
            auto* line = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            line->spacing = 12;
            line->padding = {12, 12, 12, 12};
            line->childAlignment = TextAnchor::MiddleLeft;
            line->childForceExpandWidth = false;
            RectTransform* icon = rect("Icon", row->gameObject());
            auto* img = icon->gameObject()->AddComponent<Image>();
            img->set_type(Image::Type::Filled);
            img->set_fillMethod(Image::FillMethod::Radial360);
            icon->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(96);
            icons.push_back(img);
            RectTransform* label = rect("Label", row->gameObject());
            auto* text = label->gameObject()->AddComponent<Text>();
            text->set_text("Станция " + std::to_string(i) + ": " + FormatNumber(1000.0 * i, "N0"));
            text->set_fontSize(36);
            // The only flexible width in the row, so the label takes what the icon's 96 and the
            // button's 200 leave over.
            label->gameObject()->AddComponent<LayoutElement>()->set_flexibleWidth(1);
            labels.push_back(text);
            RectTransform* button = rect("Button", row->gameObject());
            button->gameObject()->AddComponent<Image>();
            button->gameObject()->AddComponent<Button>();
            button->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(200);
            RectTransform* caption = rect("Caption", button->gameObject());
            caption->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            auto* ct = caption->gameObject()->AddComponent<Text>();
            ct->set_text("ВЗЯТЬ");
            ct->set_alignment(TextAlignment::Center);
            // Lets the pointer pass through the caption to the button beneath it.
            ct->raycastTarget = false;
        }
        eng->Frame(1.0f / 60);
    }
};

void BM_UiFrameIdle(benchmark::State& state) {
    UiScene s;
    int i = 0;
    for (auto _ : state) {
        // Moves from x = 200 to 690 in steps of 10 and starts over after 50 frames, so the hover
        // raycast gets a new point each frame.
        InputFeed::MouseMove({200.0f + (i % 50) * 10, 900.0f});
        s.eng->Frame(1.0f / 60);
        ++i;
    }
    state.counters["objects"] = s.objects;
    // Taken after the loop, so this and the item count describe the last frame and are not
    // averages.
    state.counters["visited"] = UISystem::Current()->lastPassNodes();
    state.counters["items"] = static_cast<double>(Renderer::Get()->frame().items().size());
}
BENCHMARK(BM_UiFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_UiFrameBusy(benchmark::State& state) {
    UiScene s;
    int i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 20; ++k) {
            // Walks the list in blocks of 20, so five frames reach all 100 rows: i = 3, k = 5
            // gives row 65.
            const int n = (i * 20 + k) % 100;
            s.labels[n]->set_text("Станция " + std::to_string(n) + ": " + FormatNumber(12345.678 * i, "N0"));
            // Runs from 0 to 59/60 and then wraps: i = 50, k = 15 gives 5/60.
            s.icons[n]->set_fillAmount(static_cast<float>((i + k) % 60) / 60.0f);
        }
        // Heights cycle from 120 to 126. A row's turn comes again after 100 frames, and as 100 is
        // not a multiple of 7 it then gets a different height, which forces a new layout.
        s.rows[i % 100]->set_minHeight(120.0f + static_cast<float>(i % 7));
        // A drag down and up the list, 60 frames each way.
        const int phase = i % 122;
        // The pointer is put in place before the button goes down, so the drag begins at y = 600.
        // It then moves 10 a frame and reaches 1200 at phase 60.
        if (phase == 0) {
            InputFeed::MouseMove({540, 600});
            InputFeed::MouseButton(0, true);
        } else if (phase < 61) {
            InputFeed::MouseMove({540, 600.0f + phase * 10});
        } else if (phase == 61) {
            InputFeed::MouseButton(0, false);
        } else {
            // The way back, from 1190 at phase 62 to 600 at phase 121, is made with the button up.
            // It ends where the next press begins, so the pointer does not jump.
            InputFeed::MouseMove({540, 1200.0f - (phase - 61) * 10});
        }
        s.eng->Frame(1.0f / 60);
        ++i;
    }
    state.counters["objects"] = s.objects;
    state.counters["items"] = static_cast<double>(Renderer::Get()->frame().items().size());
}
BENCHMARK(BM_UiFrameBusy)->Unit(benchmark::kMicrosecond);

void BM_UiPass(benchmark::State& state) {
    UiScene s;
    UISystem* ui = UISystem::Current();
    // Nothing changes between passes, so this is the cost of a pass over a list already laid out.
    for (auto _ : state) ui->Update();
    state.counters["visited"] = ui->lastPassNodes();
}
BENCHMARK(BM_UiPass)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    UiScene s;
    EventSystem* es = EventSystem::current();
    std::size_t hits = 0;
    // No frame runs in between, so each cast meets the layout left by the constructor's frame.
    // Adding up the hits keeps the result in use.
    for (auto _ : state) hits += es->RaycastAll({540, 900}).size();
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
