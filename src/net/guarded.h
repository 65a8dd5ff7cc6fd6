#pragma once
// Runs a callback at a boundary no exception may cross: a fault is logged as an error with the
// given message and the caller goes on.
#include <exception>
#include <string_view>
#include <utility>

#include "core/services/logger.h"

namespace qm {

// True when `f` returned normally.
template <class F, class... A>
bool guarded(std::string_view prefix, F&& f, std::string_view message, const A&... args) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Logger::error(prefix, message, e, args...);
    } catch (...) {
        Logger::error(prefix, message, args...);
    }
    return false;
}

}  // namespace qm
