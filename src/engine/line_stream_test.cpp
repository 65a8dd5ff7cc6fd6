/*
 * Runs LineStream against a real temporary file and reads the file back line by line. SharedFile
 * creates the file in append mode and removes it afterwards. One test races a logging thread
 * against a report of long lines; the other compares the file before and after the stream is
 * destroyed.
 */
#include "engine/line_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace qm::engine {
namespace {

struct SharedFile {
    std::string path;
    int fd = -1;
    SharedFile() {
        char name[] = "/tmp/qm-line-stream-XXXXXX";
        fd = ::mkstemp(name);
        // mkstemp has replaced the X's in the array by now, so the copy holds the real name.
        path = name;
        ::fcntl(fd, F_SETFL, O_APPEND);
    }
    ~SharedFile() {
        ::close(fd);
        std::filesystem::remove(path);
    }
    std::vector<std::string> lines() const {
        std::ifstream in(path);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }
};

// Long lines written in pieces, with flushes between them, while another writer logs short lines
// onto the same file: no log line may land inside one of the report's lines.
TEST(LineStream, AnotherWritersLinesNeverLandInsideALine) {
    SharedFile file;
    constexpr int kLines = 60;
    const std::string piece(500, 'a');
    std::thread log([&] {
        // The duplicate gives stdio a descriptor of its own to close, so fclose leaves file.fd
        // open for the report. Both share one open file and its append mode.
        FILE* out = ::fdopen(::dup(file.fd), "a");
        // Without buffering, log lines reach the file while the loop runs, between the report's
        // writes, and not in large blocks.
        std::setvbuf(out, nullptr, _IONBF, 0);
        for (int i = 0; i < 2000; ++i)
            std::fprintf(out, "log %d\n", i);
        std::fclose(out);
    });
    {
        LineStream report(file.fd);
        for (int i = 0; i < kLines; ++i) {
            for (int p = 0; p < 20; ++p)
                report << piece << std::flush;
            report << '\n';
        }
    }
    log.join();
    int reportLines = 0;
    for (const std::string& line : file.lines()) {
        if (line.starts_with("log "))
            continue;
        // A report line is 20 pieces of 500 characters, so 10000; a log line inside it would break
        // the length or bring in a character other than 'a'.
        EXPECT_EQ(line.size(), piece.size() * 20) << line.substr(0, 40);
        EXPECT_EQ(line.find_first_not_of('a'), std::string::npos) << line.substr(0, 40);
        ++reportLines;
    }
    EXPECT_EQ(reportLines, kLines);
}

TEST(LineStream, AnUnfinishedLastLineLeavesWhenTheStreamIsDestroyed) {
    SharedFile file;
    {
        LineStream report(file.fd);
        report << "whole\n" << "half" << std::flush;
        // getline would return an unfinished "half" as well, so finding one entry shows that the
        // flush held it back.
        EXPECT_EQ(file.lines(), std::vector<std::string>{"whole"});
    }
    EXPECT_EQ(file.lines(), (std::vector<std::string>{"whole", "half"}));
}

}  // namespace
}  // namespace qm::engine
