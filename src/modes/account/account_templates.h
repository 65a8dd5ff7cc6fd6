#pragma once
// The account screens' object templates: "Sign In View", "Sign Up View", "Verification Code
// View", "ForgotPassword View", "ResetPassword View", "ChangePassword View" (full views),
// "ChangeUserName Popup" and "CreateAccountInfo Popup" (popups). Every field is a child of the
// screen's "Panel/Fields" and named after its kind ("Field Email"); buttons are named for what
// they do ("Main", "Close", "ForgotPassword").
#include <string>
#include <vector>

namespace qm {

void registerAccountTemplates();
std::vector<std::string> accountTemplateNames();

}  // namespace qm
