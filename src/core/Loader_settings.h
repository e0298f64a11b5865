#pragma once
// Loader_settings: a persistent holder object of the loading screens; a second copy removes
// itself. Its one designer text is kept for scene data and read by nothing.
#include <string>

#include "platform/Platform.h"

namespace rivertow {

class Loader_settings : public engine::Component {
  public:
    std::string scene;

    void Reflect(engine::FieldVisitor& v) override { v.field("scene", scene); }
    void Start() override;
};

}  // namespace rivertow
