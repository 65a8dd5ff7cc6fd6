/*
 * Walks the hook tables and sorts the hooks that are not installed: those with a reason go to
 * `out`, while faults go to `err` and turn the exit code to 1.
 */
#include "hook_report.h"

#include "core/services/hook.h"

namespace qm::app {

int printHookReport(std::FILE* out, std::FILE* err) {
    int faults = 0;
    for (const HookTables::Line& line : HookTables::report()) {
        if (line.installed)
            continue;
        // Tested first, because such a line names no single hook whose reason could be judged.
        if (line.member == "?") {
            std::fprintf(err, "error: hook table %s lists fewer members than it holds\n",
                         line.table.c_str());
            ++faults;
        } else if (line.reason == nullptr) {
            std::fprintf(err, "error: hook %s.%s is at its default with no reason to stay\n",
                         line.table.c_str(), line.member.c_str());
            ++faults;
        } else {
            std::fprintf(out, "hook: %s.%s: %s\n", line.table.c_str(), line.member.c_str(),
                         line.reason);
        }
    }
    std::fflush(out);
    return faults == 0 ? 0 : 1;
}

}  // namespace qm::app
