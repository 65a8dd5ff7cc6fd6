#pragma once
// What the log console's default sink writes for a line: the line's rich-text tags (<color=...>,
// <b>, <i>, <size=...>, <sprite ...>) become terminal colours and styles when standard error is
// a terminal, and are left out when it is not. Sinks set by tools and the listeners (log files,
// the developer console) get every line as it was logged. Apart from log_console.h, which nearly
// every file includes through the client's logger.
#include <string>
#include <string_view>

namespace qm::engine {

// `line` with ANSI styles for a terminal, else without its tags.
std::string consoleText(std::string_view line, bool terminal);

}  // namespace qm::engine
