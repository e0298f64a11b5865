#pragma once
// One cargo requirement of a construction stage row: the cargo's icon and name and how much
// of it the station holds against what the stage asks.
#include <string>

#include "platform/Platform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

struct DM_cargo;
struct DM_stantion;

class Stage_resource_item : public engine::Component {
  public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Name, Counts;
    DM_cargo* Cargo = nullptr;
    DM_stantion* Stantion = nullptr;  // the station whose stock the row shows

    // Counts = min(max(count, 0), request) + prefix + "/" + request + prefix.
    void Set(const std::string& icon, const std::string& name, int count, int request,
             const std::string& prefix);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
