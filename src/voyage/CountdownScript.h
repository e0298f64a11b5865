#pragma once
// CountdownScript: the start countdown. Whenever the control panel comes back while waves are
// running it stops the game and counts 3, 2, 1 (one second each, on real time) before play
// resumes; the cargo pieces on the barge cannot be damaged during the countdown and for
// `m_ImmortalTime` seconds after it. Each piece gets back the protection it had before, so a
// piece (or barge) protected for the tutorial stays protected.
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace rivertow {

class PlatformSpawner;
class CargoItem;

class CountdownScript : public engine::Component {
  public:
    static CountdownScript* Instance() { return _instance.get(); }

    engine::Ref<engine::Text> m_TimerText;
    engine::Ref<PlatformSpawner> m_Platform;
    float m_ImmortalTime = 3;

    void StartTimer();
    void StopTimer();
    void ResetText();
    bool isRunning() const { return m_TimerSequence.IsActive(); }
    // Pieces whose protection the countdown holds until its protection time ends.
    std::size_t protectedCount() const { return saved_.size(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void protectPieces();
    void restorePieces();
    engine::Sequence step(int next);

    inline static engine::Ref<CountdownScript> _instance;
    engine::Sequence m_TimerSequence;
    engine::Sequence immortalSequence_;
    std::vector<std::pair<engine::Ref<CargoItem>, bool>> saved_;  // piece, its own protection
};

}  // namespace rivertow
