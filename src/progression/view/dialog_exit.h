#pragma once
// Closes the dialog `dialog` belongs to: through its MenuController's exit when the view manager
// runs, else (tools, tests without one) by destroying the dialog's object.
namespace qm {

namespace engine {
class Component;
}

void exitDialog(engine::Component& dialog);

}  // namespace qm
