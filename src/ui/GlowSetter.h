#pragma once
// GlowSetter: a glow image that copies the picture of the nearest image at or above it, so a
// glow behind an icon always has the icon's shape. EmptyScript is a marker without behaviour,
// and test_mat makes one copy of a template under its object (a test bed).
#include "platform/Platform.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace rivertow {

class GlowSetter : public engine::Component {
  public:
    engine::Ref<engine::Image> GlowRenderer;
    float Thinckness = 1;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> ParentImage;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

class EmptyScript : public engine::Component {};

class test_mat : public engine::Component {
  public:
    std::string test;  // the template's prefab name

    void Reflect(engine::FieldVisitor& v) override { v.field("test", test); }
    void Awake() override;
};

}  // namespace rivertow
