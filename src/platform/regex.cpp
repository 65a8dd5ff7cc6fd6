/*
 * Wraps PCRE2 compiling, searching and replacing behind a type that shows no PCRE2 names in its
 * header. The constructor compiles the pattern, and both search and replaceAll then run
 * pcre2_match on it with match data of their own, so the compiled code is only read. Offsets are
 * bytes throughout, and a Match views the caller's subject, which must outlive it.
 */
#include "platform/regex.h"

// pcre2.h needs this before it is included; it maps the generic names to the 8-bit functions,
// which take UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace qm {
namespace {

// Owns one match data block, sized for the pattern's groups, so that it is freed on every way out,
// including when a replacer throws. Copying is deleted because two owners would free the same
// block.
struct MatchData {
    explicit MatchData(const pcre2_code* code)
        : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (data == nullptr)
            throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

std::string errorText(int code) {
    PCRE2_UCHAR buffer[256];
    // A negative result means an unknown code or a buffer too small; the bare number is reported
    // then.
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// Length of the UTF-8 sequence that starts at `i`, 1 for a stray byte.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so "é" (C3 A9) takes 2 bytes.
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    // A sequence cut off by the end of the text, or followed by a byte not of the form 10xxxxxx,
    // counts as one stray byte.
    for (std::size_t k = 1; k < n; ++k)
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

}  // namespace

void Regex::CodeDeleter::operator()(void* code) const {
    pcre2_code_free(static_cast<pcre2_code*>(code));
}

Regex::Regex(std::string_view pattern, unsigned options) : pattern_(pattern) {
    // Without PCRE2_UCP, \w and \b would go by character tables that do not reach Cyrillic or
    // Hangul.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options & IgnoreCase)
        flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     flags, &error, &offset, nullptr);
    if (code == nullptr)
        throw RegexError("bad pattern \"" + pattern_ + "\" at " + std::to_string(offset) + ": " +
                         errorText(error));
    pcre2_jit_compile(code,
                      PCRE2_JIT_COMPLETE);  // an interpreter fallback serves when JIT is absent
    code_.reset(code);
}

bool Regex::search(std::string_view subject, Match& match, std::size_t start) const {
    auto* code = static_cast<pcre2_code*>(code_.get());
    // A start equal to the size is allowed, since an empty match can sit at the very end.
    if (start > subject.size())
        return false;
    MatchData md(code);
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                               start, 0, md.data, nullptr);
    // Negative covers both no match and a matching error; `match` is left untouched in either
    // case.
    if (rc < 0)
        return false;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
    // \K in a lookahead can report an end before the start; clamping makes that an empty match, so
    // end - begin cannot wrap around.
    match = Match{subject, ov[0], ov[1] < ov[0] ? ov[0] : ov[1]};
    return true;
}

bool Regex::contains(std::string_view subject) const {
    Match m;
    return search(subject, m);
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement) const {
    // The text is returned as it stands, so "$1" in a replacement comes out as "$1".
    return replaceAll(subject, [replacement](const Match&) { return std::string(replacement); });
}

std::string Regex::replaceAll(std::string_view subject,
                              const std::function<std::string(const Match&)>& replacer) const {
    auto* code = static_cast<pcre2_code*>(code_.get());
    MatchData md(code);
    std::string out;
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos <= subject.size()) {
        // The whole subject is passed with an offset rather than a suffix, so \b and lookbehind
        // still see what precedes `pos`.
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                   subject.size(), pos, 0, md.data, nullptr);
        if (rc < 0)
            break;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        const std::size_t begin = ov[0];
        const std::size_t end = ov[1] < ov[0] ? ov[0] : ov[1];  // \K can put the end first
        out.append(subject.substr(copied, begin - copied));
        out += replacer(Match{subject, begin, end});
        copied = end;
        if (end > begin) {
            // An empty match may follow directly: x* on "xa" with "-" gives "--a-".
            pos = end;
        } else {
            // An empty match: step over one character so the search always moves on.
            if (end >= subject.size())
                break;
            // Copying a whole sequence keeps `pos` on a character boundary. For x* on "aé", `pos`
            // goes 0, 1, 3, and the match at 3 ends the loop.
            const std::size_t step = sequenceLength(subject, end);
            out.append(subject.substr(end, step));
            copied = end + step;
            pos = copied;
        }
    }
    if (copied < subject.size())
        out.append(subject.substr(copied));
    return out;
}

std::string Regex::escape(std::string_view literal) {
    std::string out;
    out.reserve(literal.size() + 8);
    for (char c : literal) {
        switch (c) {
            case '\\':
            case '^':
            case '$':
            case '.':
            case '|':
            case '?':
            case '*':
            case '+':
            case '(':
            case ')':
            case '[':
            case ']':
            case '{':
            case '}':
            case '/':
            case '-':
            case '#':
            case ' ':
                out += '\\';
                out += c;
                break;
            case '\0':
                out += "\\x{0}";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Bytes of multi-byte characters land here unchanged, so UTF-8 text stays whole.
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace qm
