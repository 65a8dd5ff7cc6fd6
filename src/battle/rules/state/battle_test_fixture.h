/*
 * Brackets each test with process-wide state: SetUp installs the content, resets the hooks and
 * signs the user in, and TearDown signs the user out, resets the hooks again and empties the
 * stores and card cache. The static helpers build cards and ability instances for test bodies.
 */
#pragma once
// Test fixture: the sample content served, the signed-in user 123, and a clean store after.
#include <gtest/gtest.h>

#include "battle/rules/state/battle_hooks.h"
#include "battle/rules/testing/sample_battle.h"

namespace qm::testing {

class BattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sample::installContent();
        BattleHooks::resetForTests();
        User::currentUserId = 123;
    }
    void TearDown() override {
        User::currentUserId = -1;
        BattleHooks::resetForTests();
        JsonTools::resetForTests();
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
    }

    static std::shared_ptr<Card> def(const std::string& id) {
        return JsonCardsManager::getCard(id);
    }
    // The default gives the instance id "i-ally_imp", so two calls with one id make two instances
    // with equal ids.
    static std::shared_ptr<CardInstanceAlly> ally(const std::string& id = "ally_imp") {
        return CardInstanceAlly::BuildNew("i-" + id, *def(id));
    }
    static std::shared_ptr<AbilityInstance> instanceOf(AbilityTemplateName templateName,
                                                       const std::string& name = "") {
        auto ability = std::make_shared<Ability>();
        ability->templateName = templateName;
        ability->name = name;
        ability->duration = 1;
        return std::make_shared<AbilityInstance>(ability);
    }
};

}  // namespace qm::testing
