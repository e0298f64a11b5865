#pragma once
// RectMask2D: clips the graphics below it to its rectangle (drawing and pointer hits), as a
// scroll view's viewport does. Mask is the same clip for a viewport that also shows its own
// image (showMaskGraphic); stencil shapes are not modelled, the rectangle is the clip.
#include "platform/ui/RectTransform.h"

namespace engine {

class RectMask2D : public UIBehaviour {
  public:
    void Reflect(FieldVisitor&) override {}

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;
};

class Mask : public RectMask2D {
  public:
    bool showMaskGraphic = true;
    void Reflect(FieldVisitor& v) override { v.field("showMaskGraphic", showMaskGraphic); }
};

}  // namespace engine
