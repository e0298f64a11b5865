#pragma once
// A small interface test bed: an engine, an overlay canvas on the 1080 x 1920 design screen
// (so world positions are screen pixels), helpers to make rectangles, images and buttons, and
// scripted pointer input stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UI.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        Screen::SetSize(1080, 1920);
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/ui";
        eng = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        eng.reset();
        Screen::ResetSize();
        FontMetrics::SetAdvanceProvider(nullptr);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng->Frame(1.0f / 60);
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A rectangle anchored at its parent's bottom-left, pivot at its own bottom-left: x, y and
    // size are in the parent's units (screen pixels under a root overlay canvas).
    RectTransform* MakeRect(const std::string& name, GameObject* parent, Rect r) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        RectTransform* rt = RectTransform::Of(go);
        rt->Set({0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        return rt;
    }
    Image* MakeImage(const std::string& name, GameObject* parent, Rect r) {
        RectTransform* rt = MakeRect(name, parent, r);
        return rt->gameObject()->AddComponent<Image>();
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Rect r) {
        Image* img = MakeImage(name, parent, r);
        return img->gameObject()->AddComponent<Button>();
    }

    // Pointer helpers on the mouse path: each takes the frames it needs.
    void MoveTo(Vector2 p) {
        InputFeed::MouseMove(p);
        Frames();
    }
    void Press(Vector2 p) {
        InputFeed::MouseMove(p);
        InputFeed::MouseButton(0, true);
        Frames();
    }
    void Release(Vector2 p) {
        InputFeed::MouseMove(p);
        InputFeed::MouseButton(0, false);
        Frames();
    }
    void ClickAt(Vector2 p) {
        Press(p);
        Release(p);
    }

    std::unique_ptr<Engine> eng;
};

// Records every pointer event it receives, with the object's name.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  public:
    std::vector<std::string>* log = nullptr;
    Vector2 lastDelta, lastPosition;
    int lastClickCount = 0;
    void add(const char* what, const PointerEventData& e) {
        lastDelta = e.delta;
        lastPosition = e.position;
        lastClickCount = e.clickCount;
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerEnter(PointerEventData& e) override { add("enter", e); }
    void OnPointerExit(PointerEventData& e) override { add("exit", e); }
    void OnPointerDown(PointerEventData& e) override { add("down", e); }
    void OnPointerUp(PointerEventData& e) override { add("up", e); }
    void OnPointerClick(PointerEventData& e) override { add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { add("begin", e); }
    void OnDrag(PointerEventData& e) override { add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { add("end", e); }
    void OnDrop(PointerEventData& e) override { add("drop", e); }
};

inline std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

}  // namespace uitest
