#pragma once
// Manipulator: the loading yard's crane. It turns the joystick into cart and head motion, the
// action button into opening and closing the head (with the yard's busy flag updated on real
// time), the rotation buttons into the grab's turning, exchanges sand and liquid between the
// ladle/tube and the barge, raises events for the tutorial and the instant-load window and
// plays the motor sound. Reached through Manipulator::instance once set up.
#include <vector>

#include "cargo/IManipulator.h"
#include "core/records/DM_capitan.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"

namespace rivertow {

class CargoLoadSpawner;
class ManipulatorCart;
class DataManager;
class JStick_controller;
class ButtonV2;
}  // namespace rivertow
namespace engine {
class RectTransform;
}  // namespace engine
namespace rivertow {

class Manipulator : public engine::Component {
  public:
    inline static Manipulator* instance = nullptr;

    // The grab's rotation buttons (hold buttons); only interactable when the head is the grab.
    std::vector<engine::Ref<ButtonV2>> RotateButtons;
    // One object per head; each carries a component implementing IManipulator.
    std::vector<engine::Ref<engine::GameObject>> Manipulators;
    float Count = 0.01f;
    float speed = 1;
    engine::Ref<ManipulatorCart> Cart;
    engine::Ref<CargoLoadSpawner> Spawner;
    engine::Ref<engine::AudioSource> MoveSoundSource;
    engine::Ref<engine::Transform> TutuorialPlaceObject;
    // The on-screen joystick; its direction reaches setDirection (a 2-vector cannot travel
    // through a scene-bound call, so the crane listens to it from code).
    engine::Ref<JStick_controller> Joystick;
    // Without a joystick given, the crane puts one on this pad with this knob and radius (the
    // joystick's own field "type" clashes with the scene format's component key, so scene
    // data cannot describe it).
    engine::Ref<engine::RectTransform> JoystickPad;
    engine::Ref<engine::RectTransform> JoystickKnob;
    float JoystickRadius = 120;
    engine::Event<> onManipulatorPlace;
    engine::Event<> onManipulatorTutuorialPlace;
    engine::Event<bool, bool> onManipulatorUsed;  // (isOpen, isEmpty) after each action press
    float returnedSand = 0;
    // Heads found at set-up: components that implement IManipulator (held by weak handle).
    std::vector<engine::Ref<engine::Component>> _manipulators;
    bool isInit = false;
    int CurrentManipulator = 0;
    DM_capitan* _Capitan = nullptr;
    DataManager* _data = nullptr;
    float startVolume = 0;
    engine::Vector3 deltaVector{};

    // Start-up from the scene's start-up list: set up now when the yard is ready, else when
    // it fires onInit.
    void MyAwake();
    void Init();

    // Inputs bound by the scene.
    void setDirection(engine::Vector2 dir);
    void setAction();
    void setRotation(float angle);

    // The crane reached (true) or left (false) a place where the head can deliver.
    bool isAvaiblePos() const { return _isAvaiblePos; }
    void set_isAvaiblePos(bool v);
    // The active head holds nothing it could still deliver (true when there is no head).
    bool IsManipulatorEmpty() const;

    // Exchanges sand between the ladle and every sand field of the yard; returns the amount
    // removed (negative when sand was added).
    float UseSand(float pos, float count, float width);
    // Passes liquid to the barge's current tank.
    // Pours v into the barge; returns what the barge took.
    float useFluid(float v);

    void ActionOpen();
    void ActionClose();
    void ResetManipulator();

    // The active head, or null before set-up.
    IManipulator* currentHead() const;
    // The active head object (for tests and the scene).
    engine::GameObject* currentHeadObject() const;

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void onYardInit();
    bool _isAvaiblePos = false;
    std::uint64_t ActionCloseTween = 0;  // pending real-time busy update of the last close
    std::uint64_t ActionOpenTween = 0;   // pending real-time busy update of the last open
    bool listeningYard_ = false;
};

}  // namespace rivertow
