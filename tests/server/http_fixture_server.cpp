/*
 * Answers HTTP requests from a table or a folder on one thread that runs the io_context. The
 * public methods forward to Impl, whose state is split in two: the listener, the held port and the
 * log are changed by tasks that runOnIo posts to that thread, while the table, the root and the
 * recorded targets are guarded by mutex_. A connection passes from accept through one read to
 * answer, which asks lookup for the status and body, writes them and shuts down the sending side.
 * stop swaps the listener for a socket that only holds the port, and start takes the port back
 * from it.
 */
#include "server/http_fixture_server.h"

#include "server/loopback_port.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace qm::testing {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace {
// An accept that failed (out of descriptors, most often) is tried again after this pause.
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
// A connection that has not sent its request, or not taken its answer, by then is closed.
constexpr auto kConnectionTimeout = std::chrono::seconds(30);

struct Answer {
    int status = 404;
    std::string body;
};

// The file a request path names below `root`, or none.
std::optional<std::filesystem::path> fileBelow(const std::filesystem::path& root,
                                               std::string_view path) {
    if (root.empty() || path.empty() || path.front() != '/')
        return std::nullopt;
    std::filesystem::path relative;
    std::size_t from = 1;
    // Takes one segment a round, dropping empty ones and "."; "/a//./b" becomes a/b. Percent
    // escapes are not decoded. `to` is clamped to the length, so the last segment sets `from` past
    // the end and the loop stops.
    while (from <= path.size()) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string_view part = path.substr(from, to - from);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            relative /= std::string(part);
        from = to + 1;
    }
    std::error_code ec;
    // weakly_canonical resolves links but accepts a path that does not exist, so a missing file is
    // turned away only by the is_regular_file check.
    const auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        return std::nullopt;
    const auto file = std::filesystem::weakly_canonical(base / relative, ec);
    if (ec)
        return std::nullopt;
    // A link may still lead out of the root.
    const auto [rootEnd, fileAt] =
        std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // The comparison goes by path components, not text: with root /srv/www, /srv/www2/a differs at
    // the second name. A folder gives none as well, so "/" is not served from the root.
    if (rootEnd != base.end() || !std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return file;
}
}  // namespace

class HttpFixtureServer::Impl {
  public:
    // Owned by the handlers of its pending operation: the stream, buffer and messages must outlive
    // it, and the socket closes when the last handler lets go.
    struct Connection {
        explicit Connection(tcp::socket s) : stream(std::move(s)) {}
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
    };

    // Without the work guard run() would return at once, as nothing is pending yet.
    Impl() : work_(asio::make_work_guard(io_)), thread_([this] { io_.run(); }) {}
    // The thread is joined before any member goes away, since its handlers use them; connections
    // still open are dropped unanswered.
    ~Impl() {
        runOnIo([this] {
            closeAcceptor();
            placeholder_.reset();
        });
        io_.stop();
        thread_.join();
    }

    // Runs `f` on the I/O thread and waits for it, so `f` may capture locals by reference. Calling
    // it from that thread, such as from the log callback, would wait forever.
    template <class F>
    void runOnIo(F&& f) {
        std::promise<void> done;
        auto future = done.get_future();
        asio::post(io_, [&] {
            f();
            done.set_value();
        });
        future.wait();
    }

    bool start(std::uint16_t port) {
        bool ok = false;
        runOnIo([&] {
            // A server that already listens keeps its listener, and start returns false.
            if (acceptor_)
                return;
            beast::error_code ec;
            // The held port has to be released before it can be bound again. Port 0 then means the
            // previous port, so URLs handed out before stop() stay valid.
            if (placeholder_) {
                placeholder_->close(ec);
                placeholder_.reset();
                if (port == 0)
                    port = port_;
            }
            auto acceptor = listenOnLoopback(io_, port);
            if (!acceptor)
                return;
            port_ = acceptor->local_endpoint().port();
            acceptor_ = std::move(acceptor);
            ++acceptGeneration_;
            accept();
            ok = true;
        });
        return ok;
    }

    void closeAcceptor() {
        if (!acceptor_)
            return;
        beast::error_code ec;
        acceptor_->close(ec);
        acceptor_.reset();
    }

    void stop() {
        runOnIo([this] {
            if (!acceptor_)
                return;
            // The listener goes first so that its port is free to bind. Connections already
            // accepted are still answered.
            closeAcceptor();
            // Bound but not listening: connections are refused and the port is not handed out.
            placeholder_ = reserveLoopbackPort(io_, port_);
        });
    }

