/*
 * Decides whether a pack row is shown and which rarity it stands for. The rarity comes from the
 * text after the last separator in the expression and is kept in the rule once read, unless it
 * equals the unread marker.
 */
#include "core/content/distribution_rule.h"

#include <optional>

#include "engine/log_console.h"

namespace qm {
namespace {

std::optional<CardRarity> rarityOfExactName(std::string_view name) {
    for (const auto& entry : enumEntries<CardRarity>())
        if (entry.name == name) return static_cast<CardRarity>(entry.value);
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& DistributionRule::expressionSplitParam() {
    static const std::vector<std::string> separators = {"@"};
    return separators;
}

bool DistributionRule::isVisible() const { return description.empty() || description.front() != '*'; }

CardRarity DistributionRule::getRarity() {
    // A stored ULTRA_RARE looks unread, so such a rule parses its expression again on each call,
    // and a failing one logs each time.
    if (rarity != UNREAD_RARITY) return rarity;
    const std::string& separator = expressionSplitParam().front();
    const auto cut = expression.rfind(separator);
    // In "x@y@RARE" the last separator is at 3, so the text from 4 on, "RARE", is used; an
    // expression without a separator is used whole.
    const std::string last = cut == std::string::npos ? expression : expression.substr(cut + separator.size());
    if (const auto parsed = rarityOfExactName(last)) {
        rarity = *parsed;
        return rarity;
    }
    const std::string failure = last.empty()
        ? std::string("ArgumentException: Must specify valid information for parsing in the string.")
        : "ArgumentException: Requested value '" + last + "' was not found in " +
              std::string(enumTypeName<CardRarity>()) + ".";
    engine::writeLog(engine::LogSeverity::Log,
                     "Failed to parse rarity from expression '" + expression + "'. " + failure);
    return UNREAD_RARITY;
}

}  // namespace qm
