/*
 * Sets up one temporary folder with a regular file, a FIFO, a folder and a symlink, then passes
 * their paths and a missing one to readInputFile. A table row expects either the file's text or
 * the full error message.
 */
#include "platform/input_file.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/test_data_folder.h"

namespace qm::platform {
namespace {

TEST(InputFile, ReadsRegularFilesAndRefusesTheRestAtOnce) {
    TempFolder folder;
    const auto file = folder.path / "list.json";
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before it is read.
    std::ofstream(file, std::ios::binary) << "[1, 2]";
    const auto fifo = folder.path / "fifo.json";
    // Fatal on failure: without the FIFO its row would meet a missing file and compare the wrong
    // reason.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto dir = folder.path / "Ally.json";
    std::filesystem::create_directory(dir);
    std::filesystem::create_symlink(file, folder.path / "link.json");

    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string text;   // what reads
        std::string error;  // or the error
    };
    const Case cases[] = {
        {"a regular file reads whole", file, "[1, 2]", ""},
        {"a link to a file reads the file", folder.path / "link.json", "[1, 2]", ""},
        {"a FIFO nobody writes to is refused, not waited on", fifo, "",
         "cannot read " + fifo.string() + ": not a regular file"},
        {"a folder is refused", dir, "", "cannot read " + dir.string() + ": a folder, not a file"},
        {"a missing file gives the system's reason", folder.path / "none.json", "",
         "cannot read " + (folder.path / "none.json").string() + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty error marks a row that must read.
        if (c.error.empty()) {
            EXPECT_EQ(readInputFile(c.path), c.text);
            continue;
        }
        try {
            readInputFile(c.path);
            // Not fatal, so the rows after this one still run.
            ADD_FAILURE() << "read";
        } catch (const InputFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace qm::platform
