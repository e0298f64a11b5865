#pragma once
// SaveNotice: tells the player, once per run, that the preferences file could not be used as
// it is: progress cannot be saved (a read-only folder or file), another copy of the game holds
// the save, or the save file is unreadable and a new one is kept beside it. The text is a term
// of the locale tables; the notice stays above every scene until tapped or for showSeconds.
#include <string>

#include "platform/Platform.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace rivertow {

class SaveNotice : public engine::Component {
  public:
    static constexpr const char* kPrefab = "ui/SaveNotice";
    static constexpr const char* kTermNotSaved = "Save_Notice_Not_Saved";
    static constexpr const char* kTermSecondCopy = "Save_Notice_Second_Copy";
    static constexpr const char* kTermUnreadable = "Save_Notice_Unreadable";

    engine::Ref<engine::Text> m_Text;
    float showSeconds = 10;
    std::string term;

    // The term that tells the player about `r`; empty when there is nothing to tell.
    static std::string TermFor(const engine::OpenReport& r);
    // Shows the notice for the last preferences Open when it has something to tell (once:
    // a second call finds it shown). Returns the notice, or null.
    static SaveNotice* ShowIfNeeded();

    // Forgets that the notice was shown (a new run, in tests).
    static void Reset() { shown_ = false; }

    void Show(const std::string& term);
    void Close();

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

  private:
    float shownFor_ = 0;
    inline static bool shown_ = false;
};

}  // namespace rivertow
