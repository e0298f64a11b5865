#pragma once
// GrabFeedback: what the player hears and sees when the crane's head closes or opens on the
// action button: a short sound, the button's caption naming the next action ("GRAB" while
// the head is open, "RELEASE" while it holds or is closed) and a punch of the button. The
// caption is the translation of its term in the current language, the designer's caption when
// the language has no such term, and is written again when the language changes.
#include <string>

#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace rivertow {

class GrabFeedback : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> Source;  // scene: plays its clip on every action
    engine::Ref<engine::Text> Caption;        // scene: the action button's caption
    engine::Ref<engine::Transform> Punch;     // scene: punched on every action
    std::string OpenCaption = "GRAB";         // scene
    std::string ClosedCaption = "RELEASE";    // scene
    std::string OpenTerm = "yard_grab";       // scene
    std::string ClosedTerm = "yard_release";  // scene
    float PunchScale = 0.15f;                 // scene
    float PunchTime = 0.2f;                   // scene
    int actions = 0;                          // actions answered so far

    // Answers one action: `isOpen` is the head's state after it.
    void OnAction(bool isOpen, bool isEmpty);

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowCaption();

    bool bound_ = false;
    bool open_ = true;
    bool shown_ = false;
    unsigned shownRevision_ = 0;
};

}  // namespace rivertow
