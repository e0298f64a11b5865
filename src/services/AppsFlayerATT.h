#pragma once
// AppsFlayerATT: the attribution service shell. It keeps its start-up timing (a 2 s real-time
// delay while the main tutorial runs) and its callbacks, and talks to no outside service.
// Persistent; a second copy destroys itself.
#include <string>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class AppsFlayerATT : public engine::Component {
  public:
    static AppsFlayerATT* Instance() { return _instance.get(); }

    engine::Ref<DataManager> _data;

    void init();
    bool isStarted() const { return started_; }

    void onConversionDataSuccess(const std::string&) {}
    void onConversionDataFail(const std::string&) {}
    void onAppOpenAttribution(const std::string&) {}
    void onAppOpenAttributionFailure(const std::string&) {}
    void SendAdRevenueEvent() {}

    void Awake() override;

  private:
    engine::Routine DelayInit();
    bool started_ = false;
    inline static engine::Ref<AppsFlayerATT> _instance;
};

}  // namespace rivertow
