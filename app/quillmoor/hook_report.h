#pragma once
// The hooks still at their defaults once the start-up is over, for `quillmoor --hooks`: one line
// "hook: Table.member: reason" each; a default that has no reason to stay is an error line. The
// exit code is 1 when there is one.
#include <cstdio>

namespace qm::app {

int printHookReport(std::FILE* out, std::FILE* err);

}  // namespace qm::app
