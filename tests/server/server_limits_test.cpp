// The local servers facing many clients and failing peers: out of descriptors, idle and
// never-reading clients, the accounts file and the frames file.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <deque>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "server/battle_peer.h"
#include "server/http_fixture_server.h"
#include "server/loopback_client.h"
#include "server/test_game_server.h"

namespace qm::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A TCP connection to the loopback port; -1 when it cannot be made.
int connectTo(std::uint16_t port) {
    // The descriptor belongs to the caller, who closes it; on the failure path below it is closed
    // here.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends `request` and reads until the end of the answer's head; what came (empty when nothing
// came within `limit`).
std::string exchange(int fd, const std::string& request, std::chrono::milliseconds limit = 5s) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it, SIGPIPE
    // would end the whole test program.
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return {};
    std::string got;
    // One deadline covers the whole exchange. Each poll() gets only the time left, so a server
    // that trickles bytes can't stretch the limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    // An empty line ends an HTTP head. The last recv() may bring bytes from beyond it, and a
    // timeout or a closed connection returns whatever part had arrived, so callers compare only
    // the start.
    while (got.find("\r\n\r\n") == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// A WebSocket upgrade written by hand, so that a test can hold the bare socket and decide for
// itself whether anything is read or answered afterwards.
const std::string kUpgrade =
    "GET /Controller/ HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
const std::string kGet = "GET /missing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// Lines the server logs, from its thread.
struct LogLines {
    std::mutex mutex;
    std::vector<std::string> lines;
    // The returned function keeps a pointer to this object, so the object must stay at its address
    // for as long as a server may log into it.
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
    }
    bool has(const std::string& part) {
        // Taken here as well as in the sink, since the test polls has() while the server's thread
        // appends.
        std::lock_guard lock(mutex);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// Every descriptor this process may still open taken, until release(): the next accept fails.
class DescriptorsTaken {
  public:
    // Fills the descriptor table after lowering its limit, so only a few files have to be opened.
    // If the highest open descriptor is 11, the limit becomes 13 and numbers 0 to 12 may be used;
    // the loop then opens /dev/null into each gap until open() fails.
    DescriptorsTaken() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        int highest = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets release()
        // raise the soft one again without privileges.
        lowered.rlim_cur = static_cast<rlim_t>(highest + 2);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held_.push_back(fd);
    }
    ~DescriptorsTaken() { release(); }
    // One descriptor given back, for the test's own connection.
    void freeOne() {
        if (!held_.empty()) {
            ::close(held_.back());
            held_.pop_back();
        }
    }
    // May run twice, once by hand and once from the destructor: the list is empty by then, and
    // setting the saved limit again changes nothing.
    void release() {
        for (int fd : held_)
            ::close(fd);
        held_.clear();
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

  private:
    rlimit saved_{};
    std::vector<int> held_;
};

// The server is already listening when the shortage begins. The kernel completes the client's
// connection on its own and queues it, so connectTo() succeeds although accept() can't get a
// descriptor. Once the descriptors are back, the same queued connection must be accepted and
// answered.
TEST(ServerLimitsTest, AListenerOutOfDescriptorsAcceptsAgainOnceSomeAreFree) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime needs descriptors of its own while every one is taken.
    GTEST_SKIP() << "not under the sanitizers";
#endif
    struct Case {
        const char* name;
        std::function<std::uint16_t(LogLines&)> start;
        std::string request;
        std::string answer;
    };
    // The servers log into these until they stop, after the loop: made before them, gone after.
    std::deque<LogLines> logs;
    TestGameServer game;
    HttpFixtureServer http;
    const Case cases[] = {
        {"the game server",
         [&](LogLines& log) {
             game.setLog(log.sink());
             game.start();
             return game.port();
         },
         kUpgrade, "HTTP/1.1 101"},
        {"the HTTP server",
         [&](LogLines& log) {
             http.setLog(log.sink());
             http.start();
             return http.port();
         },
         kGet, "HTTP/1.1 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A deque keeps references to its elements valid when it grows, so the first server's sink
        // still points at its own lines during the second row.
        LogLines& log = logs.emplace_back();
        const std::uint16_t port = c.start(log);
        ASSERT_NE(port, 0);
        int fd = -1;
        {
            // The scope sets the length of the shortage: its end gives the descriptors back before
            // the request is sent. The single freed slot is used up by the test's own socket,
            // which leaves none for the server's accept().
            DescriptorsTaken taken;
            taken.freeOne();
            fd = connectTo(port);
            ASSERT_GE(fd, 0);
            // The server has met the shortage before any descriptor comes back.
            ASSERT_TRUE(TestGameServer::waitUntil([&] { return log.has("accept: "); }, 5000ms));
        }
        const std::string answer = exchange(fd, c.request);
        ::close(fd);
        EXPECT_EQ(answer.substr(0, c.answer.size()), c.answer) << answer;
    }
}

TEST(ServerLimitsTest, AConnectionSilentPastTheIdleLimitIsClosed) {
    TestGameServer server;
    LogLines log;
    server.setLog(log.sink());
    server.setIdleTimeout(1s);
    ASSERT_TRUE(server.start());
    // Upgraded, then it neither sends nor reads (the server's pings go unanswered).
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(exchange(fd, kUpgrade).substr(0, 12), "HTTP/1.1 101");
    // Waits for the count to reach 1 first. Otherwise the wait for 0 below could succeed before
    // the server had counted the connection at all.
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
    // Ten seconds for a limit of one leaves room for a slow machine; waitUntil() is given the
    // longest wait, not the expected one.
    EXPECT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 0; }, 10000ms));
    EXPECT_TRUE(log.has("closed, idle"));
    ::close(fd);
}

