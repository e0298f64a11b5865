/*
 * Freezes the game, plays the digits as one chained tween sequence and then lets time run again.
 * StartTimer first marks the barge's pieces immortal, then chains three one-second steps; their
 * completion starts a second sequence that ends the protection. Both sequences run on real time,
 * because the first one plays while the time scale is 0.
 */
#include "voyage/CountdownScript.h"

#include <string>

#include "cargo/CargoItem.h"
#include "core/Scene_manager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "voyage/PlatformSpawner.h"

namespace rivertow {

using namespace engine;

void CountdownScript::Reflect(FieldVisitor& v) {
    v.field("m_TimerText", m_TimerText)
        .field("m_Platform", m_Platform)
        .field("m_ImmortalTime", m_ImmortalTime);
}

void CountdownScript::Awake() {
    _instance = this;
    ResetText();
}

void CountdownScript::OnDestroy() {
    // Cleared only by its current holder, so a late destroy of an older object does not drop a
    // newer one.
    if (_instance.get() == this) _instance.reset();
    if (m_TimerSequence.IsActive()) m_TimerSequence.Kill();
    if (immortalSequence_.IsActive()) immortalSequence_.Kill();
}

void CountdownScript::ResetText() {
    if (!m_TimerText) return;
    m_TimerText->set_text("3");
    Color c = m_TimerText->color();
    c.a = 0;
    m_TimerText->set_color(c);
    m_TimerText->transform()->set_localScale({0, 0, 0});
}

// Plays the digit already in the text, then writes the next one. It lasts 0.1 + 0.1 + 0.8 = 1
// second, and the branch without a text waits just as long.
Sequence CountdownScript::step(int next) {
    Sequence s = Tweens::Sequence();
    Text* text = m_TimerText.get();
    if (text) {
        s.Append(DOFade(text, 1.0f, 0.1f).SetEase(Ease::OutCubic))
            .Join(Tweens::DOScale(text->transform(), 1.0f, 0.1f).SetEase(Ease::OutCubic))
            .AppendInterval(0.1f)
            .Append(DOFade(text, 0.0f, 0.8f).SetEase(Ease::InCubic))
            .Join(Tweens::DOScale(text->transform(), 0.0f, 0.8f).SetEase(Ease::InCubic));
    } else {
        s.AppendInterval(1.0f);
    }
    // The digit is swapped while the text is faded out and scaled to 0, so the change is not seen.
    s.AppendCallback([t = Ref<Text>(text), next] {
        if (t) t->set_text(std::to_string(next));
    });
    return s;
}

void CountdownScript::StartTimer() {
    if (Scene_manager::isLoading) return;
    Time::set_timeScale(0);
    if (m_TimerSequence.IsActive()) m_TimerSequence.Kill();
    ResetText();
    m_TimerSequence = Tweens::Sequence();
    protectPieces();
    // ResetText has written "3", so the steps show 3, 2 and 1; the closing "0" is written while
    // invisible.
    for (int n : {2, 1, 0}) m_TimerSequence.Append(step(n));
    m_TimerSequence.SetRealtime(true).SetLink(this).OnComplete([self = Ref<CountdownScript>(this)] {
        if (!self) return;
        Time::set_timeScale(1);
        if (self->immortalSequence_.IsActive()) self->immortalSequence_.Kill();
        self->immortalSequence_ = Tweens::Sequence();
        self->immortalSequence_.AppendInterval(self->m_ImmortalTime)
            .AppendCallback([self] {
                if (self) self->restorePieces();
            })
            .SetRealtime(true)
            .SetLink(self.get());
    });
}

void CountdownScript::StopTimer() {
    if (m_TimerSequence.IsActive()) m_TimerSequence.Kill();
}

void CountdownScript::protectPieces() {
    // A protection time still running from an earlier countdown keeps its saved states: the
    // pieces get them back when this countdown's protection ends.
    if (immortalSequence_.IsActive()) immortalSequence_.Kill();
    if (!m_Platform) m_Platform = FindObjectOfType<PlatformSpawner>();
    PlatformController* barge = m_Platform ? m_Platform->getPlatform() : nullptr;
    if (!barge) return;
    for (auto& piece : barge->Cargos) {
        if (!piece) continue;
        // A piece still protected by an earlier countdown already reads as immortal. Saving that
        // value again would make the protection permanent, so the first saved state is kept.
        bool known = false;
        for (auto& [p, own] : saved_)
            if (p.get() == piece.get()) known = true;
        if (!known) saved_.emplace_back(piece, piece->isImmortal);
        piece->isImmortal = true;
    }
}

void CountdownScript::restorePieces() {
    for (auto& [piece, own] : saved_)
        if (piece) piece->isImmortal = own;
    // Emptied so that the next countdown records the pieces' states afresh.
    saved_.clear();
}

REGISTER_COMPONENT(CountdownScript) {
    t.method("StartTimer", &CountdownScript::StartTimer);
    t.method("StopTimer", &CountdownScript::StopTimer);
    t.method("ResetText", &CountdownScript::ResetText);
}

}  // namespace rivertow
