#pragma once
// A scene component for start-up list tests: MyAwake records when it ran, Fail throws.
#include <stdexcept>
#include <vector>

#include "platform/Platform.h"

namespace rt_test {

class StartupProbe : public engine::Component {
  public:
    inline static std::vector<double> calls;  // real time of every MyAwake, in order
    inline static std::vector<std::string> names;
    void MyAwake() {
        calls.push_back(engine::Time::realtimeSinceStartup());
        names.push_back(gameObject()->name());
    }
    void Fail() { throw std::runtime_error("probe failure"); }
};

}  // namespace rt_test
