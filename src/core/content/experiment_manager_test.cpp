/*
 * Runs the experiment filter through real list loading: JSON texts go in through a table source,
 * and the ids left in the Offer list are compared. The manager's state is static and the lists
 * live in the session store, so the fixture clears both around each test. Offer carries an
 * experiment while Plain does not, which shows that only experiment-aware records are filtered.
 */
#include "core/content/experiment_manager.h"

#include <gtest/gtest.h>

#include "core/content/json_table_source.h"
#include "core/content/record_json.h"

namespace qm::experimenttest {

struct Offer : JsonExperiment {
    QM_RECORD(Offer)
    template <class V>
    void fields(V& v) {
        JsonExperiment::fields(v);
    }
};
QM_RECORD_DEFINE(Offer)

struct Plain : JsonObjectBase {
    QM_RECORD(Plain)
    template <class V>
    void fields(V& v) {
        JsonObjectBase::fields(v);
    }
};
QM_RECORD_DEFINE(Plain)

class ExperimentFilter : public ::testing::Test {
  protected:
    void SetUp() override {
        JsonTools::resetForTests();
        DataStore::session().clear();
        // reset drops the groups but not the filter marks, so the next call is needed too;
        // otherwise a mark left by an earlier test would keep the new Offer list unfiltered.
        ExperimentManager::reset();
        ExperimentManager::clearFilterJsons();
        ExperimentManager::init();
        entries = std::make_shared<JsonTableSource>();
        entries->texts["Offer"] = R"([
            {"idString": "a", "experiment": {"id": "price", "group": "A"}},
            {"idString": "b", "experiment": {"id": "price", "group": "B"}},
            {"idString": "nogroup", "experiment": {"id": "price"}},
            {"idString": "plain"},
            {"idString": "other", "experiment": {"id": "", "group": "B"}}])";
        entries->texts["Plain"] = R"([{"idString": "p"}, {"idString": "q"}])";
        JsonTools::setEntrySource(entries);
    }
    void TearDown() override {
        JsonTools::resetForTests();
        DataStore::session().clear();
        ExperimentManager::reset();
        // The handler slot is a function-level static that outlives the fixture, so it is emptied
        // by hand.
        ExperimentManager::analyticsExperimentHandler() = nullptr;
    }

    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& offer : *JsonTools::getList<Offer>())
            out.push_back(offer->idString);
        return out;
    }

    std::shared_ptr<JsonTableSource> entries;
};

TEST_F(ExperimentFilter, UserWithoutGroupSeesDefaultVariants) {
    // Only "b" is dropped: "nogroup" counts as the default group, and "other" has an empty
    // experiment id, so its group "B" is not looked at.
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "nogroup", "plain", "other"}));
}

TEST_F(ExperimentFilter, ReportedGroupKeepsOnlyItsVariants) {
    // Calls the slot as the analytics side would, which also proves that init filled it.
    ExperimentManager::analyticsExperimentHandler()("price", "B");
    EXPECT_EQ(ExperimentManager::getExperimentGroup("price"), "B");
    // "nogroup" disappears here, as its empty group differs from the reported "B".
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "plain", "other"}));
}

TEST_F(ExperimentFilter, FirstReportStaysInForce) {
    ExperimentManager::addExperiment("price", "B");
    ExperimentManager::addExperiment("price", "A");
    EXPECT_EQ(ExperimentManager::getExperimentGroup("price"), "B");
}

TEST_F(ExperimentFilter, RemovedVariantsStayRemovedUntilTheListIsParsedAgain) {
    EXPECT_EQ(ids().size(), 4u);  // "b" is gone
    ExperimentManager::addExperiment("price", "B");
    // The new group cleared the mark, so the already reduced list is filtered again: "a" and
    // "nogroup" go, and "b" cannot come back.
    EXPECT_EQ(ids(), (std::vector<std::string>{"plain", "other"}));
    // A session reset clears the store; the start-up that follows clears the filter marks.
    DataStore::session().clear();
    ExperimentManager::clearFilterJsons();
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "plain", "other"}));
}

TEST_F(ExperimentFilter, ListsOfOtherRecordsAreNeverFiltered) {
    ExperimentManager::addExperiment("price", "B");
    EXPECT_EQ(JsonTools::getList<Plain>()->size(), 2u);
    Plain plain;
    // excludeJsonObject is also called directly, since the list filter would stop at the type
    // check before reaching it.
    EXPECT_FALSE(ExperimentManager::excludeJsonObject(plain));
}

}  // namespace qm::experimenttest
