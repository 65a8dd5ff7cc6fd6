/*
 * Checks how a rule parsed from JSON yields its rarity, its defaults and its visibility, and that
 * the auto-break list of an opened pack matches ids exactly. Log capture separates a rarity that
 * was really read from the same value returned after a failure.
 */
#include "core/content/distribution_rule.h"

#include <gtest/gtest.h>

#include "core/content/open_pack_data.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

TEST(DistributionRule, TakesTheRarityFromTheLastPartOfTheExpression) {
    struct Case {
        const char* expression;
        CardRarity rarity;
    };
    // The rows cover several separators, none at all, and ULTRA_RARE, the name whose value is also
    // the unread marker.
    const Case cases[] = {
        {"x@y@RARE", CardRarity::RARE},
        {"COMMON", CardRarity::COMMON},
        {"pack@2@LEGEND_RARE", CardRarity::LEGEND_RARE},
        {"x@ULTRA_RARE", CardRarity::ULTRA_RARE},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        auto rule = fromJsonText<DistributionRule>(std::string(R"({"expression":")") +
                                                   c.expression + "\"}");
        EXPECT_EQ(rule.getRarity(), c.rarity) << c.expression;
        // The second call covers the stored value, or for ULTRA_RARE a second parse, which also
        // succeeds and so leaves the log empty.
        EXPECT_EQ(rule.getRarity(), c.rarity) << c.expression;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(DistributionRule, AnExpressionNamingNoRarityIsLoggedAndShownAsUltraRare) {
    // Three ways to fail: wrong case, nothing after the last separator, and an unknown name.
    for (const char* expression : {"x@y@rare", "x@y@", "x@MYTHIC"}) {
        engine::LogCapture log;
        auto rule =
            fromJsonText<DistributionRule>(std::string(R"({"expression":")") + expression + "\"}");
        // Called once per rule, because another call would parse again and add a second line.
        EXPECT_EQ(rule.getRarity(), CardRarity::ULTRA_RARE);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << expression;
        const std::string prefix =
            std::string("Failed to parse rarity from expression '") + expression + "'. ";
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        EXPECT_GT(lines[0].size(), prefix.size()) << "the failure text follows";
    }
    engine::LogCapture log;
    // A rule that was never given an expression takes the same path as an empty last part.
    DistributionRule missing;
    EXPECT_EQ(missing.getRarity(), CardRarity::ULTRA_RARE);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DistributionRule, DefaultsAndVisibility) {
    const auto rule = fromJsonText<DistributionRule>(R"({"quantity":3,"description":"*hidden"})");
    EXPECT_FLOAT_EQ(rule.probability, 100.0f);
    EXPECT_FALSE(rule.isVisible());
    // Only a leading star hides a row; one at the end does not.
    EXPECT_TRUE(fromJsonText<DistributionRule>(R"({"description":"3 rare cards *"})").isVisible());
    EXPECT_TRUE(DistributionRule().isVisible());
}

TEST(OpenPackData, AutoBreakIsExact) {
    const auto data = fromJsonText<OpenPackData>(R"({"cards":[],"cardsAutoBreak":["a1","s1"]})");
    EXPECT_TRUE(data.isAutoBreak("a1"));
    EXPECT_FALSE(data.isAutoBreak("A1"));
    EXPECT_FALSE(data.isAutoBreak("a2"));
    // With cardsAutoBreak absent from the JSON, no card breaks automatically.
    EXPECT_FALSE(fromJsonText<OpenPackData>(R"({"cards":[]})").isAutoBreak("a1"));
}

}  // namespace
}  // namespace qm
