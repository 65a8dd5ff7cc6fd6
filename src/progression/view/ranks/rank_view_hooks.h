#pragma once
// What the rank and ascension screens ask of the shell: a view opened and handed over once made
// (default: through the view manager when it runs, else the view's template made at the scene
// root), the input-block layer (default: the view manager's, when it runs). Main thread only.
#include "core/services/hook.h"
#include <functional>

#include "shell/view_type.h"

namespace qm {

namespace engine {
class GameObject;
}

struct RankViewHooks {
    Hook<void(ViewType type, std::function<void(engine::GameObject&)> onOpen)> openView;
    Hook<void(bool on)> setBlockInput;

    static RankViewHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

// The template of our views (empty for others).
const char* rankViewTemplate(ViewType type);

}  // namespace qm
