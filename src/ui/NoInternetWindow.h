#pragma once
// NoInternetWindow: holds one action until the network is reachable. Online, the action runs
// at once; offline, the overlay is shown above everything (moved under the main canvas as its
// last child) with a retry button, and the action runs on the first retry that finds the
// network. A second request while offline replaces the kept action.
#include <functional>

#include "platform/Platform.h"

namespace engine {
class Canvas;
}

namespace rivertow {

class NoInternetWindow : public engine::Component {
  public:
    engine::Ref<engine::GameObject> window;  // the overlay
    std::function<void()> onInternet;        // the kept action
    engine::Ref<engine::Transform> m_ParentTransform;
    engine::Ref<engine::Canvas> m_MainCanvas;

    void Execute_if_InternetAvaible(std::function<void()> onAvaibleInternet);
    void Retry();
    void Close();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