TEST(ServerLimitsTest, AClientThatNeverReadsIsDroppedOnceItsQueuePassesTheLimit) {
    TestGameServer server;
    LogLines log;
    server.setLog(log.sink());
    // 1 << 20 is 1,048,576, set low so that the test reaches the limit with a modest amount of
    // data.
    server.setSendQueueLimit(1 << 20);
    ASSERT_TRUE(server.start());
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(exchange(fd, kUpgrade).substr(0, 12), "HTTP/1.1 101");
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 1; }));
    // Far more than the socket's buffers take.
    const std::string frame = "{\"message\":\"status\",\"pad\":\"" + std::string(100 * 1024, 'x') + "\"}";
    // Each frame is a little over 102,400 bytes, so 400 of them would come to about 41 MB. The
    // loop stops as soon as the server has dropped the client, which normally leaves most of them
    // unsent.
    for (int i = 0; i < 400 && server.openConnections() == 1; ++i)
        server.push(frame);
    // `fd` is still open on this side, so the count can only have dropped because the server
    // closed its end.
    EXPECT_EQ(server.openConnections(), 0u);
    EXPECT_TRUE(log.has("dropped"));
    ::close(fd);
    // Others are still served.
    LoopbackClient other(server.port());
    other.send(R"({"message":"ping","id":2})");
    const auto reply = other.readWithin(5s);
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->find("pingResult"), std::string::npos);
}

class ServerFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running at the same
        // time don't share files. Anything left in it by an earlier process with the same id is
        // removed first.
        dir = fs::temp_directory_path() /
              ("qm-server-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ServerFilesTest, TheAccountsFileIsReadableByItsOwnerOnly) {
    const fs::path file = dir / "accounts.json";
    // A file of an earlier run, readable by all.
    std::ofstream(file) << "[]\n";
    // Starts from 0644 so that the final 0600 has to come from the server's write, whatever umask
    // the test runs under.
    fs::permissions(file, fs::perms(0644));
    TestGameServer server;
    ASSERT_TRUE(server.setAccountsFile(file.string()));
    ASSERT_TRUE(server.start());
    LoopbackClient client(server.port());
    client.send(R"({"message":"login","id":1,"guestProvider":"android","uid":"owner-only"})");
    ASSERT_TRUE(client.readWithin(5s));
    // Polls the file itself, so the test doesn't depend on whether the account is written before
    // or after the login is answered.
    ASSERT_TRUE(TestGameServer::waitUntil([&] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str().find("owner-only") != std::string::npos;
    }));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(dir / "accounts.json.tmp"));
}

TEST_F(ServerFilesTest, AnAccountsFileThatCannotBeWrittenIsTold) {
    struct Case {
        const char* name;
        fs::path file;
        const char* reason;
    };
    fs::create_directories(dir / "locked");
    // 0500 lets the owner list and enter the folder but not create files in it.
    fs::permissions(dir / "locked", fs::perms(0500));
    const bool root = ::geteuid() == 0;  // root writes anywhere: that row tells nothing
    const Case cases[] = {
        {"a folder that does not exist", dir / "none" / "accounts.json", "No such file or directory"},
        {"a folder that takes no files", dir / "locked" / "accounts.json", "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (root && std::string(c.reason) == "Permission denied")
            continue;
        // A new server for each row, never started: the check on the accounts file works before
        // start().
        TestGameServer server;
        ASSERT_TRUE(server.setAccountsFile(c.file.string()));
        std::string error;
        EXPECT_FALSE(server.checkAccountsFileWritable(&error));
        EXPECT_EQ(error, c.file.string() + ": " + c.reason);
    }
    TestGameServer writable;
    ASSERT_TRUE(writable.setAccountsFile((dir / "accounts.json").string()));
    EXPECT_TRUE(writable.checkAccountsFileWritable());
    // A successful check must leave no temporary file behind.
    EXPECT_FALSE(fs::exists(dir / "accounts.json.tmp"));
    fs::permissions(dir / "locked", fs::perms(0700));
}

TEST_F(ServerFilesTest, TheFramesFileMasksPasswordsAndTheServerKeepsNoFrame) {
    const fs::path frames = dir / "frames.txt";
    TestGameServer server;
    server.setKeepReceived(false);
    std::ostringstream lines;
    BattlePeerOptions options;
    options.framesFile = frames.string();
    BattlePeer peer(server, options, lines);
    ASSERT_TRUE(server.start());
    LoopbackClient client(server.port());
    // The four passwords share one beginning, so a single search below covers them all.
    const char* const sent[] = {
        R"({"message":"signUp","id":2,"mail":"a@b.c","password":"Hunter2-signup"})",
        R"({"message":"resetPassword","id":3,"code":"ABC123","password":"Hunter2-reset"})",
        R"({"message":"changePassword","id":4,"oldPassword":"Hunter2-old","newPassword":"Hunter2-new"})",
    };
    for (const char* frame : sent) {
        client.send(frame);
        // Waiting for each answer means that the server has handled the frame before the file is
        // read. The peer is still alive at that point, so the test also needs the lines to be on
        // disk without its destructor.
        ASSERT_TRUE(client.readWithin(5s));
    }
    std::ifstream in(frames);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    // Proves that frames were written at all; the search for passwords would also succeed on an
    // empty file.
    EXPECT_NE(written.find("\"message\":\"signUp\""), std::string::npos) << written;
    EXPECT_NE(written.find("\"message\":\"changePassword\""), std::string::npos) << written;
    EXPECT_EQ(written.find("Hunter2"), std::string::npos) << written;
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
}  // namespace qm::testing
