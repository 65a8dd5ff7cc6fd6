/*
 * Runs UserPrefs and UserPreferences against an in-memory preference store, where stored keys,
 * values and the number of saves can be inspected. The fixture installs that store, empties the
 * key suffix and clears the cached settings before each test, then puts the previous store back.
 * Settings are mostly changed through UserPreferences, and the raw store is used to check key
 * names or to change a value unnoticed. With the empty suffix "AnimationSpeed" is stored as
 * "AnimationSpeed_", which is why the raw keys end in an underscore.
 */
#include "core/services/user_preferences.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/services/user_prefs.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

class Prefs : public ::testing::Test {
  protected:
    void SetUp() override {
        // The unique_ptr passed to setInstance owns this object. The raw pointer is only for
        // inspection and must not be used once TearDown has swapped the store out.
        store = new platform::MemoryPreferenceStore;
        previous = platform::PreferenceStore::setInstance(
            std::unique_ptr<platform::PreferenceStore>(store));
        // The suffix and the caches are static, so without these two calls a test would start with
        // the suffix or the animation speed left by the one before.
        UserPrefs::init("");
        UserPreferences::resetCaches();
    }
    void TearDown() override {
        platform::PreferenceStore::setInstance(std::move(previous));
        UserPrefs::init("");
        UserPreferences::resetCaches();
    }
    platform::MemoryPreferenceStore* store = nullptr;
    std::unique_ptr<platform::PreferenceStore> previous;
};

TEST_F(Prefs, KeysCarryTheEnvironmentSuffix) {
    struct Case {
        std::string environment, key, stored;
    };
    // "PROD" gives an empty suffix but the underscore stays, while "acceptedLegal" is stored
    // unchanged even with the suffix "DEV".
    const Case cases[] = {
        {"PROD", "AnimationSpeed", "AnimationSpeed_"},
        {"STAGE", "AnimationSpeed", "AnimationSpeed_STAGE"},
        {"DEV2", "Language", "Language_DEV2"},
        {"DEV", "acceptedLegal", "acceptedLegal"},
    };
    for (const auto& c : cases) {
        UserPrefs::init(UserPrefs::suffixForEnvironment(c.environment));
        EXPECT_EQ(UserPrefs::transformKey(c.key), c.stored);
    }

    UserPrefs::init("STAGE");
    UserPrefs::SetInt("quality", 3);
    EXPECT_TRUE(store->HasKey("quality_STAGE"));
    // The value lies under "quality_STAGE". With the suffix emptied the lookup is for "quality_",
    // which does not exist, so the caller's default 9 comes back.
    UserPrefs::init("");
    EXPECT_FALSE(UserPrefs::HasKey("quality"));
    EXPECT_EQ(UserPrefs::GetInt("quality", 9), 9);
}

TEST_F(Prefs, DefaultsAndNegativeVolumes) {
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 1);
    EXPECT_TRUE(UserPreferences::IsVFXEnabled());
    EXPECT_TRUE(UserPreferences::IsEmotesEnabled());
    EXPECT_EQ(UserPreferences::GetMusicVolumePreference(), 0.5f);
    EXPECT_EQ(UserPreferences::GetSFXVolumePreference(), 1.0f);
    EXPECT_EQ(UserPreferences::getSelectedCampaign(), "");
    EXPECT_EQ(UserPreferences::getCampaignSelectedDifficulty("c1"), 1);
    EXPECT_EQ(UserPreferences::getAlternativeReward("c1"), 0);
    EXPECT_FALSE(UserPreferences::getUnCollapsedChapters());
    EXPECT_TRUE(UserPreferences::isFirstPlay());
    EXPECT_FALSE(UserPreferences::hasPlayedIntroVideo());
    EXPECT_FALSE(UserPreferences::isUnlockedNewsClaim("n1"));
    EXPECT_EQ(UserPreferences::getNews(), "");

    // Volumes are not cached, so values written straight to the store show at the next read. The
    // last write tests the border: 0 is not negative and must stay 0.
    store->SetFloat("MusicVolumeV3_", -1);
    store->SetFloat("SFXVolumeV3_", -0.25f);
    EXPECT_EQ(UserPreferences::GetMusicVolumePreference(), 1.0f);
    EXPECT_EQ(UserPreferences::GetSFXVolumePreference(), 1.0f);
    store->SetFloat("MusicVolumeV3_", 0.0f);
    EXPECT_EQ(UserPreferences::GetMusicVolumePreference(), 0.0f);
}

