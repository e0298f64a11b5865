#pragma once
// A row of level pips over a map station: one pip per level, the reached ones coloured.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Image.h"

namespace rivertow {

class MapStantionProgressBar : public engine::Component {
  public:
    engine::Ref<engine::Image> Template;  // the pip template (kept inactive)
    engine::Ref<engine::GameObject> m_Container;
    engine::Color m_DefaultColor{0.55f, 0.55f, 0.55f, 1};
    engine::Color m_CompleteColor{0.2f, 0.8f, 0.3f, 1};
    std::vector<engine::Ref<engine::Image>> m_ItemsArray;

    // Destroys every pip and makes `count` new ones, shown.
    void Init(int count);
    // Pips 0 .. current (inclusive) complete, the rest default; remade first when their number
    // is not `max`.
    void SetProgress(int current, int max);
    // `precent` (0..1) mapped onto the pips.
    void SetProgress(float precent);
    // Height of the pip row in its own units (the container's height; 0 without one).
    float Height() const;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
