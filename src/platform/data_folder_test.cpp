/*
 * Checks DataFolder against real files: contents, permission bits, refused names and what is left
 * behind after a failure. Each test that touches files first makes a TestDataFolder, whose root()
 * is the folder DataFolder then resolves names against, so results can also be checked directly on
 * disk. The last test changes environment variables of the whole process instead and puts them
 * back at its end.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/test_data_folder.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;

// Keeps the nine read, write and execute bits and drops the file type. If stat() fails, the test
// fails with the path shown and the result is 0.
mode_t permissions(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

TEST(DataFolder, WritesAtomicallyWithOwnerOnlyAccess) {
    TestDataFolder folder;
    EXPECT_FALSE(DataFolder::exists("data/device_log.txt"));
    ASSERT_TRUE(DataFolder::writeFile("data/device_log.txt", "first"));
    // The second write must replace the first, not add to it.
    ASSERT_TRUE(DataFolder::writeFile("data/device_log.txt", "second"));
    EXPECT_EQ(DataFolder::readFile("data/device_log.txt"), "second");
    EXPECT_EQ(permissions(folder.root() / "data" / "device_log.txt"), 0600u);
    // Nobody created "data" beforehand, so this also shows that writeFile makes missing parents,
    // with owner-only access.
    EXPECT_EQ(permissions(folder.root() / "data"), 0700u);
    EXPECT_EQ(permissions(folder.root()), 0700u);
    // Only the target is left behind: no temporary files.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.root() / "data"), fs::directory_iterator()), 1);

    EXPECT_TRUE(DataFolder::deleteFile("data/device_log.txt"));
    EXPECT_FALSE(DataFolder::exists("data/device_log.txt"));
    std::string error;
    // Deleting a file that is already gone must fail and give a reason.
    EXPECT_FALSE(DataFolder::deleteFile("data/device_log.txt", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DataFolder::readFile("data/device_log.txt"));
}

TEST(DataFolder, FailedWriteKeepsTheFolderClean) {
    TestDataFolder folder;
    // A folder under the target's name lets the temporary copy be written in full, then makes the
    // rename over it fail, which reaches the last clean-up step of the write.
    ASSERT_TRUE(DataFolder::ensureFolder("taken"));
    std::string error;
    EXPECT_FALSE(DataFolder::writeFile("taken", "x", &error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    // The one entry is "taken" itself, so the temporary copy was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.root()), fs::directory_iterator()), 1);
}

TEST(DataFolder, AppendsLinesToAnOwnerOnlyFile) {
    TestDataFolder folder;
    ASSERT_TRUE(DataFolder::appendFile("logs/calls.jsonl", "one\n"));
    ASSERT_TRUE(DataFolder::appendFile("logs/calls.jsonl", "two\n"));
    EXPECT_EQ(DataFolder::readFile("logs/calls.jsonl"), "one\ntwo\n");
    EXPECT_EQ(permissions(folder.root() / "logs" / "calls.jsonl"), 0600u);
    // The append has to refuse the name before it opens anything, since opening would create the
    // file.
    EXPECT_FALSE(DataFolder::appendFile("../escape.jsonl", "x"));
    EXPECT_FALSE(fs::exists(folder.root().parent_path() / "escape.jsonl"));
}

TEST(DataFolder, RefusesNamesOutsideTheFolder) {
    TestDataFolder folder;
    // "data/../../escape" starts inside the folder and climbs out later, so checking only the
    // first part would miss it.
    for (const char* name : {"", "/etc/passwd", "../escape", "data/../../escape", ".."}) {
        EXPECT_FALSE(DataFolder::resolve(name)) << name;
        EXPECT_FALSE(DataFolder::writeFile(name, "x")) << name;
        EXPECT_FALSE(DataFolder::readFile(name)) << name;
    }
    EXPECT_FALSE(fs::exists(folder.root().parent_path() / "escape"));
    // A leading "." is allowed and stays in the path, as names aren't normalised.
    EXPECT_EQ(DataFolder::resolve("./a/b.txt"), folder.root() / "./a/b.txt");
}

TEST(DataFolder, DefaultLocationFollowsTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // In turn: QM_DATA_DIR wins over the rest, XDG_DATA_HOME gets the program's subfolder, a
    // relative XDG_DATA_HOME is ignored, and HOME alone is the fallback.
    const Case cases[] = {
        {"/srv/qm", "/x", "/h", "/srv/qm"},
        {nullptr, "/x", "/h", "/x/quillmoor"},
        {nullptr, "relative", "/h", "/h/.local/share/quillmoor"},
        {nullptr, nullptr, "/h", "/h/.local/share/quillmoor"},
    };
    // Copies the value, because the pointer from getenv may no longer hold after a setenv. None
    // records that the variable was unset.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    const auto saved = std::array{keep("QM_DATA_DIR"), keep("XDG_DATA_HOME"), keep("HOME")};
    for (const auto& c : cases) {
        put("QM_DATA_DIR", c.dataDir);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(DataFolder::defaultPath(), c.expected);
    }
    const char* names[] = {"QM_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // Restoring tells unset from empty, so later tests in the process see the environment as it
    // was. The checks above use EXPECT, which lets a failing row still reach this loop.
    for (int i = 0; i < 3; ++i)
        put(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

}  // namespace
}  // namespace qm::platform
