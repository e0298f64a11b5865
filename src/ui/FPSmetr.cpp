#include "ui/FPSmetr.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/ui/Text.h"

namespace rivertow {

void FPSmetr::Reflect(engine::FieldVisitor& v) {
    v.field("FPSText", FPSText).field("countUpdate", countUpdate);
}

void FPSmetr::Awake() {
    // A scene without the store (a test bed, a sample scene) has no frame-meter flag to read.
    if (!DataManager::instance) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Ref<FPSmetr> self(this);
    DataManager::getInstance([self](DataManager& d) {
        FPSmetr* m = self.get();
        if (!m) return;
        m->answered_ = true;
        if (!d.player.isFPS || !Utils::DebugToolsBuilt()) {
            m->gameObject()->SetActive(false);
            return;
        }
        m->startLabel();
    });
}

void FPSmetr::OnEnable() {
    // Shown again by the testers' switch: the label routine stopped with the object.
    if (answered_) startLabel();
}

void FPSmetr::OnDisable() {
    labelRunning_ = false;  // routines end with their component's disable
}

void FPSmetr::startLabel() {
    if (labelRunning_ || !gameObject()->activeInHierarchy()) return;
    labelRunning_ = true;
    if (engine::Text* t = FPSText.get()) t->set_enabled(true);
    fps = 0;
    count = 0;
    StartCoroutine(fpsDraw());
}

void FPSmetr::ShowAll(bool on) {
    for (FPSmetr* m : engine::FindObjectsOfType<FPSmetr>(true)) m->gameObject()->SetActive(on);
}

void FPSmetr::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (!(dt > 0)) return;
    fps += 1.0f / dt;
    count += 1;
}

std::string FPSmetr::LabelText() const {
    if (count <= 0) return "";
    return std::to_string(static_cast<long>(std::lround(fps / static_cast<float>(count)))) + "\n";
}

engine::Routine FPSmetr::fpsDraw() {
    while (true) {
        if (engine::Text* t = FPSText.get(); t && count > 0) t->set_text(LabelText());
        fps = 0;
        count = 0;
        co_await engine::WaitForSeconds(1.0f / static_cast<float>(std::max(1, countUpdate)));
    }
}

REGISTER_COMPONENT(FPSmetr) {}

}  // namespace rivertow
