#pragma once
// test: a debug counter. Both numbers start at 0; `a` counts the frames since start. Nothing
// reads them.
#include "platform/Platform.h"

namespace rivertow {

class test : public engine::Component {
  public:
    int a = 0;
    int b = 0;

    void Start() override {
        a = 0;
        b = 0;
    }
    void Update() override { ++a; }
};

}  // namespace rivertow
