/*
 * Tests a card against the typed search text. An empty text passes every card, and "new" asks for
 * owned cards not yet viewed. Other text is looked for in the translated name, the long ability
 * text and the description, in that order, until one matches. The keyword set decides whether the
 * text must stand as a whole word or may be part of one. That set is shared by all name filters,
 * while each filter keeps its own compiled pattern.
 */
#include "collection/model/card_filter_name.h"

#include <functional>
#include <optional>
#include <string>

#include "core/content/card.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/card_count.h"
#include "platform/regex.h"

namespace qm {
namespace {

// Entries must be lower case with no space around the commas: they are stored as cut and looked up
// with lower-cased text.
constexpr std::string_view KEYWORDS =
    "angel,beast,construct,demigod,demon,dragon,earthen,fae,god,knight,mage,monster,noble,priest,"
    "rogue,soldier,spirit,undead,warrior,sorcery,minion,blitz,bloodlust,bury,channel,conjure,"
    "corrupt,counter,curse,dangerous,divine,drain,evade,flight,fuse,guard,lethal,peek,protect,"
    "rally,reach,rebirth,recover,resurrect,seek,shield,speed,stealth,still,strike,stunned,summon,"
    "tough,train,trample,transform,vast,veil,amazon";

// An empty optional means not built yet, while an empty set means built for a language without
// keywords.
std::optional<std::set<std::string, std::less<>>>& wordsDictionary() {
    static std::optional<std::set<std::string, std::less<>>> words;
    return words;
}

// An owned entry the user has not viewed yet.
bool isNewCard(const Card& card) {
    const auto entry = card.userCard();
    return entry && entry->getTotalAmount() > 0 && !entry->viewed;
}

}  // namespace

const std::set<std::string, std::less<>>& CardFilterName::getWordsDictionary() {
    auto& words = wordsDictionary();
    if (!words) {
        // Done before the language test, so that other languages also count as built and are not
        // checked again on each call.
        words.emplace();
        if (TextManager::getSelectedLanguage() == Languages::English) {
            std::string_view rest = KEYWORDS;
            while (!rest.empty()) {
                const auto comma = rest.find(',');
                words->emplace(rest.substr(0, comma));
                // The npos test ends the loop after the last word; npos + 1 wraps to 0 and would
                // start the list over forever.
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        }
    }
    return *words;
}

bool CardFilterName::isOnWordsDictionary(std::string_view text) {
    const auto& words = getWordsDictionary();
    return words.find(text) != words.end();
}

void CardFilterName::resetWordsDictionary() {
    wordsDictionary().reset();
}

bool CardFilterName::containsWord(std::string_view text, std::string_view word, bool completeWord) const {
    return completeWord ? matchWord(text, word) : containsWord(text, word);
}

bool CardFilterName::containsWord(std::string_view text, std::string_view word) {
    return utf8::toLower(text).find(utf8::toLower(word)) != std::string::npos;
}

bool CardFilterName::matchWord(std::string_view text, std::string_view word) const {
    const std::string lowerWord = utf8::toLower(word);
    // setName leaves the old pattern in place; this comparison notices the new word and compiles
    // again.
    if (!pattern_ || patternWord_ != lowerWord) {
        try {
            // Escaping keeps typed regex characters literal. The \b on both sides lets "god" match
            // "a god falls" but not "demigod" or "gods".
            pattern_ = std::make_shared<const Regex>("\\b" + Regex::escape(lowerWord) + "\\b",
                                                     Regex::IgnoreCase);
        } catch (const RegexError&) {
            // An escaped word always compiles; should it not, the word is still found as text.
            pattern_.reset();
            return containsWord(text, word);
        }
        patternWord_ = lowerWord;
    }
    return pattern_->contains(utf8::toLower(text));
}

bool CardFilterName::Equals(const CardFilter* other) const {
    const auto* o = dynamic_cast<const CardFilterName*>(other);
    return o && o->name_ == name_;
}

int CardFilterName::GetHashCode() const {
    return static_cast<int>(std::hash<std::string>{}(name_));
}

bool CardFilterName::isOnFilter(const Card& card) {
    if (name_.empty())
        return true;
    name_ = utf8::toLower(name_);
    const bool completeWord = isOnWordsDictionary(name_);
    // Compared after lower-casing, so "NEW" works too. Texts that merely contain the word "new"
    // are not searched.
    if (name_ == "new")
        return isNewCard(card);
    const auto matches = [&](const std::string& text) {
        return !text.empty() && containsWord(text, name_, completeWord);
    };
    return matches(card.nameTranslated()) || matches(card.abilityDescriptionLong()) ||
           matches(card.description());
}

std::shared_ptr<CardFilter> CardFilterName::copy() const {
    // The compiled pattern is not carried over; the copy builds its own at its first whole-word
    // test.
    auto copied = std::make_shared<CardFilterName>();
    copied->name_ = name_;
    return copied;
}

}  // namespace qm
