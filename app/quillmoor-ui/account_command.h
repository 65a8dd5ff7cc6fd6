#pragma once
// quillmoor-ui's account screens, on a headless engine with a manual clock, the sample asset
// catalogue and the built content:
//
//   quillmoor-ui account sign-in|sign-up|verify|forgot|reset|change|change-name
//                [--field KIND=TEXT]... [--changes N] --out DIR
//
// KIND is a field's kind as the text keys name it (username, email, password, passwordverify,
// code, prevpassword) or "consent" (on or off, the sign-up's switch). The verification screen
// takes the e-mail, password and user name being verified from those fields, the reset screen
// its e-mail; --changes N is the user's count of name changes (0: the free change). The fields
// are filled, then the main button is pressed. Prints "field KIND valid=0|1 text=SHOWN" per
// field, "error: TEXT" for the screen's error line, and the frames the screen sent with their
// secrets masked; writes DIR/account-SCREEN.png and its tree dump (.txt). Exit codes: 0 done,
// 1 a file that could not be made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "account".
std::optional<UiToolResult> runAccountCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
