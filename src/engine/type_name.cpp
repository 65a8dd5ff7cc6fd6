/*
 * Demangles the compiler's type name and trims it to the bare class name.
 */
#include "engine/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qm::engine {

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first, or a "::" inside them, as in Box<qm::Item>, would be taken for
    // the class's own.
    if (auto lt = name.find('<'); lt != std::string::npos)
        name.erase(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

}  // namespace qm::engine
