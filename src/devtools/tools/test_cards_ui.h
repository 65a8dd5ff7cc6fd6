#pragma once
// The longest card texts, for proofreading layouts: the card with the longest long ability
// description and the card with the longest translated name (the last of equally long ones), in
// the current language or in every language in turn ("cardlongesttext"), which leaves the last
// language, Spanish, selected and stored. Lengths count 16-bit text units. Main thread only.
#include <string>
#include <utility>

#include "core/text/text_manager.h"

namespace qm {

class TestCardsUI {
  public:
    using Found = std::pair<std::string, std::string>;  // (card name, text)

    static Found getLongestCardsDescription();
    static Found getLongestCardName();
    static void printLongestTexts();
    // The languages whose longest description and name were strictly the longest.
    static std::pair<Languages, Languages> printLongestTextsAllLanguages();
    // Length in 16-bit units of a UTF-8 text.
    static std::size_t utf16Length(const std::string& text);
};

}  // namespace qm
