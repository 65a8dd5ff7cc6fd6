#pragma once
// The simple name of a run-time class, as the engine writes it in its own log lines.
#include <string>
#include <typeinfo>

namespace qm::engine {

// No namespace, no enclosing class, no template arguments: "qm::ui::Button" gives "Button".
std::string typeName(const std::type_info& type);

}  // namespace qm::engine
