/*
 * Writes one requirement's icon, name and held-against-asked text into whichever widgets are set.
 */
#include "map/Stage_resource_item.h"

#include <algorithm>

#include "platform/Fields.h"

namespace rivertow {

void Stage_resource_item::Reflect(engine::FieldVisitor& v) {
    v.field("Icon", Icon).field("Name", Name).field("Counts", Counts);
}

void Stage_resource_item::Set(const std::string& icon, const std::string& name, int count, int request,
                              const std::string& prefix) {
    if (Icon) Icon->set_sprite(icon);
    if (Name) Name->set_text(name);
    // Kept between 0 and the request: 70 held of 50 asked reads 50/50, and -3 reads 0/50, before
    // prefixes.
    const int shown = std::min(std::max(count, 0), request);
    if (Counts) Counts->set_text(std::to_string(shown) + prefix + "/" + std::to_string(request) + prefix);
}

REGISTER_COMPONENT(Stage_resource_item) {}

}  // namespace rivertow
