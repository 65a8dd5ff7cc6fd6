/*
 * Resolves keywords by internal or translated name and detects translated names in running text.
 * initMap copies the content list into two maps, which get, getTranslated and addKeyword read;
 * before initMap or after resetMaps those lookups find nothing. The text detector bypasses the
 * maps and scans the content list itself, so it also sees records the maps dropped as repeats.
 * Translated names in the map are the ones TextManager gave when initMap ran, whereas the detector
 * asks for them on every scan.
 */
#include "core/text/keyword.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/text/unicode_text.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

struct Maps {
    std::unordered_map<std::string, Keyword> keywordMap;
    std::unordered_map<std::string, Keyword> keywordMapTranslated;
};

// A null pointer means "not built". Pointers handed out by get and getTranslated point into these
// maps, so they end with the next initMap or resetMaps.
std::unique_ptr<Maps>& maps() {
    static std::unique_ptr<Maps> m;
    return m;
}

// The content list "Keyword"; null (after an error line when it cannot be read) without one.
std::shared_ptr<JsonList<Keyword>> keywordList(bool warnIfNotFound) {
    try {
        return JsonTools::getList<Keyword>(warnIfNotFound);
    } catch (const std::exception& e) {
        Logger::error("Keyword", "The keyword list could not be read", e);
        return nullptr;
    }
}

const Keyword* findIn(const std::unordered_map<std::string, Keyword>& map, std::string_view name) {
    const auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : &it->second;
}

bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string Keyword::keywordTranslated() const {
    return TextManager::getText(keywordKey);
}
std::string Keyword::description() const {
    return TextManager::getText(descriptionKey);
}
std::string Keyword::descriptionWithIcons() const {
    return TextManager::getText(descriptionKey, StyleText::Icons);
}

void Keyword::initMap() {
    // The new maps are filled aside and swapped in last, so an exception on the way leaves the old
    // ones in place. An unreadable list gives empty maps, not null.
    auto built = std::make_unique<Maps>();
    if (const auto list = keywordList(true)) {
        for (const auto& record : *list) {
            if (!record)
                continue;
            const Keyword& k = *record;
            // try_emplace keeps the first record of a repeated internal name.
            built->keywordMap.try_emplace(k.keyword, k);
            std::string translated = k.keywordTranslated();
            // The first record also keeps a shared translation; later ones are logged and stay
            // reachable by internal name. Untranslated keywords meet here under the empty string.
            if (const Keyword* stored = findIn(built->keywordMapTranslated, translated)) {
                Logger::debug("keyword",
                              "repeated keyword name of " + k.keyword + " with " + stored->keyword);
            } else {
                built->keywordMapTranslated.emplace(std::move(translated), k);
            }
        }
    }
    maps() = std::move(built);
}

void Keyword::resetMaps() {
    maps().reset();
}

const Keyword* Keyword::get(std::string_view keyword) {
    return maps() ? findIn(maps()->keywordMap, keyword) : nullptr;
}

const Keyword* Keyword::getTranslated(std::string_view keyword) {
    return maps() ? findIn(maps()->keywordMapTranslated, keyword) : nullptr;
}

void Keyword::addKeyword(std::vector<std::string>& source, std::string_view k) {
    // Internal names take precedence over translated ones. Whichever matched, the internal name is
    // stored, so both spellings of one keyword give a single entry, and unknown names are dropped.
    const Keyword* found = get(k);
    if (found == nullptr)
        found = getTranslated(k);
    if (found != nullptr && !contains(source, found->keyword))
        source.push_back(found->keyword);
}

void Keyword::addKeywords(std::vector<std::string>& source,
                          const std::vector<std::string>* keywords) {
    if (keywords == nullptr)
        return;
    for (const auto& k : *keywords)
        addKeyword(source, k);
}

std::optional<std::size_t> Keyword::getKeywordIndex(std::string_view text, std::string_view name) {
    // An empty name matches without advancing, so the loop below would spin forever in front of a
    // letter.
    if (name.empty())
        return std::nullopt;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(name, from);
        if (at == std::string_view::npos)
            return std::nullopt;
        // In "xx Shields Shield" the hit at 3 is followed by "s", so the search resumes at 9 and
        // returns 11. What precedes a hit is not checked.
        const std::size_t after = at + name.size();
        if (after >= text.size())
            return at;
        const char next = text[after];
        const char lower = (next >= 'A' && next <= 'Z') ? static_cast<char>(next + 32) : next;
        if (lower < 'a' || lower > 'z')
            return at;
        from = after;
    }
}

void Keyword::addKeywords(std::vector<std::string>& list, std::string_view text) {
    const auto keywords = keywordList(false);
    if (!keywords)
        return;
    std::vector<KeywordSorter> found;
    for (const auto& record : *keywords) {
        if (!record)
            continue;
        const Keyword& k = *record;
        // The check uses the internal name, while the list receives translated ones. It grows only
        // after the scan, so records sharing a translation each add an entry.
        if (contains(list, k.keyword))
            continue;
        std::string translated = k.keywordTranslated();
        if (auto index = getKeywordIndex(text, translated))
            found.push_back({std::move(translated), *index});
    }
    std::stable_sort(
        found.begin(), found.end(),
        [](const KeywordSorter& a, const KeywordSorter& b) { return a.index < b.index; });
    for (auto& f : found)
        list.push_back(std::move(f.keyword));
}

std::optional<std::vector<std::string>> Keyword::getKeywordsTranslated(
    const std::vector<std::string>* keywords) {
    // A null list gives nullopt, which callers can tell from an empty list.
    if (keywords == nullptr)
        return std::nullopt;
    std::vector<std::string> out;
    out.reserve(keywords->size());
    for (const auto& k : *keywords)
        out.push_back(TextManager::getText("keyword_" + text::toLower(k)));
    return out;
}

void Keyword::testKeywordDetector(std::string_view text) {
    if constexpr (Logger::isDebugEnabled()) {
        std::vector<std::string> found;
        addKeywords(found, text);
        std::string joined;
        for (const auto& k : found)
            joined += (joined.empty() ? "" : ", ") + k;
        Logger::debug("Keyword", "Text '{0}' found keywords [{1}]", std::string(text), joined);
    }
}

QM_RECORD_LIST_DEFINE(Keyword);

}  // namespace qm
