#pragma once
// AppMetricaActivator: the analytics activator shell; attaches no service.
#include "platform/Platform.h"

namespace rivertow {

class AppMetricaActivator : public engine::Component {
  public:
    void Activate() {}
    bool IsFirstLaunch() const { return true; }
};

}  // namespace rivertow
