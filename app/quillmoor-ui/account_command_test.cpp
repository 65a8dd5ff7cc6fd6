// The account screens drawn through the tool.
#include <gtest/gtest.h>

#include "account_command.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

// Puts the command word in front, so the cases list only what follows it. A missing result fails
// the test without stopping it, and the default result keeps the empty optional from being read.
UiToolResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "account");
    auto r = runAccountCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

bool has(const std::string& out, const std::string& line) {
    return out.find(line) != std::string::npos;
}

TEST(AccountCommand, FillsTheFieldsPressesTheMainButtonAndMasksWhatItSent) {
    // args[0] is the screen and also names the files read back. Each text in lines must occur
    // somewhere in the printed output, and none of those in absent may.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    };
    // The short password abc has 3 characters where the hint asks for 6, so its field is invalid
    // and no frame is queued. The name change passes no --changes, so the count is 0 and the free
    // button is the one pressed.
    const Case cases[] = {
        {"a sign-in in lower case, the password masked",
         {"sign-in", "--field", "email=Me@Mail.org", "--field", "password=secret1"},
         {"field email valid=1", "\"mail\":\"me@mail.org\""},
         {"secret1"}},
        {"a short password marked and nothing sent",
         {"sign-in", "--field", "email=me@mail.org", "--field", "password=abc"},
         {"field password valid=0 text=A password has at least 6 characters"},
         {"sent: "}},
        {"a verification code upper-cased",
         {"verify", "--field", "email=me@mail.org", "--field", "password=secret1", "--field", "code=abc123"},
         {"\"code\":", "verifyEmail"},
         {"secret1"}},
        {"a sign-up without consent sends nothing",
         {"sign-up", "--field", "username=Robin1", "--field", "email=r@mail.org", "--field",
          "password=secret1", "--field", "passwordverify=secret1"},
         {"field username valid=1"},
         {"sent: "}},
        {"a change of password",
         {"change", "--field", "prevpassword=oldpass1", "--field", "password=newpass2", "--field",
          "passwordverify=newpass2"},
         {"changePassword"},
         {"oldpass1", "newpass2"}},
        {"a free name change buys it",
         {"change-name", "--field", "username=Robin22"},
         {"CHANGE_USERNAME", "Robin22"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder: two of them show the sign-in screen and would write the
        // same file names.
        platform::TempFolder folder("qm-account");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--out", folder.path.string()});
        const auto r = run(args);
        // Stops at the first failing run, since the checks below read files that such a run may
        // not have written.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const auto& line : c.lines)
            EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
        for (const auto& line : c.absent)
            EXPECT_FALSE(has(r.out, line)) << line << "\n" << r.out;
        const auto image = platform::decodeImage(readFile(folder.path / ("account-" + c.args[0] + ".png")));
        EXPECT_TRUE(image);
        const std::string dump = readFile(folder.path / ("account-" + c.args[0] + ".txt"));
        EXPECT_FALSE(dump.empty());
        for (const auto& line : c.absent) {
            // The text "sent: " marks a printed line and is no secret, so only the passwords are
            // looked for in the dump.
            if (line != "sent: ") {
                EXPECT_FALSE(has(dump, line)) << "the dump shows no secret";
            }
        }
    }
}

// The three runs fail for different reasons: a screen missing from the table, an unknown kind, and
// a known kind without '='. All give 2 before an engine is made. --out is passed each time, so
// that a missing required option is not what gets refused.
TEST(AccountCommand, RefusesUnknownScreensAndFields) {
    platform::TempFolder folder("qm-account");
    EXPECT_EQ(run({"sign-out", "--out", folder.path.string()}).exitCode, 2);
    EXPECT_EQ(run({"sign-in", "--field", "colour=red", "--out", folder.path.string()}).exitCode, 2);
    EXPECT_EQ(run({"sign-in", "--field", "email", "--out", folder.path.string()}).exitCode, 2);
}

}  // namespace
}  // namespace qm::tools
