// Two small scenes that show the loop before the game's own scenes exist: "Boot" loads
// "Demo" additively with its activation held, activates it and unloads itself.
#include "platform/Platform.h"

namespace rivertow {

// Runs a staged scene change as a coroutine started from Start, and separately turns an object at
// a steady rate. The load, hold, activation and unload happen strictly in that order, each wait
// handing control back to the main loop. If the load cannot start, the coroutine ends and the
// current scene stays.
class DemoBoot : public Component {
  public:
    std::string next = "Demo";
    float holdSeconds = 0.5f;

    void Reflect(FieldVisitor& v) override { v.field("next", next).field("holdSeconds", holdSeconds); }
    void Start() override { StartCoroutine(Boot()); }

  private:
    Routine Boot() {
        auto op = SceneManager::LoadSceneAsync(next, LoadSceneMode::Additive);
        if (!op) co_return;
        op->allowSceneActivation = false;
        // With activation held, loading waits at 0.9 and isDone cannot be the test yet. The
        // captured op lives in the coroutine frame, so the reference outlasts each suspension.
        co_await WaitUntil([&op] { return op->progress() >= 0.9f; });
        Log::Infof("DemoBoot: \"{}\" is ready, holding it for {} s", next, holdSeconds);
        co_await WaitForSecondsRealtime(holdSeconds);
        op->allowSceneActivation = true;
        co_await WaitUntil([&op] { return op->isDone(); });
        SceneManager::SetActiveScene(SceneManager::GetSceneByName(next));
        Log::Infof("DemoBoot: \"{}\" is active, unloading \"{}\"", next, gameObject()->scene()->name());
        // Comes last because it unloads the scene that owns this component and its coroutine.
        SceneManager::UnloadSceneAsync(gameObject()->scene()->name());
    }
};
REGISTER_COMPONENT(DemoBoot) {}

class DemoSpinner : public Component {
  public:
    float degreesPerSecond = 90;
    void Reflect(FieldVisitor& v) override { v.field("degreesPerSecond", degreesPerSecond); }
    void Update() override { transform()->Rotate(degreesPerSecond * Time::deltaTime()); }
    void Start() override {
        Log::Infof("DemoSpinner: {} spins at {} deg/s", gameObject()->path(), degreesPerSecond);
    }
};
REGISTER_COMPONENT(DemoSpinner) {}

}  // namespace rivertow
