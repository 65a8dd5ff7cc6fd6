/*
 * Holds the two process-wide functions behind ContentText, both guarded by one mutex. Setters
 * replace a function under the lock; readers copy it under the lock and call the copy after
 * letting go.
 */
#include "core/content/content_text.h"

#include <mutex>

namespace qm {
namespace {

std::mutex lookupMutex;
ContentText::Lookup& lookupFn() {
    static ContentText::Lookup fn;
    return fn;
}

ContentText::KeywordFinder& finderFn() {
    static ContentText::KeywordFinder fn;
    return fn;
}

}  // namespace

void ContentText::setKeywordFinder(KeywordFinder finder) {
    std::lock_guard lock(lookupMutex);
    finderFn() = std::move(finder);
}

std::vector<std::string> ContentText::keywordsIn(std::string_view text) {
    KeywordFinder fn;
    {
        // Calling outside the lock lets the finder use ContentText itself without deadlock, and a
        // slow one holds up no other thread.
        std::lock_guard lock(lookupMutex);
        fn = finderFn();
    }
    if (!fn)
        return {};
    return fn(text);
}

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
    if (!fn)
        return std::string(key);
    return fn(key, args);
}

}  // namespace qm
