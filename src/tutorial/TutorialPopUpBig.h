#pragma once
// TutorialPopUpBig: the large tutorial pop-up. Opening it lowers two cinematic bars onto the
// screen's edges, slides the character in and grows the text, then shows the button that
// continues; closing it plays the same in reverse and hides the pop-up. A pop-up that moves
// the camera first sends its target to the first camera step.
//
// The sequences run on real time: the slides that show this pop-up usually stop game time, and
// a pop-up on game time would then stand still with its button never shown.
#include <initializer_list>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace rivertow {

// One camera step of the pop-up: where its target goes and how long it takes.
struct TutorialCamPosStep {
    float m_AnimTime = 1;
    engine::Vector3 m_AnimPos;
    void Reflect(engine::FieldVisitor& v);
};

class TutorialPopUpBig : public engine::Component {
  public:
    float m_TimeDelay = 2;
    engine::Ref<engine::RectTransform> m_Character;
    float m_TimeShowCharacter = 2;
    engine::Ref<engine::RectTransform> m_TextArea;
    engine::Ref<engine::CanvasGroup> m_CanvasGroupText;
    float m_TimeShowText = 2;
    engine::Ref<engine::RectTransform> m_LineUp;
    engine::Ref<engine::RectTransform> m_LineDown;
    float m_TimeShowLine = 2;
    engine::Ref<engine::GameObject> m_Buttom;
    bool m_BoolMove = false;
    engine::Ref<engine::GameObject> m_TargetMove;
    std::vector<TutorialCamPosStep> m_StepsMove;
    engine::Sequence m_seq;

    void AnimationOpen();
    void AnimationClose();
    // Bars, then character, then text: the text's alpha (and the text area's scale) goes to
    // `textAlpha`, the character's anchored x to `characterX`; the upper bar's anchored y goes
    // to `lineOffset` and the lower bar's to -`lineOffset`.
    void Animation(float textAlpha, float textTime, float characterX, float characterTime, float lineOffset,
                   float lineTime);
    // The same in reverse order (text, character, bars), ending with the pop-up hidden.
    void AnimationStartPos(float textAlpha, float textTime, float characterX, float characterTime,
                           float lineOffset, float lineTime);
    void MoveToPos(int index);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Tween CameraMove;
    void AppendStep(std::initializer_list<engine::Tween> pieces, float time);
    void AppendLines(float lineOffset, float lineTime);
    void AppendCharacter(float characterX, float characterTime);
    void AppendText(float textAlpha, float textTime);
};

}  // namespace rivertow
