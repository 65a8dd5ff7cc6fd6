#include "core/content/content_text.h"

#include <mutex>

namespace qm {
namespace {

std::mutex lookupMutex;
ContentText::Lookup& lookupFn() {
    static ContentText::Lookup fn;
    return fn;
}

}  // namespace

void ContentText::setLookup(Lookup lookup) {
    std::lock_guard lock(lookupMutex);
    lookupFn() = std::move(lookup);
}

std::string ContentText::get(std::string_view key, const std::vector<std::string>& args) {
    Lookup fn;
    {
        std::lock_guard lock(lookupMutex);
        fn = lookupFn();
    }
    if (!fn) return std::string(key);
    return fn(key, args);
}

}  // namespace qm
