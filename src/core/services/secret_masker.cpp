#include "core/services/secret_masker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace qm {
namespace {

constexpr std::array<std::string_view, 6> kContained{"token", "password",      "secret",
                                                     "uid",   "authorization", "apikey"};
constexpr std::array<std::string_view, 4> kAccountIds{"facebookid", "googleid", "appleid",
                                                      "gamecenterid"};
constexpr std::string_view kMask = "***";

bool isSecretName(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    for (const auto word : kContained)
        if (folded.find(word) != std::string::npos)
            return true;
    for (const auto id : kAccountIds)
        if (folded.ends_with(id))
            return true;
    return false;
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t backslashesBefore(std::string_view text, std::size_t at, std::size_t from = 0) {
    std::size_t n = 0;
    while (at > from + n && text[at - 1 - n] == '\\')
        ++n;
    return n;
}

// The depth of escaping of a quote preceded by `run` backslashes: 0 for ", 1 for \", 2 for \\\"
// (a JSON text inside a string inside a string) and so on. At depth d a delimiting quote carries
// 2^d - 1 backslashes and each escaped backslash of that level's text 2^(d+1), so run + 1 is
// 2^d times an odd number.
int depthOf(std::size_t run) {
    return std::countr_zero(run + 1);
}

// The backslashes of a delimiting quote at `depth`.
std::size_t delimiterRun(int depth) {
    return (std::size_t{1} << depth) - 1;
}

// Whether a quote preceded by `run` backslashes, inside a string at `depth`, ends that string or
// one that holds it. Each enclosing level turns 2k+1 backslashes and a quote into k backslashes
// and a quote one level down; an even run is an unescaped quote at that level.
bool endsString(std::size_t run, int depth) {
    for (int level = 0; level <= depth; ++level) {
        if (run % 2 == 0)
            return true;
        run = (run - 1) / 2;
    }
    return false;
}

struct Span {
    std::size_t begin;
    std::size_t end;
};

// What to mask of the value that follows a key's colon at `at`; `run` backslashes precede the
// key's quotes, which sit at `depth`.
Span valueSpan(std::string_view text, std::size_t at, int depth, std::size_t run) {
    std::size_t j = at;
    while (j < text.size() && blank(text[j]))
        ++j;
    if (j >= text.size())
        return {j, j};
    const bool quoted = j + run < text.size() && text[j + run] == '"' &&
                        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(j),
                                    text.begin() + static_cast<std::ptrdiff_t>(j + run),
                                    [](char c) { return c == '\\'; });
    if (quoted) {
        const std::size_t begin = j + run + 1;
        for (std::size_t k = text.find('"', begin); k != std::string_view::npos;
             k = text.find('"', k + 1)) {
            const std::size_t before = backslashesBefore(text, k, begin);
            if (endsString(before, depth))
                return {begin, k - std::min(before, run)};
        }
        return {begin, text.size()};
    }
    if (text[j] == '{' || text[j] == '[') {
        int nesting = 0;
        bool inString = false;
        for (std::size_t k = j; k < text.size(); ++k) {
            const char c = text[k];
            if (c == '"') {
                const std::size_t before = backslashesBefore(text, k, j);
                if (before < run)
                    return {j, k - before};  // the string holding this JSON text ends here
                if (!inString)
                    inString = before == run;
                else if (endsString(before, depth))
                    inString = false;
            } else if (!inString && (c == '{' || c == '[')) {
                ++nesting;
            } else if (!inString && (c == '}' || c == ']') && --nesting == 0) {
                return {j, k + 1};
            }
        }
        return {j, text.size()};
    }
    std::size_t k = j;
    while (k < text.size() &&
           std::string_view(",}] \t\r\n\"\\").find(text[k]) == std::string_view::npos)
        ++k;
    return {j, k};
}

struct Secret {
    std::size_t nameBegin;
    Span value;
};

// Secret keys of JSON texts, at every depth of escaping.
void findJsonSecrets(std::string_view text, bool firstOnly, std::vector<Secret>& found) {
    if (text.find(':') == std::string_view::npos)
        return;
    for (std::size_t q = text.find('"'); q != std::string_view::npos; q = text.find('"', q + 1)) {
        // A key's closing quote: blanks, then a colon.
        std::size_t colon = q + 1;
        while (colon < text.size() && blank(text[colon]))
            ++colon;
        if (colon >= text.size() || text[colon] != ':')
            continue;
        const int depth = depthOf(backslashesBefore(text, q));
        if (depth >= 32)
            continue;
        const std::size_t run = delimiterRun(depth);
        const std::size_t nameEnd = q - run;
        if (nameEnd == 0)
            continue;
        // Its opening quote is the previous one at the same depth: quotes escaped deeper belong
        // to the name ("a\"b", "a\\\"b"), one of a shallower depth ends the string around it.
        std::size_t open = std::string_view::npos;
        for (std::size_t pos = nameEnd; pos > 0;) {
            const std::size_t at = text.rfind('"', pos - 1);
            if (at == std::string_view::npos)
                break;
            const int atDepth = depthOf(backslashesBefore(text, at));
            if (atDepth < depth)
                break;
            if (atDepth == depth) {
                open = at;
                break;
            }
            pos = at;
        }
        if (open == std::string_view::npos)
            continue;
        if (!isSecretName(text.substr(open + 1, nameEnd - open - 1)))
            continue;
        const Span value = valueSpan(text, colon + 1, depth, run);
        found.push_back({open + 1, value});
        if (firstOnly)
            return;
        if (value.end > q + 1)
            q = value.end - 1;
    }
}

bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// "name=value" pairs of free text: a query string, a command line, a message quoting a setting.
// The value runs to a blank, a separator of such lists or a quote.
void findPairSecrets(std::string_view text, bool firstOnly, std::vector<Secret>& found) {
    for (std::size_t eq = text.find('='); eq != std::string_view::npos;
         eq = text.find('=', eq + 1)) {
        std::size_t nameEnd = eq;
        while (nameEnd > 0 && blank(text[nameEnd - 1]))
            --nameEnd;
        std::size_t nameBegin = nameEnd;
        while (nameBegin > 0 && nameChar(text[nameBegin - 1]))
            --nameBegin;
        if (nameBegin == nameEnd || !isSecretName(text.substr(nameBegin, nameEnd - nameBegin)))
            continue;
        std::size_t begin = eq + 1;
        while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t'))
            ++begin;
        std::size_t end = begin;
        while (end < text.size() && std::string_view(" \t\r\n&,;\"'\\<>()[]{}").find(text[end]) ==
                                        std::string_view::npos)
            ++end;
        if (end == begin)
            continue;
        found.push_back({nameBegin, {begin, end}});
        if (firstOnly)
            return;
        eq = end - 1;
    }
}

// Both kinds, in text order, a pair inside a masked JSON value left to that value.
std::vector<Secret> findSecrets(std::string_view text, bool firstOnly) {
    std::vector<Secret> all;
    findJsonSecrets(text, firstOnly, all);
    findPairSecrets(text, firstOnly, all);
    std::sort(all.begin(), all.end(),
              [](const Secret& a, const Secret& b) { return a.value.begin < b.value.begin; });
    std::vector<Secret> found;
    for (const auto& secret : all) {
        if (!found.empty() && secret.value.begin < found.back().value.end)
            continue;
        found.push_back(secret);
    }
    if (firstOnly && found.size() > 1) {
        const auto first = std::min_element(
            found.begin(), found.end(),
            [](const Secret& a, const Secret& b) { return a.nameBegin < b.nameBegin; });
        return {*first};
    }
    return found;
}

}  // namespace

std::string maskSecrets(std::string_view text) {
    const auto secrets = findSecrets(text, false);
    if (secrets.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (const auto& secret : secrets) {
        out.append(text.substr(from, secret.value.begin - from));
        out.append(kMask);
        from = secret.value.end;
    }
    out.append(text.substr(from));
    return out;
}

std::string cutAtFirstSecret(std::string_view text) {
    const auto secrets = findSecrets(text, true);
    if (secrets.empty())
        return std::string(text);
    return std::string(text.substr(0, secrets.front().nameBegin)) + "*";
}

}  // namespace qm
