/*
 * Exercises the preference stores: typed values through save and reload, leftover temporary
 * copies, unreadable files, non-finite floats and the swapping of the shared instance. Reloading
 * is proved by building a second JsonPreferenceStore, which has only the file to take its values
 * from. Where the log is checked, the capture starts before the store is built, since opening a
 * store can already log.
 */
#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include "engine/log_capture.h"
#include "platform/data_folder.h"
#include "platform/test_data_folder.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no specified order, so sorting keeps names[0] and the
    // like stable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PreferenceStore, ValuesKeepTheirTypesAcrossSaveAndReload) {
    TestDataFolder folder;
    {
        // The inner scope destroys this store before the next one opens, so what is read below has
        // been through the file.
        JsonPreferenceStore store;
        store.SetInt("speed", 4);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("whole", 2.0f);
        store.SetString("name", "K\xc3\xa9vin \"q\"");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        EXPECT_FALSE(DataFolder::exists("preferences.json"));  // nothing before Save
        ASSERT_TRUE(store.Save());
    }
    struct stat st {};
    ASSERT_EQ(::stat((folder.root() / "preferences.json").c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    JsonPreferenceStore store;
    EXPECT_EQ(store.GetInt("speed"), 4);
    // Exact equality is meant: the saved text must carry enough digits for 0.1f to parse back to
    // the same float.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("whole", -1), 2.0f);
    EXPECT_EQ(store.GetString("name"), "K\xc3\xa9vin \"q\"");
    EXPECT_FALSE(store.HasKey("gone"));
    // A getter of another type sees the default, though the key exists.
    EXPECT_TRUE(store.HasKey("speed"));
    EXPECT_EQ(store.GetFloat("speed", 7.5f), 7.5f);
    EXPECT_EQ(store.GetString("speed", "d"), "d");
    // Were 2.0f saved as a bare 2, it would reload as an int and this would return 2 instead of
    // the default 3.
    EXPECT_EQ(store.GetInt("whole", 3), 3);

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(JsonPreferenceStore().HasKey("speed"));
}

TEST(PreferenceStore, OpeningRemovesTheTemporaryCopiesAKillLeftAndNothingElse) {
    struct Case {
        const char* name;
        const char* file;
        bool removed;
    } cases[] = {
        {.name = "a copy of the preferences",
         .file = ".preferences.json.tmp-a1B2c3",
         .removed = true},
        {.name = "another copy of the preferences",
         .file = ".preferences.json.tmp-zzzzzz",
         .removed = true},
        {.name = "a copy of another file", .file = ".packs.json.tmp-a1B2c3", .removed = false},
        {.name = "not mkstemp's six characters",
         .file = ".preferences.json.tmp-a1B2c3d",
         .removed = false},
        {.name = "not hidden", .file = "preferences.json.tmp-a1B2c3", .removed = false},
    };
    TestDataFolder folder;
    // The real file and the copies hold different tokens, so loading a copy by mistake would show
    // up as "left-behind".
    ASSERT_TRUE(DataFolder::writeFile("preferences.json", R"({"token":"kept"})"));
    for (const auto& c : cases)
        ASSERT_TRUE(DataFolder::writeFile(c.file, R"({"token":"left-behind"})"));
    engine::LogCapture log;
    JsonPreferenceStore store;
    EXPECT_EQ(store.GetString("token"), "kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFolder::exists(c.file), !c.removed);
    }
    // The count matches the two cases marked removed; the other three files must survive.
    EXPECT_TRUE(log.contains("Removed 2 temporary copies of preferences.json"));
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string bad[] = {
        "{\"speed\": 4",  // broken JSON
        "[1, 2]",         // not an object
        "{\"a\": null}",  // a kind never written
        "{\"a\": [1]}",
        "{\"a\": 1e300}",        // out of float range
        "{\"a\": 99999999999}",  // out of int range
    };
    for (const auto& content : bad) {
        // A new folder for each content lets the file counts below start from nothing.
        TestDataFolder folder;
        ASSERT_TRUE(DataFolder::writeFile("preferences.json", content));
        engine::LogCapture log;
        JsonPreferenceStore store;
        EXPECT_FALSE(store.HasKey("speed")) << content;
        ASSERT_EQ(log.size(), 1u) << content;
        EXPECT_EQ(log.entries()[0].severity, engine::LogSeverity::Error);

        auto names = filesIn(folder.root());
        ASSERT_EQ(names.size(), 1u) << content;
        // rfind with position 0 can match only at the start, which makes this a starts-with test;
        // the suffix is left open.
        EXPECT_EQ(names[0].rfind("preferences.json.corrupt-", 0), 0u) << names[0];
        EXPECT_TRUE(log.contains(names[0]));
        EXPECT_EQ(DataFolder::readFile(names[0]), content);

        // The store stays usable after a failed load. Saving writes a new preferences.json beside
        // the set-aside file, hence two files, and the old content must not change.
        store.SetInt("speed", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(filesIn(folder.root()).size(), 2u);
        EXPECT_EQ(DataFolder::readFile(names[0]), content);
        EXPECT_EQ(JsonPreferenceStore().GetInt("speed"), 2);
    }
}

TEST(PreferenceStore, NonFiniteFloatIsRefused) {
    engine::LogCapture log;
    MemoryPreferenceStore store;
    store.SetFloat("v", 0.5f);
    store.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("w", std::numeric_limits<float>::infinity());
    // A refused write leaves the earlier value in place, and a key that had none is not created.
    EXPECT_EQ(store.GetFloat("v"), 0.5f);
    EXPECT_FALSE(store.HasKey("w"));
    EXPECT_EQ(log.size(), 2u);
}

TEST(PreferenceStore, InstanceCanBeReplaced) {
    // The raw pointer is kept for the checks while setInstance takes ownership; it is valid until
    // the previous instance is put back.
    auto* memory = new MemoryPreferenceStore;
    auto previous = PreferenceStore::setInstance(std::unique_ptr<PreferenceStore>(memory));
    EXPECT_EQ(&PreferenceStore::instance(), memory);
    PreferenceStore::instance().Save();
    EXPECT_EQ(memory->saveCount(), 1);
    // Later tests in the process share this instance, so it has to be restored. The checks above
    // are EXPECTs, which do not return early and skip this line.
    PreferenceStore::setInstance(std::move(previous));
}

}  // namespace
}  // namespace qm::platform
