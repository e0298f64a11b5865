#pragma once
// ContentSizeFitter: sizes its own object to its layout's minimum or preferred size along each
// axis (a list's content growing with its rows, a label growing with its text).
#include "platform/ui/LayoutElement.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutController {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { fit(0); }
    void SetLayoutVertical() override { fit(1); }
    bool isSelfController() const override { return true; }
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }
    void Reflect(FieldVisitor& v) override;

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;

  private:
    void fit(int axis);
};

ENGINE_ENUM_NAMES(ContentSizeFitter::FitMode, {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                  {"MinSize", ContentSizeFitter::FitMode::MinSize},
                  {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize});

}  // namespace engine
