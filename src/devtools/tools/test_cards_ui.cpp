/*
 * Searches the cards for the longest text of a chosen kind and logs the winner, for the current
 * language or for seven in turn. The two getters differ only in the function that takes the text
 * from a card; they share one search. The walk over languages changes the global text language
 * before it searches, so its results depend on that order.
 */
#include "devtools/tools/test_cards_ui.h"

#include <functional>

#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "devtools/console/console_log.h"

namespace qm {
namespace {

constexpr std::string_view kPrefix = "TestCardsUI";

TestCardsUI::Found longest(const std::function<std::string(const Card&)>& textOf) {
    TestCardsUI::Found kept;
    for (const auto& card : JsonCardsManager::getCards()) {
        if (!card)
            continue;
        std::string text = textOf(*card);
        // With lengths 4, 4 and 2 the second card is kept. The >= also lets a card with an empty
        // text replace the empty start value, so its name is reported.
        if (TestCardsUI::utf16Length(text) >= TestCardsUI::utf16Length(kept.second))
            kept = {card->name, std::move(text)};
    }
    return kept;
}

std::string pairText(const TestCardsUI::Found& found) {
    return "(" + found.first + ", " + found.second + ")";
}

}  // namespace

std::size_t TestCardsUI::utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The shifts leave the marker bits of the lead byte: 0xC3 >> 5 is 0x6, so two bytes; 0xE2
        // >> 4 is 0xE, three; 0xF0 >> 3 is 0x1E, four. Any other byte moves on by one, so the loop
        // always advances.
        const std::size_t bytes = c < 0x80 ? 1 : c >> 5 == 0x6 ? 2 : c >> 4 == 0xE ? 3 : c >> 3 == 0x1E ? 4 : 1;
        // Four-byte sequences lie above U+FFFF and need a surrogate pair in UTF-16.
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

TestCardsUI::Found TestCardsUI::getLongestCardsDescription() {
    return longest([](const Card& card) { return card.abilityDescriptionLong(); });
}

TestCardsUI::Found TestCardsUI::getLongestCardName() {
    return longest([](const Card& card) { return card.nameTranslated(); });
}

void TestCardsUI::printLongestTexts() {
    ConsoleLog::debug(kPrefix, "Longest Card Description:" + pairText(getLongestCardsDescription()));
    ConsoleLog::debug(kPrefix, "Longest Card Name:" + pairText(getLongestCardName()));
}

std::pair<Languages, Languages> TestCardsUI::printLongestTextsAllLanguages() {
    Languages longestDescription = Languages::English, longestName = Languages::English;
    std::size_t descriptionLength = 0, nameLength = 0;
    for (const Languages language :
         {Languages::English, Languages::French, Languages::German, Languages::Korean,
          Languages::Portuguese, Languages::Russian, Languages::Spanish}) {
        TextManager::setLanguage(language);
        TextManager::loadTranslation(LoadFrom::Remote);
        ConsoleLog::log("Language " + std::string(languageName(language)));
        printLongestTexts();
        // Strictly greater, so a tie keeps the earlier language.
        if (const auto n = utf16Length(getLongestCardsDescription().second); n > descriptionLength) {
            descriptionLength = n;
            longestDescription = language;
        }
        if (const auto n = utf16Length(getLongestCardName().second); n > nameLength) {
            nameLength = n;
            longestName = language;
        }
    }
    ConsoleLog::log("language longest description:" + std::string(languageName(longestDescription)));
    ConsoleLog::log("language longest name:" + std::string(languageName(longestName)));
    return {longestDescription, longestName};
}

}  // namespace qm