TEST_F(Prefs, WritersUseTheirKeysAndSaveWhenTheyShould) {
    UserPrefs::init("TEST");
    using Value = platform::MemoryPreferenceStore::Value;
    // One setter call with the full key it must write, the value expected there and whether it
    // saves at once.
    struct Case {
        std::function<void()> write;
        std::string storedKey;
        Value value;
        bool saves;
    };
    const Case cases[] = {
        {[] { UserPreferences::SetAnimationSpeedPreference(2); }, "AnimationSpeed_TEST", 2, true},
        {[] { UserPreferences::SetVFXEnabledPreference(0); }, "VFXEnabled_TEST", 0, true},
        {[] { UserPreferences::SetEmotesEnabledPreference(0); }, "EmotesEnabled_TEST", 0, true},
        {[] { UserPreferences::SetMusicVolumePreference(0.25f); }, "MusicVolumeV3_TEST", 0.25f,
         true},
        {[] { UserPreferences::SetSFXVolumePreference(0.75f); }, "SFXVolumeV3_TEST", 0.75f, true},
        {[] { UserPreferences::saveUnCollapsedChapters(true); }, "CollapsedChapters_TEST", 1, true},
        {[] { UserPreferences::selectedCampaignDifficulty("c7", 3); }, "CampaignDifficulty_c7_TEST",
         3, true},
        {[] { UserPreferences::selectedCampaign("c7"); }, "CampaignSelected_TEST",
         std::string("c7"), true},
        {[] { UserPreferences::setAlternativeReward("c7"); }, "CampaignAlternativeReward_c7_TEST",
         1, true},
        {[] { UserPreferences::saveIsFirstPlay(); }, "isFirstPlay_TEST", 1, true},
        {[] { UserPreferences::setPlayedIntroVideo(true); }, "playedIntroVideo_TEST", 1, false},
        {[] { UserPreferences::saveJustUnlockedQuests(1); }, "justUnlockedQuests_TEST", 1, true},
        {[] { UserPreferences::saveUnlockedNewsClaim("n4"); }, "newsClaimUnlock_n4_TEST", 1, true},
        {[] { UserPreferences::saveNews("abc"); }, "newsView_TEST", std::string("abc"), true},
        {[] { UserPreferences::savehasAcceptedLegal(); }, "acceptedLegal", 1, true},
    };
    for (const auto& c : cases) {
        // The store's counter runs on through the whole table, so each case compares against the
        // count taken just before its own write.
        const int savesBefore = store->saveCount();
        c.write();
        const auto it = store->values().find(c.storedKey);
        ASSERT_NE(it, store->values().end()) << c.storedKey;
        EXPECT_EQ(it->second, c.value) << c.storedKey;
        EXPECT_EQ(store->saveCount() - savesBefore, c.saves ? 1 : 0) << c.storedKey;
    }
    // The cases name different keys, so equal sizes show that no setter wrote a second key besides
    // its own.
    EXPECT_EQ(store->values().size(), std::size(cases));
    // The getters now read what the table wrote, under the same "TEST" suffix: difficulty 3 for
    // "c7", for example.
    EXPECT_FALSE(UserPreferences::isFirstPlay());
    EXPECT_TRUE(UserPreferences::hasPlayedIntroVideo());
    EXPECT_TRUE(UserPreferences::isUnlockedNewsClaim("n4"));
    EXPECT_EQ(UserPreferences::getCampaignSelectedDifficulty("c7"), 3);
    EXPECT_EQ(UserPreferences::getAlternativeReward("c7"), 1);
    EXPECT_TRUE(UserPreferences::getUnCollapsedChapters());
}

TEST_F(Prefs, CachedSettingsAndDeleteAll) {
    // This first read caches the default 1, which hides the 2 written to the store next.
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 1);
    store->SetInt("AnimationSpeed_", 2);  // changed behind the cache
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 1);
    // The setter clears the cache instead of filling it, so the read after it loads 4 from the
    // store and caches that.
    UserPreferences::SetAnimationSpeedPreference(4);
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 4);
    UserPreferences::SetVFXEnabledPreference(0);
    EXPECT_FALSE(UserPreferences::IsVFXEnabled());
    UserPreferences::savehasAcceptedLegal();
    // Writing under a second suffix leaves the store with keys of two environments plus the
    // unsuffixed "acceptedLegal"; DeleteAll has to remove them all.
    UserPrefs::init("DEV");
    UserPrefs::SetInt("quality", 2);

    UserPrefs::DeleteAll();
    EXPECT_TRUE(store->values().empty());
    // Emptying the store does not touch the caches, so 4 and "off" still come from memory. Only
    // after resetCaches does the speed fall back to its default 1.
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 4);
    EXPECT_FALSE(UserPreferences::IsVFXEnabled());
    UserPreferences::resetCaches();
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 1);
}

}  // namespace
}  // namespace qm
