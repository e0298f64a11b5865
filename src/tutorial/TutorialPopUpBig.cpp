/*
 * Plays the pop-up's opening and closing as one sequence of three steps. Opening waits
 * m_TimeDelay, then brings in the lines, the character and the text; closing takes them away in
 * the reverse order without a wait, then hides the whole object. Both use m_seq, which the Append
 * helpers extend, so it must be created anew before they are called. The camera target moves on a
 * tween of its own, CameraMove, so replacing the sequence leaves a running move alone.
 */
#include "tutorial/TutorialPopUpBig.h"

#include "platform/Log.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

namespace {
constexpr float kCharacterShownX = 300;
// The upper line hides at +220 and the lower at -220; both are shown at 0.
constexpr float kLinesHiddenOffset = 220;
}  // namespace

void TutorialCamPosStep::Reflect(engine::FieldVisitor& v) {
    v.field("m_AnimTime", m_AnimTime).field("m_AnimPos", m_AnimPos);
}

void TutorialPopUpBig::Reflect(engine::FieldVisitor& v) {
    v.field("m_TimeDelay", m_TimeDelay)
        .field("m_Character", m_Character)
        .field("m_TimeShowCharacter", m_TimeShowCharacter)
        .field("m_TextArea", m_TextArea)
        .field("m_CanvasGroupText", m_CanvasGroupText)
        .field("m_TimeShowText", m_TimeShowText)
        .field("m_LineUp", m_LineUp)
        .field("m_LineDown", m_LineDown)
        .field("m_TimeShowLine", m_TimeShowLine)
        .field("m_Buttom", m_Buttom)
        .field("m_BoolMove", m_BoolMove)
        .field("m_TargetMove", m_TargetMove)
        .field("m_StepsMove", m_StepsMove);
}

void TutorialPopUpBig::AnimationOpen() {
    Animation(1, m_TimeShowText, kCharacterShownX, m_TimeShowCharacter, 0, m_TimeShowLine);
}

void TutorialPopUpBig::AnimationClose() {
    // The character leaves to -300, the mirror of its shown position.
    AnimationStartPos(0, m_TimeShowText, -kCharacterShownX, m_TimeShowCharacter, kLinesHiddenOffset,
                      m_TimeShowLine);
}

// A step of pieces played together; the step keeps its time when the scene leaves a piece out.
void TutorialPopUpBig::AppendStep(std::initializer_list<engine::Tween> pieces, float time) {
    // Read once before the loop, because each insertion can lengthen the sequence and the pieces
    // must share one start. With a delay of 0.5 s and lines of 0.3 s, the lines start at 0.5 and
    // the character at 0.8.
    const float at = m_seq.Duration(false);
    bool any = false;
    for (const engine::Tween& t : pieces) {
        if (!t.IsActive()) continue;
        m_seq.Insert(at, t);
        any = true;
    }
    if (!any) m_seq.AppendInterval(time);
}

void TutorialPopUpBig::AppendLines(float lineOffset, float lineTime) {
    AppendStep({engine::DOAnchorPosY(m_LineUp.get(), lineOffset, lineTime),
                engine::DOAnchorPosY(m_LineDown.get(), -lineOffset, lineTime)},
               lineTime);
}

void TutorialPopUpBig::AppendCharacter(float characterX, float characterTime) {
    AppendStep({engine::DOAnchorPosX(m_Character.get(), characterX, characterTime)}, characterTime);
}

void TutorialPopUpBig::AppendText(float textAlpha, float textTime) {
    engine::RectTransform* area = m_TextArea.get();
    // The one value serves as both scale and alpha: 1 is full size and opaque, 0 shrinks the text
    // away. The area is checked first because its transform is needed to build the tween.
    AppendStep({area ? engine::Tweens::DOScale(area->transform(), textAlpha, textTime) : engine::Tween{},
                engine::DOFade(m_CanvasGroupText.get(), textAlpha, textTime)},
               textTime);
}

void TutorialPopUpBig::Animation(float textAlpha, float textTime, float characterX, float characterTime,
                                 float lineOffset, float lineTime) {
    // Stops a closing still under way, which would otherwise go on to hide the pop-up just opened.
    m_seq.Kill();
    // A pop-up closed earlier hid itself: opening it again shows it.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    engine::Ref<TutorialPopUpBig> self(this);
    m_seq = engine::Tweens::Sequence();
    m_seq.OnStart([self] {
        if (TutorialPopUpBig* p = self.get(); p && p->m_BoolMove) p->MoveToPos(0);
    });
    // The wait is part of the sequence, so OnStart comes before it and the camera sets off while
    // the pieces still wait.
    m_seq.AppendInterval(m_TimeDelay);
    AppendLines(lineOffset, lineTime);
    AppendCharacter(characterX, characterTime);
    AppendText(textAlpha, textTime);
    m_seq.OnComplete([self] {
        if (TutorialPopUpBig* p = self.get())
            if (engine::GameObject* b = p->m_Buttom.get()) b->SetActive(true);
    });
    // Real time keeps the pop-up moving while game time is stopped.
    m_seq.SetRealtime().SetLink(this);
}

void TutorialPopUpBig::AnimationStartPos(float textAlpha, float textTime, float characterX,
                                         float characterTime, float lineOffset, float lineTime) {
    m_seq.Kill();
    engine::Ref<TutorialPopUpBig> self(this);
    m_seq = engine::Tweens::Sequence();
    AppendText(textAlpha, textTime);
    AppendCharacter(characterX, characterTime);
    AppendLines(lineOffset, lineTime);
    m_seq.OnComplete([self] {
        TutorialPopUpBig* p = self.get();
        if (!p) return;
        // The button is put away here because the next opening shows it only at its end, once all
        // the pieces are in place.
        if (engine::GameObject* b = p->m_Buttom.get()) b->SetActive(false);
        p->gameObject()->SetActive(false);
    });
    m_seq.SetRealtime().SetLink(this);
}

void TutorialPopUpBig::MoveToPos(int index) {
    engine::GameObject* target = m_TargetMove.get();
    if (!target) return;
    // The sign is tested before the cast, which would turn -1 into a huge index. With three steps,
    // 0 to 2 are accepted; anything else is logged and leaves a running move untouched.
    if (index < 0 || static_cast<std::size_t>(index) >= m_StepsMove.size()) {
        engine::Log::Errorf("{0}: no camera step {1} (the pop-up has {2})", gameObject()->path(), index,
                            m_StepsMove.size());
        return;
    }
    const TutorialCamPosStep& step = m_StepsMove[static_cast<std::size_t>(index)];
    // One move at a time: a later step takes over from where the camera has got to.
    CameraMove.Kill();
    CameraMove = engine::Tweens::DOMove(target->transform(), step.m_AnimPos, step.m_AnimTime)
                     ->SetEase(engine::Ease::OutCirc)
                     .SetRealtime()
                     .SetLink(this);
}

REGISTER_COMPONENT(TutorialPopUpBig) {
    t.method("AnimationOpen", &TutorialPopUpBig::AnimationOpen)
        .method("AnimationClose", &TutorialPopUpBig::AnimationClose)
        .method("MoveToPos", &TutorialPopUpBig::MoveToPos);
}

}  // namespace rivertow
