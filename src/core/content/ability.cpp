/*
 * Answers questions about an ability definition: its texts, when it acts, what it may aim at and
 * whether its summoned ally must be worked out again. The description is fetched through
 * ContentText, split at the stars and cached on first use, so the accessors of the two parts are
 * not const. Several answers depend on the attachable part, which takes precedence over the
 * ability's own time and target. Keyword colouring and battle copies are static helpers that use
 * no ability's state.
 */
#include "core/content/ability.h"

#include "core/content/ability_description.h"
#include "core/content/content_text.h"
#include "core/content/record_copy.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/text/text_icons_parser.h"

namespace qm {
namespace {

// The word must not be empty: find would then match at the same position without end. Matching
// goes on behind each hit in the source text, so inserted replacements are not searched again.
std::string replaceAll(std::string_view text, std::string_view word, std::string_view replacement) {
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + word.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

std::string Ability::description() const {
    if (descriptionKey.empty())
        return {};
    return ContentText::get(descriptionKey, descriptionParam);
}

// Text behind a second star is dropped: "one*two*three" gives "one" and "two". A lone "*" gives
// two empty parts.
AbilityDescriptionParts splitAbilityDescription(std::string_view text) {
    const auto star = text.find('*');
    if (star == std::string_view::npos)
        return {std::string(text), std::string(text)};
    const auto next = text.find('*', star + 1);
    return {std::string(text.substr(0, star)),
            std::string(text.substr(
                star + 1, next == std::string_view::npos ? std::string_view::npos
                                                         : next - star - 1))};
}

void Ability::calculateDescriptions() {
    descriptionCalculated = true;
    AbilityDescriptionParts parts = splitAbilityDescription(description());
    _descriptionBase = std::move(parts.base);
    _descriptionAttached = std::move(parts.attached);
}

const std::string& Ability::descriptionBase() {
    if (!descriptionCalculated)
        calculateDescriptions();
    return _descriptionBase;
}

const std::string& Ability::descriptionAttached() {
    if (!descriptionCalculated)
        calculateDescriptions();
    return _descriptionAttached;
}

// The name is tested first, so a starred name returns without computing the description.
bool Ability::showInDetailBox() {
    if (!name.empty() && name.front() == '*')
        return false;
    return !descriptionBase().empty();
}

// Compares the finished description texts rather than their keys, so two different keys that yield
// the same text count as equal. Costs, targets and the attachable part are not compared.
bool Ability::isTheSame(const Ability& other) const {
    return templateName == other.templateName && executionTime == other.executionTime &&
           restoreTime == other.restoreTime && removeTime == other.removeTime &&
           name == other.name && description() == other.description();
}

bool Ability::targetsASlot() const {
    return target && target->hasObject(AffiliationObject::SLOT);
}

const Target* Ability::getMainTarget() const {
    return attachable ? attachable->target.get() : target.get();
}

ExecutionTime Ability::getMainTime() const {
    return attachable ? attachable->time : executionTime;
}

// The restore and remove times count only while their flags are set; a time left in the field of a
// non-restorable ability is ignored.
bool Ability::HasAnyTime(ExecutionTime time) const {
    return time == getMainTime() || (restorable && time == restoreTime) ||
           (removable && time == removeTime);
}

// Without a card filter or the LOOKUP property there is nothing to choose an ally by. A TRANSFORM
// keeps an ally once it is set, even with calculatedEveryTime, whereas SUMMON and REBIRTH then
// choose again.
bool Ability::needsToRecalculateSummonAlly() const {
    if (!cardFilter && property != AbilityProperty::LOOKUP)
        return false;
    switch (templateName) {
        case AbilityTemplateName::SUMMON:
        case AbilityTemplateName::REBIRTH:
            return summonAlly.empty() || calculatedEveryTime;
        case AbilityTemplateName::TRANSFORM:
            return summonAlly.empty();
        default:
            return false;
    }
}

bool Ability::isTargetValid(const TargetSlotView& targetSlot, bool autoTarget,
                            bool playerOwnedSlot) const {
    // A veiled fighting card refuses manual aiming from both sides, a stealthy one only when the
    // slot is not the player's own. Automatic targeting skips this test.
    if (!autoTarget && targetSlot.hasCard() && targetSlot.isFightingCard() &&
        (targetSlot.cardVeiled() || (targetSlot.cardHasStealth() && !playerOwnedSlot)))
        return false;
    // Unlike getMainTarget, this falls back to the ability's own target when the attachable part
    // has none.
    const Target* aim = attachable && attachable->target ? attachable->target.get() : target.get();
    if (!aim)
        return false;  // an ability without a target aims at nothing
    if (aim->affiliation == Affiliation::ENEMY && playerOwnedSlot)
        return false;
    if (aim->affiliation == Affiliation::FRIENDLY && !playerOwnedSlot)
        return false;
    if (!aim->isSlotValid(targetSlot))
        return false;
    return aim->isConditionValid(targetSlot);
}

AbilityList Ability::cloneAbilitiesForBattle(const AbilityList& abilities,
                                             std::string_view cardName) {
    try {
        // One failing ability costs the whole list: the card then gets no abilities at all, not a
        // partial set.
        return deepCopy(abilities);
    } catch (const std::exception& e) {
        Logger::error("Ability", "Failed to load abilities on card {0}", e, std::string(cardName));
        return {};
    }
}

std::string Ability::getColoredKeysText(std::string_view text) {
    return getColoredKeysText(text, ContentText::keywordsIn(text));
}

std::string Ability::getColoredKeysText(std::string_view text,
                                        const std::vector<std::string>& keywords) {
    std::string result(text);
    for (const auto& keyword : keywords) {
        if (keyword.empty())
            continue;  // an empty keyword would colour every stop
        std::string word = keyword;
        // A stop directly behind the keyword is coloured with it. The dot is tried before the
        // colon, and once a form with a stop is found, only that form is replaced: in "Flight.
        // Then Flight now" the second word stays plain.
        if (result.find(keyword + ".") != std::string::npos)
            word = keyword + ".";
        else if (result.find(keyword + ":") != std::string::npos)
            word = keyword + ":";
        std::string replacement = "<color=";
        replacement.append(COLOR_KEYS).append("><b>").append(word).append("</b></color>");
        // Equal sizes mean that no stop was added, so the word needs boundaries; otherwise the
        // stop already marks its end.
        result = word.size() == keyword.size() ? ReplaceWholeWord(result, word, replacement)
                                               : replaceAll(result, word, replacement);
    }
    return result;
}

std::string Ability::ReplaceWholeWord(std::string_view text, std::string_view word,
                                      std::string_view replacement, RegexOptions options) {
    return TextIconsParser::replaceBoundedWord(
        text, word, replacement,
        options == RegexOptions::IgnoreCase ? Regex::IgnoreCase : Regex::None);
}

}  // namespace qm
