#pragma once
// Test support for the offer, cosmetic, campaign and glory path records: the user records'
// content and catalogue, with recording managers behind MetaServices.
#include <memory>

#include "core/content/testing/recording_meta_services.h"
#include "core/user/user_test_support.h"

namespace qm::testing {

class MetaRecordsTest : public UserRecordsTest {
  protected:
    void SetUp() override {
        UserRecordsTest::SetUp();
        meta = std::make_shared<RecordingMetaServices>();
        meta->install();
    }
    void TearDown() override {
        MetaServices::restoreDefaults();
        UserRecordsTest::TearDown();
    }

    std::shared_ptr<RecordingMetaServices> meta;
};

}  // namespace qm::testing
