/*
 * Refreshes a layout group shortly after each enabling by switching it off and on again.
 */
#include "ui/LayoutTextDelay.h"

#include "platform/Fields.h"

namespace rivertow {

void LayoutTextDelay::Reflect(engine::FieldVisitor& v) {
    v.field("group", group);
}

void LayoutTextDelay::OnEnable() {
    if (!group) group = GetComponent<engine::LayoutGroup>();
    StartCoroutine(refresh());  // stopped with the component when it is disabled
}

engine::Routine LayoutTextDelay::refresh() {
    // Waits on real time, so the refresh also comes while game time is stopped.
    co_await engine::WaitForSecondsRealtime(0.00001f);
    if (!group) co_return;
    group->set_enabled(false);
    group->set_enabled(true);
}

REGISTER_COMPONENT(LayoutTextDelay) {}

}  // namespace rivertow
