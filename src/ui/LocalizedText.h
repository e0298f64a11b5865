#pragma once
// LocalizedText: shows a localisation term on the Text of its object, in the current language,
// and shows it again whenever the language changes. A term the language lacks leaves the text
// the scene gave, so a missing translation never blanks a label.
#include <string>

#include "platform/Platform.h"

namespace engine {
class Text;
}

namespace rivertow {

class LocalizedText : public engine::Component {
  public:
    std::string term;

    // Writes the term's text now (also when the language has not changed).
    void Refresh();
    // Shows another term (scene calls: a tutorial slide giving a shared pop-up its words).
    void SetTerm(const std::string& newTerm);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> text_;
    std::string sceneText_;
    unsigned shownRevision_ = 0;
    bool shown_ = false;
};

}  // namespace rivertow