    void accept() {
        acceptor_->async_accept([this, generation = acceptGeneration_](const beast::error_code& ec,
                                                                       tcp::socket socket) {
            // After a quick stop and start acceptor_ is set again, so only the generation (say 1
            // against 2) tells a leftover handler that its listener is gone.
            if (!acceptor_ || generation != acceptGeneration_ ||
                ec == asio::error::operation_aborted)
                return;
            if (ec) {
                // The listener stays: the next connection is taken once some have closed.
                if (log_)
                    log_("accept: " + ec.message());
                auto timer = std::make_shared<asio::steady_timer>(io_, kAcceptRetry);
                timer->async_wait([this, timer, generation](const beast::error_code& e) {
                    if (!e && acceptor_ && generation == acceptGeneration_)
                        accept();
                });
                return;
            }
            auto c = std::make_shared<Connection>(std::move(socket));
            c->stream.expires_after(kConnectionTimeout);
            // A failed or timed-out read just releases the connection: no answer is sent and no
            // target recorded.
            http::async_read(c->stream, c->buffer, c->request,
                             [this, c](const beast::error_code& e, std::size_t) {
                                 if (!e)
                                     answer(c);
                             });
            // The next accept does not wait for this request, so a slow client holds up no other.
            accept();
        });
    }

    // Records the target whole but looks it up without the query: "/a?x=1" is found as "/a".
    Answer lookup(const std::string& target) {
        {
            // In a scope of its own, because the mutex is not recursive and is locked again below.
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
        }
        const std::string path = target.substr(0, target.find('?'));
        std::lock_guard lock(mutex_);
        if (const auto it = table_.find(path); it != table_.end())
            return it->second;
        // Read anew for each request, so a changed file shows at once.
        if (const auto file = fileBelow(root_, path)) {
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            return {200, text.str()};
        }
        return {404, "not found"};
    }

    // The request's method is not looked at, and every answer, files and 404 included, is labelled
    // JSON.
    void answer(const std::shared_ptr<Connection>& c) {
        const Answer a = lookup(std::string(c->request.target()));
        c->response.version(c->request.version());
        c->response.result(static_cast<http::status>(a.status));
        c->response.set(http::field::content_type, "application/json");
        c->response.keep_alive(false);
        c->response.body() = a.body;
        // Derives Content-Length from the body, so it has to follow the body's assignment.
        c->response.prepare_payload();
        c->stream.expires_after(kConnectionTimeout);
        http::async_write(c->stream, c->response, [c](const beast::error_code&, std::size_t) {
            beast::error_code ec;
            c->stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        });
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::unique_ptr<tcp::acceptor> acceptor_;
    std::unique_ptr<tcp::socket> placeholder_;
    std::uint16_t port_ = 0;
    // Bumped by each start, so that an accept retry of an earlier listener never runs.
    std::uint64_t acceptGeneration_ = 0;
    std::function<void(const std::string&)> log_;

    // Guards the table, the root and the requests below, shared by callers and the I/O thread.
    mutable std::mutex mutex_;
    std::map<std::string, Answer> table_;
    std::filesystem::path root_;
    std::vector<std::string> requests_;

    // Declared last, as members are built in this order and the thread uses the others once it
    // starts.
    std::thread thread_;
};

HttpFixtureServer::HttpFixtureServer() : impl_(std::make_unique<Impl>()) {}
HttpFixtureServer::~HttpFixtureServer() = default;

bool HttpFixtureServer::start(std::uint16_t port) {
    return impl_->start(port);
}
// Once this returns, the previous callback is no longer running and will not be called again.
void HttpFixtureServer::setLog(std::function<void(const std::string&)> log) {
    impl_->runOnIo([&] { impl_->log_ = std::move(log); });
}
void HttpFixtureServer::stop() {
    impl_->stop();
}
// 0 until a start succeeds; kept after stop().
std::uint16_t HttpFixtureServer::port() const {
    return impl_->port_;
}
std::string HttpFixtureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void HttpFixtureServer::setResponse(const std::string& path, int status, std::string body) {
    std::lock_guard lock(impl_->mutex_);
    impl_->table_[path] = {status, std::move(body)};
}
void HttpFixtureServer::removeResponse(const std::string& path) {
    std::lock_guard lock(impl_->mutex_);
    impl_->table_.erase(path);
}
void HttpFixtureServer::setRoot(std::filesystem::path root) {
    std::lock_guard lock(impl_->mutex_);
    impl_->root_ = std::move(root);
}

// A copy. A target is recorded before its answer is sent, so a client holding its answer finds it
// here.
std::vector<std::string> HttpFixtureServer::requests() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->requests_;
}
std::size_t HttpFixtureServer::requestCount() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->requests_.size();
}

}  // namespace qm::testing
