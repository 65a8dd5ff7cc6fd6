/*
 * Tests httpGet against real files and small socket servers on loopback, so the whole path through
 * libcurl runs without an outside network. Each server does its work on a thread of its own and is
 * reached through url(). A test starts a request, polls it with waitDone and then checks the
 * error, status and body, and in some cases what the server received. Servers and temporary files
 * are declared before the requests that use them, so the requests are destroyed first.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace qm::platform {
namespace {

// Polls like the main thread does; the deadline only keeps a broken build from hanging.
bool waitDone(const HttpRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.isDone()) {
        // The steady clock is not moved by changes to the system time, so the wait can't be cut
        // short or stretched by one.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Returns a listening socket and its port, or -1 with port left as it was. Binding to port 0 lets
// the system pick a free port, which getsockname reads back, so test programs running side by side
// don't collide. Clients can connect as soon as this returns, even before a server thread reaches
// accept.
int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// A one-connection HTTP server on loopback that answers with a fixed response, or with
// nothing at all when the response is empty (it then holds the connection until it goes).
class OneShotServer {
  public:
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        // Done before the thread starts, so fd_ is set when the thread reads it and url() has the
        // port as soon as the constructor returns.
        fd_ = listenOnLoopback(port_);
        thread_ = std::thread([this] {
            // Blocks until a client connects. When none does, as in the refused header test, the
            // shutdown in the destructor ends the wait on Linux with a negative result.
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buf[1024];
            // The head can arrive in several pieces, so reading goes on to the blank line that
            // ends it. A GET has no body after that.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            {
                // Stored before the response is sent, so a test whose request has completed finds
                // the whole head in request().
                std::lock_guard lock(mutex_);
                request_ = request;
            }
            if (!response_.empty()) {
                ::send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
            } else {
                // recv returns 0 once the client closes its end, and that is what ends this
                // thread.
                while (::recv(client, buf, sizeof buf, 0) > 0) {
                }
            }
            ::close(client);
        });
    }
    // Joins the server thread, which may be waiting for its client to leave. A request must
    // therefore be gone before its server, or this could block.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/jsons/all.zip";
    }
    // The request line and headers received, empty before a client has sent them.
    std::string request() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

  private:
    std::string response_;
    mutable std::mutex mutex_;
    std::string request_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A one-connection HTTP server that announces a large body and then sends one byte of it every
// 100 ms (10 bytes a second) until the client goes.
class TrickleServer {
  public:
    TrickleServer() {
        fd_ = listenOnLoopback(port_);
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // At ten bytes a second the announced 1,000,000 bytes would take 100,000 seconds, more
            // than a day, so in a test it is the client's own limits that end the transfer.
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
            bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            while (open && !stop_) {
                // MSG_NOSIGNAL turns a send to a client that has gone into a failed call, which
                // ends the loop; a SIGPIPE would end the whole test program.
                open = ::send(client, "x", 1, MSG_NOSIGNAL) > 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ::close(client);
        });
    }
    ~TrickleServer() {
        // Must come before the join: the loop looks at the flag between bytes, about every 100 ms.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/jsons/all.zip";
    }

  private:
    std::atomic<bool> stop_{false};
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A file that lives as long as the object. The process id and the counter make the name, such as
// qm_http_4711_0, so parallel test programs and several files in one test stay apart.
struct TempFile {
    explicit TempFile(const std::string& bytes)
        : path(std::filesystem::temp_directory_path() /
               ("qm_http_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its url is used.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::string url() const { return "file://" + path.string(); }
    std::filesystem::path path;
    static inline int counter = 0;
};

TEST(HttpClient, DownloadsAFileUrlOnItsThread) {
    // At 300,000 bytes the body is larger than one libcurl write block (16 KB by default), so
    // onWrite has to join several. As 7 is odd, i * 7 runs through all 256 byte values, zero and
    // line breaks included: i = 37 gives 259, stored as 3.
    std::string body(300'000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    const TempFile file(body);
    auto request = httpGet(file.url());
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->error(), "");
    // An exact comparison works because run stores 1.0 itself on success.
    EXPECT_EQ(request->progress(), 1.0);
    EXPECT_EQ(request->bytesReceived(), body.size());
    EXPECT_EQ(request->takeBytes(), body);
    EXPECT_EQ(request->takeBytes(), "") << "the body is handed over once";
}

TEST(HttpClient, ReadsAnHttpBodyAndStatus) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    auto request = httpGet(server.url());
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->takeBytes(), "hello");
}

TEST(HttpClient, FailuresGiveAnErrorTextAndNoBody) {
    int refusedPort = 0;
    ::close(listenOnLoopback(refusedPort));  // nothing listens there any more
    // Twice the 1024 bytes that small allows.
    const TempFile large(std::string(2048, 'x'));
    OneShotServer notFound(
        "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    // With no Content-Length there is nothing to refuse up front, so the limit is met in onWrite
    // while the body arrives. The status line has been read by then, hence the 200 in the table.
    OneShotServer unsizedLarge("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                               std::string(4096, 'y'));
    HttpOptions small;
    small.maxBytes = 1024;

    const struct {
        const char* name;
        std::string url;
        HttpOptions options;
        long status;
    } cases[] = {
        {"connection refused",
         "http://127.0.0.1:" + std::to_string(refusedPort) + "/all.zip",
         {},
         0},
        {"missing file", "file:///nonexistent/qm/all.zip", {}, 0},
        {"file over the size limit", large.url(), small, 0},
        {"status 404", notFound.url(), {}, 404},
        {"body over the size limit without a length", unsizedLarge.url(), small, 200},
        {"protocol not allowed", "ftp://127.0.0.1/all.zip", {}, 0},
    };
    // Each server answers a single connection, so a new HTTP case needs a server of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = httpGet(c.url, c.options);
        ASSERT_TRUE(waitDone(*request));
        EXPECT_NE(request->error(), "");
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->takeBytes(), "");
    }
}

TEST(HttpClient, SendsTheRequestHeadersInOrder) {
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    OneShotServer server(ok);
    HttpOptions options;
    // The blank in the value of token is allowed; blanks are refused in names only.
    options.headers = {{"Accept", "application/json"}, {"token", "abc 123"}, {"X-Empty", ""}};
    auto request = httpGet(server.url(), options);
    ASSERT_TRUE(waitDone(*request));
    EXPECT_EQ(request->error(), "");
    const std::string head = server.request();
    // The line breaks on both sides make this match a whole header line, not a part of one.
    const auto accept = head.find("\r\nAccept: application/json\r\n");
    const auto token = head.find("\r\ntoken: abc 123\r\n");
    // npos is the largest value of its type, so a missing token line would pass the order check
    // below if it were not ruled out first.
    ASSERT_NE(accept, std::string::npos) << head;
    ASSERT_NE(token, std::string::npos) << head;
    EXPECT_LT(accept, token) << head;
    EXPECT_NE(head.find("\r\nX-Empty:\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.find("Accept: */*"), std::string::npos) << "ours replaces curl's own\n" << head;

    // A second request without options shows that headers belong to one request and don't carry
    // over to the next.
    OneShotServer plain(ok);
    auto noHeaders = httpGet(plain.url());
    ASSERT_TRUE(waitDone(*noHeaders));
    EXPECT_EQ(plain.request().find("token:"), std::string::npos) << plain.request();
}

