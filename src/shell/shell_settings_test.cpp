/*
 * Checks the settings from two sides: the built-in text must supply its values, and parse() must
 * take a text whole or refuse it whole. The second test starts from one complete document and
 * removes a single entry per case, so each refusal can only come from that entry.
 */
#include "shell/shell_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qm {
namespace {

TEST(ShellSettings, TheBuiltInSettingsHoldEveryValue) {
    const auto& s = ShellSettings::get();
    for (const auto* id : {&s.remoteConfigEnvironments.dev, &s.remoteConfigEnvironments.test,
                           &s.remoteConfigEnvironments.stage, &s.remoteConfigEnvironments.prod})
        EXPECT_EQ(id->size(), 36u) << *id;
    EXPECT_EQ(s.testAccountMailDomains.size(), 2u);
    // The domains are stored with their leading part, so a build step that swallowed the @ sign
    // would show here.
    for (const auto& domain : s.testAccountMailDomains)
        EXPECT_NE(domain.find('@'), std::string::npos) << "kept whole through the build: " << domain;
    EXPECT_EQ(s.attributionKey.size(), 22u);
    EXPECT_FALSE(s.storeAppId.empty());
    EXPECT_EQ(s.links.importExistingAccountPath, "/velmoria/importExistingAccount.jsp");
}

TEST(ShellSettings, ASettingsTextWithoutEveryValueIsRefusedWhole) {
    // Complete except for one empty mail domain, which must be dropped without causing a refusal.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "remoteConfigEnvironments": {"dev": "d", "test": "t", "stage": "s", "prod": "p"},
        "testAccountMailDomains": ["@a.example", ""],
        "links": {"privacyPolicy": "1", "termsOfService": "2", "makerHome": "3",
                  "partnerHome": "4", "forum": "5", "help": "6", "bugReport": "7",
                  "importExistingAccountPath": "/8", "forumAnnouncements": "10"},
        "attribution": {"developerKey": "k", "storeAppId": "9"},
        "analyticsConfiguration": {"production": "a", "other": "b"}})");
    ShellSettings out;
    ASSERT_TRUE(ShellSettings::parse(good.dump(), out));
    EXPECT_EQ(out.testAccountMailDomains, std::vector<std::string>{"@a.example"}) << "no empty one";
    EXPECT_EQ(out.remoteConfigEnvironments.stage, "s");

    // The pointer names the entry to remove, which may be a single value or a whole group.
    struct Case {
        const char* name;
        nlohmann::json::json_pointer drop;
    };
    const Case cases[] = {
        {"no prod environment", nlohmann::json::json_pointer("/remoteConfigEnvironments/prod")},
        {"no mail domains", nlohmann::json::json_pointer("/testAccountMailDomains")},
        {"no help link", nlohmann::json::json_pointer("/links/help")},
        {"no attribution", nlohmann::json::json_pointer("/attribution")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json broken = good;
        // An entry is erased through its parent: for /links/help that is "help" within /links,
        // while for /attribution the parent is the document itself and the whole group goes.
        broken.at(c.drop.parent_pointer()).erase(c.drop.back());
        ShellSettings kept;
        // A marker set beforehand shows that a refused text writes nothing to the output.
        kept.storeAppId = "unchanged";
        EXPECT_FALSE(ShellSettings::parse(broken.dump(), kept));
        EXPECT_EQ(kept.storeAppId, "unchanged");
    }
    ShellSettings kept;
    EXPECT_FALSE(ShellSettings::parse("{not json", kept));
    // Valid JSON, but an array and not an object, so it is refused by the same check as the
    // unreadable text above.
    EXPECT_FALSE(ShellSettings::parse("[]", kept));
}

}  // namespace
}  // namespace qm
