// The server program's command line: bad values end it before it listens.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramRun {
    // Stays -1 when the pipe cannot be made, a value no exit status can have.
    int code = -1;
    std::string err;
};

// The program with standard input closed (a good command line then ends at once, code 0).
ProgramRun runServer(const std::vector<std::string>& args) {
    int err[2];
    if (::pipe(err) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // In the child: input from /dev/null reads as ended at once, normal output is dropped and
        // standard error goes into the pipe.
        const int none = ::open("/dev/null", O_RDWR);
        ::dup2(none, 0);
        ::dup2(none, 1);
        ::dup2(err[1], 2);
        ::close(err[0]);
        // The pointers lead into args, which lives until execv replaces the process; the cast only
        // satisfies execv's signature. If execv returns at all it has failed, and the child leaves
        // with 127.
        std::vector<char*> argv{const_cast<char*>(QM_TEST_SERVER_BIN)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QM_TEST_SERVER_BIN, argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    ProgramRun run;
    char buffer[4096];
    // Reads to the end before waitpid: a child with more to say than the pipe holds would block,
    // and waiting for it first would never finish. The end comes only because the parent closed
    // its own write end.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        run.err.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal becomes 128 plus its number, so signal 11 gives 139 and cannot pass for
    // the expected 1 or 2.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string firstLine(const std::string& text) {
    // Without a newline, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
}

TEST(ServerProgramTest, ABadNumberOrAnUnwritableAccountsFileEndsItAtStart) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string firstLine;  // empty: only the code and the usage are checked
    };
    const std::string missing = "/nonexistent-quillmoor-dir/accounts.json";
    // Code 2 stands for a value refused with the usage text, code 1 for a well-formed option whose
    // file cannot be used.
    const Case cases[] = {
        {"a turn of NaN seconds", {"--turn-seconds", "nan"}, 2, ""},
        {"a turn of infinite seconds", {"--turn-seconds", "inf"}, 2, ""},
        {"a negative turn", {"--turn-seconds", "-1"}, 2, ""},
        {"a turn of 0 seconds", {"--turn-seconds", "0"}, 2, ""},
        {"a search matched after NaN seconds", {"--seek-match", "nan"}, 2, ""},
        {"an idle limit of 0", {"--idle-seconds", "0"}, 2, ""},
        {"accounts in a folder that does not exist", {"--accounts", missing}, 1,
         "--accounts: " + missing + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runServer(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        if (!c.firstLine.empty()) {
            EXPECT_EQ(firstLine(run.err), c.firstLine);
        }
        if (c.code == 2) {
            EXPECT_NE(run.err.find("usage: quillmoor-test-server"), std::string::npos) << run.err;
        }
    }
    // The same options with sound values start it (and standard input's end stops it).
    const ProgramRun good = runServer({"--turn-seconds", "2.5", "--seek-match", "0", "--idle-seconds", "30"});
    EXPECT_EQ(good.code, 0) << good.err;
}

}  // namespace