TEST(HttpClient, AHeaderThatCouldSplitTheRequestIsRefusedBeforeSending) {
    const struct {
        const char* name;
        std::pair<std::string, std::string> header;
    } cases[] = {
        {"line break in the value", {"token", "abc\r\nX-Injected: 1"}},
        {"bare line feed in the value", {"token", "abc\nGET / HTTP/1.1"}},
        {"colon in the name", {"to:ken", "abc"}},
        {"blank in the name", {"to ken", "abc"}},
        {"empty name", {"", "abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        HttpOptions options;
        // The good header comes first, so a list has already been started when the bad one is
        // found and has to be released.
        options.headers = {{"Accept", "application/json"}, c.header};
        auto request = httpGet(server.url(), options);
        ASSERT_TRUE(waitDone(*request));
        EXPECT_NE(request->error().find("Bad request header"), std::string::npos)
            << request->error();
        // Each value in the table contains abc, so this check covers bad names as well as bad
        // values.
        EXPECT_EQ(request->error().find("abc"), std::string::npos) << "values stay out of the text";
        EXPECT_EQ(request->status(), 0);
        EXPECT_EQ(server.request(), "") << "nothing reached the server";
    }
}

TEST(HttpClient, ATrickleEndsInAnErrorByTheMinimumRateOrTheDeadline) {
    // Each case disarms the other limit, so just one can end the transfer: the first has no
    // deadline, the second a minimum of 1 byte a second against the 10 that arrive.
    struct Case {
        const char* name;
        HttpOptions options;
        const char* error;  // a part of curl's text
    } cases[] = {
        {.name = "ten bytes a second under a minimum of a hundred",
         .options = {.stallTimeoutSeconds = 1, .minBytesPerSecond = 100, .totalTimeoutSeconds = 0},
         .error = "too slow"},
        {.name = "ten bytes a second above the minimum stop at the deadline",
         .options = {.stallTimeoutSeconds = 60, .minBytesPerSecond = 1, .totalTimeoutSeconds = 1},
         .error = "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrickleServer trickle;
        auto request = httpGet(trickle.url(), c.options);
        ASSERT_TRUE(waitDone(*request));
        // libcurl gives both endings the same error code, so only the text tells them apart.
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        // Some bytes did arrive, but a failed transfer hands out none of them.
        EXPECT_TRUE(request->takeBytes().empty());
    }
    // The defaults cut the two bytes a second of a hostile peer, and a download has an end.
    const HttpOptions defaults;
    EXPECT_GT(defaults.minBytesPerSecond, 2);
    EXPECT_GT(defaults.totalTimeoutSeconds, 0);
}

TEST(HttpClient, DestroyingARunningRequestAbortsIt) {
    OneShotServer silent("");
    auto request = httpGet(silent.url());
    EXPECT_FALSE(request->isDone());
    // The destructor requests a stop and joins the worker. On an idle connection libcurl calls
    // onProgress about once a second, so this can take around that long.
    request.reset();  // must return although the server never answers
}

}  // namespace
}  // namespace qm::platform
