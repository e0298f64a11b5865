#pragma once
// The whole game followed through its tutorial, headless: what a player sees of the slides
// (their message objects, the buttons a slide locks), the progress the last save holds, and a
// restart of the program on the same save.
#include <string>
#include <tuple>

#include "core/Loader.h"
#include "core/Scene_manager.h"
#include "platform/Fields.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/GameRoadRig.h"

namespace e2e {

class TutorialRoad : public GameRoad {
  protected:
    static bool Active(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // The slide's message object of the current scene's tutorial is on screen.
    static bool SlideShown(const std::string& message) {
        return Active("Tutorial/TutorialCanvas/" + message + "Message");
    }
    static bool Enabled(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->enabled();
    }
    // A branch's progress as the last save wrote it: {open, close, complete}.
    static std::tuple<int, int, bool> Saved(int branch) {
        const engine::Json j =
            engine::Json::parse(engine::PlayerPrefs::GetString("save", "{}"), nullptr, false);
        if (j.is_discarded() || !j.contains("tutorial")) return {-9, -9, false};
        const engine::Json& b = j["tutorial"]["Branches"][static_cast<std::size_t>(branch)];
        return {b["CurSlideOpen"].get<int>(), b["CurSlideClose"].get<int>(), b["isComplited"].get<bool>()};
    }
    // The program ends and starts again on the same save (the preferences store outlives the
    // engine, as the file does the program).
    void Restart() {
        StopEngine();
        rivertow::Scene_manager::ResetState();
        rivertow::Loader::IsLoad = false;
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        sdk->ScriptLogin({true, false}, 1);
        BootSeeded();
    }
};

}  // namespace e2e
