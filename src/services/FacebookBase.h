#pragma once
// FacebookBase: the social network service shell. Started by the scene's start-up list;
// persistent, a second copy destroys itself. It keeps the advertiser flag the advertising
// facade passes and stops game time while the service would cover the game.
#include "platform/Platform.h"

namespace rivertow {

class FacebookBase : public engine::Component {
  public:
    static FacebookBase* instance() { return _instance.get(); }

    bool att = false;
    bool initing = false;

    void MyAwake();
    void init();
    void setAdvertiser(bool active) { att = active; }
    void InitCallback();
    // The service covers (false) or uncovers (true) the game.
    void isGameShown(bool shown);

  private:
    inline static engine::Ref<FacebookBase> _instance;
};

}  // namespace rivertow
