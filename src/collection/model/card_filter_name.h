#pragma once
// The text search of the card book. The search text is user input: it is matched as plain text
// (regex characters, very long or broken UTF-8 texts included) and never throws. In English the
// built-in keywords match whole words only; in any other language selected when the keyword set
// is first built, every search is a substring search for the rest of the run.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "collection/model/card_filter.h"

namespace qm {

class Regex;

class CardFilterName final : public CardFilter {
  public:
    const std::string& name() const { return name_; }
    void setName(std::string text) { name_ = std::move(text); }

    // The keyword set, built on first use from the language selected then.
    static const std::set<std::string, std::less<>>& getWordsDictionary();
    static bool isOnWordsDictionary(std::string_view text);
    // Forgets the keyword set, so that the next use builds it again for the language selected
    // then (a new run of the content tool, tests of both languages).
    static void resetWordsDictionary();

    bool containsWord(std::string_view text, std::string_view word, bool completeWord) const;
    // Substring test, both sides lower-cased.
    static bool containsWord(std::string_view text, std::string_view word);
    // Whole-word test of the lower-cased text, case ignored.
    bool matchWord(std::string_view text, std::string_view word) const;

    bool Equals(const CardFilter* other) const override;
    int GetHashCode() const override;
    // Lower-cases the search text and stores it back before testing the card.
    bool isOnFilter(const Card& card) override;
    bool isOnDefault() const override { return name_.empty(); }
    std::shared_ptr<CardFilter> copy() const override;

  private:
    std::string name_;
    // The whole-word pattern of the last word asked, compiled once per search text.
    mutable std::string patternWord_;
    mutable std::shared_ptr<const Regex> pattern_;
};

}  // namespace qm
