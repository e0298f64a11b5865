#pragma once
// ButtonNotice: the older badge with a counter. It is shown by StartNotice (optionally for a
// while) and hidden by StopNotice, and, when WhileCheck is set, it follows one of four
// conditions checked every WhileTimer seconds of real time. Hidden while the main tutorial runs.
#include <cstdint>

#include "platform/Platform.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace rivertow {

class DataManager;

class ButtonNotice : public engine::Component {
  public:
    enum class TypeCheck { boxCount = 0, Stage = 1, Rent = 2, FuelEnergy = 3 };

    engine::Ref<engine::GameObject> NoticeObject;
    engine::Ref<engine::Text> NoticeNumberText;
    engine::Ref<engine::Button> button;
    bool NoticeDefault = false;
    float TimeNotice = -1;
    float WhileTimer = 1;
    bool WhileCheck = false;
    TypeCheck typeCheck = TypeCheck::boxCount;
    bool isSet = false;
    bool isNotice = false;
    int CountNotice = 0;
    engine::Ref<DataManager> m_Data;
    double timer = 0;

    void StartNotice(int _CountNotice, float time);
    void StopNotice();
    // The condition of typeCheck now (false without the store).
    bool Evaluate();
    // Either generator may start: the energy one or the fuel one.
    static bool FuelEnergyCondition(DataManager& d);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

  private:
    std::uint64_t hideDelay_ = 0;
};

}  // namespace rivertow
