#include "core/test.h"

namespace rivertow {

REGISTER_COMPONENT(test) {}

}  // namespace rivertow
