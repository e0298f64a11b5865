#pragma once
// An older scrolling background made of chains: each layer (Parallax_layer) is a row of parts
// (Parallax_part) joined at their left and right connector points, wrapped around the target
// so the chain never ends. No shipped scene uses it.
//
// ScaleApplay is a scaling tool of the same age: it multiplies the world positions of all the
// descendants of its object by the object's world scale.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class Parallax_part : public engine::Component {
  public:
    engine::Ref<engine::Transform> leftConnector, RightConnector;
    float Width = 12;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

class Parallax_layer : public engine::Component {
  public:
    engine::Vector3 MoveMultiplayer{1, 1, 1};
    std::vector<engine::Ref<Parallax_part>> parts;
    int countParts = 10;
    engine::Ref<engine::Transform> target;
    int MiddlePart = 0;
    engine::Vector3 pos;

    void Init(engine::Transform* t);
    void Move(engine::Vector3 delta);
    // One wrap when the target has left the middle part's reach; false when none was due.
    bool SwitchPart();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void sortParts();
};

class Parallax_general : public engine::Component {
  public:
    engine::Ref<engine::Transform> Target;
    std::vector<engine::Ref<Parallax_layer>> Layers;
    engine::Ref<DataManager> _dataManager;
    engine::Vector3 oldPosition, deltaPosition;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

class ScaleApplay : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Transform>> Trs;

    void Applay();
};

}  // namespace rivertow
