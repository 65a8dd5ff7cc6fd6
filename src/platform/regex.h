#pragma once
// A compiled PCRE2 pattern, always in UTF mode with Unicode properties, so that \b, \w and
// case-insensitive matching follow every script (Cyrillic, Hangul, accented Latin). Subjects
// that are not valid UTF-8 are searched without failing. A pattern is compiled once, when the
// object is built; matching and replacing are const and allocate only their match data.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

struct RegexError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Regex {
  public:
    enum Options : unsigned { None = 0, IgnoreCase = 1 };

    // One match: the whole matched text and its byte range in the subject.
    struct Match {
        std::string_view subject;
        std::size_t begin = 0;
        std::size_t end = 0;
        std::string_view text() const { return subject.substr(begin, end - begin); }
    };

    // Throws RegexError when the pattern does not compile.
    explicit Regex(std::string_view pattern, unsigned options = None);

    // The first match at or after `start`, or false.
    bool search(std::string_view subject, Match& match, std::size_t start = 0) const;
    bool contains(std::string_view subject) const;

    // Every match replaced by `replacement`, taken literally.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;
    // Every match replaced by what `replacer` returns for it.
    std::string replaceAll(std::string_view subject,
                           const std::function<std::string(const Match&)>& replacer) const;

    // `literal` with every character that has a meaning in patterns escaped.
    static std::string escape(std::string_view literal);

    const std::string& pattern() const { return pattern_; }

  private:
    struct CodeDeleter {
        void operator()(void* code) const;
    };
    std::string pattern_;
    std::unique_ptr<void, CodeDeleter> code_;
};

}  // namespace qm
