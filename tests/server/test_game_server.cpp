/*
 * Plays the game's backend over a local websocket on an I/O thread of its own. A connection goes
 * from accept through the HTTP upgrade into a read loop; a frame is parsed, answered by a
 * registered responder, the login, the collection records or the JSON fixtures, in that order, and
 * the replies leave through an outbox with one write in flight. A login stamps its account on the
 * connection, and collection requests act on that account. Most public calls post their work to
 * the I/O thread and wait for it; counters and records that tests poll are guarded by a mutex
 * instead.
 */
#include "server/test_game_server.h"

#include "server/account_records.h"
#include "server/loopback_port.h"
#include "server/request_members.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace qm::testing {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace http = boost::beast::http;
namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;
using json = nlohmann::json;

namespace {
// Stands between the JSON part of a frame and its body, both in requests that arrive and in status
// frames that go out.
constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";
// An accept that failed (out of descriptors, most often) is tried again after this pause.
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
// A connection that has not sent its upgrade by then is closed.
constexpr auto kHandshakeTimeout = std::chrono::seconds(30);
// A read buffer grown by a large frame gives its memory back above this.
constexpr std::size_t kKeptReadBuffer = 64 * 1024;

// Frames nest a handful of levels; a deeper one is refused before it is parsed, so that no walk
// of it (a copy, a dump) can run out of stack.
constexpr int kMaxFrameDepth = 64;

// Whether objects and lists in `text` (both parts of a frame) nest deeper than kMaxFrameDepth;
// brackets inside strings do not count.
bool nestedTooDeep(std::string_view text) {
    // One pass with a counter and a flag, without recursion, so the check itself cannot run out of
    // stack. The 64th open bracket still passes; the 65th ends the scan.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. In a string ending with two backslashes the second is the one skipped, and
            // the quote after it closes the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxFrameDepth)
                return true;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The depth stays at zero on stray closing brackets; going negative would let a later
            // run of opening brackets nest deeper than the limit unnoticed.
            --depth;
        }
    }
    return false;
}

// Whether a frame goes by `name` (TestGameServer::hangAfter).
bool namedAs(const std::string& text, const std::string& name) {
    // This runs before frameStep has checked the depth, so the check is needed here too, ahead of
    // the parse.
    if (nestedTooDeep(text))
        return false;
    const json frame = json::parse(text, nullptr, false);
    if (!frame.is_object())
        return false;
    const auto textOf = [](const json& object, const char* key) {
        const auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string message = textOf(frame, "message");
    if (message.empty())
        return false;
    if (message == name)
        return true;
    // The name may also be that of the inner request, found in the content of an envelope.
    if (const auto content = frame.find("content");
        content != frame.end() && content->is_object() && textOf(*content, "message") == name)
        return true;
    const auto type = frame.find("type");
    // The last form joins the message with its integer type: a frame with message "move" and type
    // 3 goes by "move:3".
    return type != frame.end() && type->is_number_integer() &&
           message + ":" + std::to_string(type->get<std::int64_t>()) == name;
}

// Writes `text` to `path` readable by its owner only; the system's reason when it cannot.
std::optional<std::string> writePrivateFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::string(std::strerror(errno));
    // A file left by an earlier run keeps its mode through O_TRUNC.
    ::fchmod(fd, 0600);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal that interrupts the write before any byte went out is no failure; the loop
        // tries again from the same offset. A short write goes round the loop for the rest.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The reason is taken before close, which may set errno itself.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return why;
        }
        done += static_cast<std::size_t>(n);
    }
    // Closing can report a write error that was held back until then, so its result decides
    // success as well.
    if (::close(fd) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

// Never fails: `text` keeps the whole frame, and a JSON part that does not parse becomes null,
// which leaves the request without name and id and therefore without a reply. A frame
// {"id":1}#BODY_SEPARATOR#{"a":2} gives the JSON {"id":1} and the body {"a":2}. A separator at the
// very start does not split.
TestGameServer::Request parseRequest(const std::string& text) {
    TestGameServer::Request r;
    r.text = text;
    std::string part = text;
    if (const auto at = text.find(kSeparator); at != std::string::npos && at > 0) {
        part = text.substr(0, at);
        r.body = text.substr(at + kSeparator.size());
    }
    r.json = json::parse(part, nullptr, false);
    if (r.json.is_discarded())
        r.json = nullptr;
    return r;
}

// The header and first half of an unmasked text frame.
std::string truncatedFrame(const std::string& payload) {
    std::string out;
    // Final fragment, text frame. The length written next is that of the whole payload while only
    // half of it follows, so the receiver is left waiting for the rest.
    out.push_back(static_cast<char>(0x81));
    const std::size_t n = payload.size();
    if (n < 126) {
        out.push_back(static_cast<char>(n));
    } else if (n < 65536) {
        // The marker 126 announces a length in two bytes, high byte first. A payload of 300 bytes
        // gives 126, 1, 44 and then 150 bytes of text.
        out.push_back(static_cast<char>(126));
        out.push_back(static_cast<char>((n >> 8) & 0xff));
        out.push_back(static_cast<char>(n & 0xff));
    } else {
        out.push_back(static_cast<char>(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((n >> shift) & 0xff));
    }
    out += payload.substr(0, n / 2);
    return out;
}
std::string base64(std::string_view text) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Comparing `i + 2` with the size, instead of subtracting from the size, keeps texts shorter
    // than three bytes from wrapping round. "Guest" takes one round for "Gue" (R3Vl) and leaves
    // "st" for the tail (c3Q=).
    for (; i + 2 < text.size(); i += 3) {
        // Without the casts a byte above 127, as in UTF-8 names, could be sign-extended and spoil
        // the bits of its neighbours.
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) |
                           (static_cast<unsigned char>(text[i + 1]) << 8) |
                           static_cast<unsigned char>(text[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(alphabet[(v >> shift) & 63]);
    }
    if (i < text.size()) {
        unsigned v = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size())
            v |= static_cast<unsigned char>(text[i + 1]) << 8;
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        // One left-over byte gives two characters and two pads, two bytes give three characters
        // and one pad.
        out.push_back(i + 1 < text.size() ? alphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Read once, on first use, and shared from then on; fullStatusFor alters a copy. A missing or
// malformed file counts as an empty object, so a login still gets a status with its user in it.
const json& guestFixture() {
    static const json fixture = [] {
        std::ifstream in(std::string(QM_TEST_SERVER_FIXTURES) + "/guest_full_status.json");
        std::stringstream text;
        text << in.rdbuf();
        json parsed = json::parse(text.str(), nullptr, false);
        return parsed.is_object() ? parsed : json::object();
    }();
    return fixture;
}

// A fixture file's JSON object; empty when it is missing or not an object.
json fixtureObject(const char* file) {
    std::ifstream in(std::string(QM_TEST_SERVER_FIXTURES) + "/" + file);
    // With exceptions turned off, a file that could not be opened parses to a discarded value,
    // which the next line turns into an empty object.
    json parsed = json::parse(in, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

// Members the backend adds to the content of its answer to an inner request, by inner name.
const json& backendReplies() {
    static const json fixture = fixtureObject("backend_replies.json");
    return fixture;
}

// Members a direct reply carries, by request name.
const json& directReplies() {
    static const json fixture = fixtureObject("direct_replies.json");
    return fixture;
}

// The status body pushed before the reply to a request that changes the account, by request
// name ("backend/<inner>" for backend requests).
const json& statusPushes() {
    static const json fixture = fixtureObject("status_pushes.json");
    return fixture;
}

// Gives the empty text for a missing key, a value of another type or a non-object, so callers that
// must tell absent from empty have to ask for the key themselves, as the login does.
std::string text(const json& j, const char* key) {
    if (j.is_object() && j.contains(key) && j[key].is_string())
        return j[key].get<std::string>();
    return {};
}
}  // namespace

// Names an envelope by its inner request: a backendMessage whose content has the message "buyPack"
// is looked up as "backend/buyPack".
std::vector<std::string> TestGameServer::cannedAnswer(const Request& request) {
    std::string name = request.name();
    if (name == "backendMessage" && request.json.contains("content") &&
        request.json["content"].is_object())
        name = "backend/" + text(request.json["content"], "message");
    return cannedAnswer(request, name);
}

std::vector<std::string> TestGameServer::cannedAnswer(const Request& request,
                                                      const std::string& name) {
    std::vector<std::string> replies;
    // Without an id there is nothing to match a reply to, and the status push is left out as well.
    if (!request.id())
        return replies;
    // The push is put ahead of the reply, so it enters the outbox first.
    if (const auto it = statusPushes().find(name); it != statusPushes().end() && it->is_object())
        replies.push_back(statusFrame("status", *it, false));
    replies.push_back(replyTo(request));
    return replies;
}

// Copies the guest fixture and writes the account's identity over it. `user` is created when the
// fixture has none, while the other three sections get the id only where they exist.
json TestGameServer::fullStatusFor(const Account& account) {
    json status = guestFixture();
    json& user = status["user"];
    if (!user.is_object())
        user = json::object();
    user["id"] = account.id;
    // The status carries the nickname in base64, unlike the login reply, which carries it plain.
    user["nickname"] = base64(account.nickname);
    user["token"] = account.token;
    user["mail"] = account.mail;
    // In these sections the account id is a text, not the number it is under `user`.
    if (status.contains("userResources") && status["userResources"].is_object())
        status["userResources"]["user"] = std::to_string(account.id);
    if (status.contains("inventory") && status["inventory"].is_object())
        status["inventory"]["user"] = std::to_string(account.id);
    if (status.contains("campaignProgression") && status["campaignProgression"].is_object())
        status["campaignProgression"]["user"] = std::to_string(account.id);
    return status;
}

// `full` changes only the kind named in the header's "body" member; the content itself follows
// after the separator.
std::string TestGameServer::statusFrame(const std::string& message, const json& body, bool full) {
    const json frame{{"message", message},
                     {"body", full ? "fullStatus" : "status"},
                     {"result", "OK"},
                     {"resultCode", 0}};
    return frame.dump() + std::string(kSeparator) + body.dump();
}

std::string TestGameServer::Request::name() const {
    if (json.is_object() && json.contains("message") && json["message"].is_string())
        return json["message"].get<std::string>();
    return {};
}

std::optional<std::int64_t> TestGameServer::Request::id() const {
    if (json.is_object() && json.contains("id") && json["id"].is_number_integer())
        return json["id"].get<std::int64_t>();
    return std::nullopt;
}

// Builds an envelope for a backendMessage and a flat object for other requests. `extra` is laid
// over the top level last, so it can replace what was set before: failureTo turns a success into a
// failure by overwriting "result" and "resultCode" this way.
std::string TestGameServer::replyTo(const Request& request, const json& extra) {
    json out = json::object();
    const std::string name = request.name();
    if (name == "backendMessage") {
        out["message"] = "backendMessageResult";
        if (auto id = request.id())
            out["id"] = *id;
        out["result"] = "OK";
        out["resultCode"] = 0;
        std::string inner;
        // Also the error reply to a frame whose inner name is not a text: it must not throw.
        if (request.json.contains("content") && request.json["content"].is_object())
            inner = text(request.json["content"], "message");
        // For the inner name "buyPack" the content starts with the message "buyPackResult"; the
        // fixture's members are merged in after it and win where keys coincide.
        json content{{"message", inner + "Result"}};
        if (const auto it = backendReplies().find(inner);
            it != backendReplies().end() && it->is_object())
            content.update(*it);
        // The content goes out as a text that itself holds JSON, so the receiver has to parse a
        // second time.
        out["content"] = content.dump();
    } else {
        if (const auto it = directReplies().find(name);
            it != directReplies().end() && it->is_object())
            out.update(*it);
        // Set after the fixture's members, so the fixture cannot replace the name, the id or the
        // result of the reply.
        out["message"] = name + "Result";
        if (auto id = request.id())
            out["id"] = *id;
        out["result"] = "OK";
        out["resultCode"] = 0;
    }
    if (extra.is_object())
        for (const auto& [k, v] : extra.items())
            out[k] = v;
    return out.dump();
}

std::string TestGameServer::failureTo(const Request& request, const std::string& result,
                                      int resultCode) {
    return replyTo(request, json{{"result", result}, {"resultCode", resultCode}});
}

class TestGameServer::Impl {
  public:
    // Callbacks capture the session's shared pointer, so taking it out of sessions_ does not free
    // the stream or its buffers while a read or write still uses them.
    struct Session : std::enable_shared_from_this<Session> {
        explicit Session(tcp::socket socket) : ws(std::move(socket)) {}
        websocket::stream<beast::tcp_stream> ws;
        beast::flat_buffer buffer;
        http::request<http::string_body> upgrade;
        // Frames to send, each with a flag that is true for binary. While `writing` is set the
        // front one is being sent straight from this memory; a deque keeps its elements in place
        // when more are appended, which a vector would not.
        std::deque<std::pair<std::string, bool>> outbox;
        // Sum of the sizes in the outbox, the frame in flight included.
        std::size_t queuedBytes = 0;
        bool writing = false;
        // True from the completed websocket handshake until the connection is dropped, closed or
        // fails to read; write ignores the session outside that span.
        bool open = false;
        std::uint64_t id = 0;
        std::int64_t accountId = 0;  // signed in on this connection; 0 before
    };

    // The work guard keeps io_.run() from returning while there is nothing to do, as before the
    // first start or after a stop.
    Impl() : work_(asio::make_work_guard(io_)), thread_([this] { io_.run(); }) {}

    // The listener and sockets are closed on the I/O thread first, without reserving the port
    // again. Then the loop is stopped, pending callbacks or not, and the thread joined before the
    // members it uses are destroyed.
    ~Impl() {
        runOnIo([this] {
            stopOnIo(false);
            placeholder_.reset();
        });
        io_.stop();
        thread_.join();
    }

    // Runs `f` on the I/O thread and waits for it, so calls from the test take effect in order.
    template <class F>
    void runOnIo(F&& f) {
        // Must not be called on the I/O thread, which would wait for itself for ever. Capturing by
        // reference is sound because the caller stays here until `f` has run.
        std::promise<void> done;
        auto future = done.get_future();
        asio::post(io_, [&] {
            f();
            done.set_value();
        });
        future.wait();
    }

    // Returns false when the server is already listening or the port cannot be taken. A server
    // that was stopped can be started again.
    bool start(std::uint16_t port) {
        bool ok = false;
        runOnIo([&] {
            if (acceptor_)
                return;
            beast::error_code ec;
            // The placeholder still holds the port after a stop, so it has to let go before the
            // listener binds.
            if (placeholder_) {
                placeholder_->close(ec);
                placeholder_.reset();
            }
            auto acceptor = listenOnLoopback(io_, port);
            if (!acceptor)
                return;
            // Read back from the listener rather than copied from the argument, so port() and
            // url() name the port that was really bound.
            port_ = acceptor->local_endpoint().port();
            acceptor_ = std::move(acceptor);
            // Raised before accept(), which captures the value for its callback.
            ++acceptGeneration_;
            accept();
            ok = true;
        });
        return ok;
    }

    void stopOnIo(bool keepPort = true) {
        if (acceptor_) {
            beast::error_code ec;
            acceptor_->close(ec);
            acceptor_.reset();
            // Keep the port bound but not listening: connections are refused, and no other
            // server of the test run is handed this port meanwhile.
            if (keepPort)
                placeholder_ = reserveLoopbackPort(io_, port_);
        }
        // Closing the sockets makes their pending reads fail, and those callbacks then call
        // forget, which clears openIds_ and accountConnection_. Until they have run,
        // connectionOpen may still say true for a dropped connection.
        for (auto& s : sessions_)
            drop(*s);
        sessions_.clear();
    }

    // Takes one connection and then calls itself for the next, so one accept is pending at a time.
    void accept() {
        acceptor_->async_accept([this, generation = acceptGeneration_](const beast::error_code& ec,
                                                                       tcp::socket socket) {
            // Ends the chain when the listener was closed, or closed and replaced: a callback of
            // the earlier listener carries an older generation and must not start a second chain
            // on the new one.
            if (!acceptor_ || generation != acceptGeneration_ ||
                ec == asio::error::operation_aborted)
                return;
            if (ec) {
                // Out of descriptors, a connection reset before it was taken: the listener stays,
                // and takes the next one once the pause has let some close.
                log("accept: " + ec.message());
                // The callback holds the timer, which would otherwise be destroyed on return and
                // its wait cancelled.
                auto timer = std::make_shared<asio::steady_timer>(io_, kAcceptRetry);
                timer->async_wait([this, timer, generation](const beast::error_code& e) {
                    if (!e && acceptor_ && generation == acceptGeneration_)
                        accept();
                });
                return;
            }
            auto session = std::make_shared<Session>(std::move(socket));
            // Ids start at 1, which leaves 0 free to mean "no connection" in connectionOf.
            session->id = ++nextSessionId_;
            sessions_.push_back(session);
            // Covers the time in which the request is read as plain HTTP, before the websocket's
            // own limits apply.
            beast::get_lowest_layer(session->ws).expires_after(kHandshakeTimeout);
            readUpgrade(session);
            accept();
        });
    }

    // Reads the upgrade as an ordinary HTTP request before the websocket sees it. That is the
    // point where target and user agent are recorded and where the handshake is stalled, refused
    // or handed on to the websocket.
    void readUpgrade(const std::shared_ptr<Session>& s) {
        http::async_read(
            s->ws.next_layer(), s->buffer, s->upgrade,
            [this, s](const beast::error_code& ec, std::size_t) {
                if (ec)
                    return forget(s);
                {
                    std::lock_guard lock(mutex_);
                    lastTarget_ = std::string(s->upgrade.target());
                    lastUserAgent_ = std::string(s->upgrade[http::field::user_agent]);
                }
                if (stallHandshakes_ || hung_) {
                    // The request stays unanswered with its socket open and no deadline. Turning
                    // the stall or hang off later does not resume it; only later handshakes go
                    // through.
                    beast::get_lowest_layer(s->ws).expires_never();
                    return;
                }
                if (rejectHandshakes_ || !websocket::is_upgrade(s->upgrade)) {
                    // Shared and captured by the callback because the write reads from it until it
                    // completes. A request that is no websocket upgrade gets the same 403 as a
                    // refused one.
                    auto response = std::make_shared<http::response<http::string_body>>(
                        http::status::forbidden, 11);
                    response->body() = "refused";
                    response->prepare_payload();
                    http::async_write(s->ws.next_layer(), *response,
                                      [this, s, response](const beast::error_code&, std::size_t) {
                                          drop(*s);
                                          forget(s);
                                      });
                    return;
                }
                // From here the websocket keeps the time: the idle limit, with pings at half of it
                // so that a client that answers them is never idle.
                beast::get_lowest_layer(s->ws).expires_never();
                websocket::stream_base::timeout limits{};
                limits.handshake_timeout = kHandshakeTimeout;
                // With a timeout of 0, the default, there is neither an idle limit nor a ping. The
                // value is read at each handshake, so a change does not reach connections already
                // open.
                limits.idle_timeout = idleTimeout_.count() > 0
                                          ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(idleTimeout_)
                                          : websocket::stream_base::none();
                limits.keep_alive_pings = idleTimeout_.count() > 0;
                s->ws.set_option(limits);
                s->ws.async_accept(s->upgrade, [this, s](const beast::error_code& e) {
                    if (e)
                        return forget(s);
                    // Set before the first read, since replies go through write, which discards
                    // frames for a session that is not open.
                    s->open = true;
                    {
                        std::lock_guard lock(mutex_);
                        ++handshakes_;
                        openIds_.insert(s->id);
                    }
                    read(s);
                });
            });
    }

    // Handles one frame to its end before asking for the next, so requests of a connection are
    // handled in the order they arrive.
    void read(const std::shared_ptr<Session>& s) {
        s->buffer.clear();
        s->ws.async_read(s->buffer, [this, s](const beast::error_code& ec, std::size_t) {
            if (ec) {
                if (ec == beast::error::timeout)
                    log("connection " + std::to_string(s->id) + ": closed, idle");
                s->open = false;
                return forget(s);
            }
            std::string text = beast::buffers_to_string(s->buffer.data());
            // The text has been copied out, so the buffer can be emptied; shrinking gives the
            // memory back only because nothing readable is left in it.
            s->buffer.clear();
            if (s->buffer.capacity() > kKeptReadBuffer)
                s->buffer.shrink_to_fit();
            if (keepReceived_) {
                std::lock_guard lock(mutex_);
                received_.push_back(text);
            }
            // Called on the I/O thread and outside the lock: the observer may call received(), but
            // not a method that waits for the I/O thread.
            if (receivedObserver_)
                receivedObserver_(text);
            answer(s, text);
            read(s);
        });
    }

    // The frame step: whatever a handler raises ends as the error reply to its request (none
    // without an id), logged, and the connection reads on.
    void answer(const std::shared_ptr<Session>& s, const std::string& text) {
        // The frame that sets off the hang goes unanswered too. A silent server only withholds
        // answers and can still push, while a hung one also sends nothing and leaves new
        // handshakes waiting.
        if (!hung_ && !hangAfter_.empty() && namedAs(text, hangAfter_)) {
            log("hung after " + hangAfter_);
            hung_ = true;
        }
        if (silent_ || hung_)
            return;
        std::vector<std::string> replies = frameStep(*s, text);
        for (auto& reply : replies) {
            // Each reply waits on its own timer, which keeps the session and a copy of the text.
            // Should the connection close meanwhile, write finds it no longer open and discards
            // the reply.
            if (replyDelay_.count() > 0) {
                auto timer = std::make_shared<asio::steady_timer>(io_, replyDelay_);
                timer->async_wait([this, s, timer, reply](const beast::error_code& ec) {
                    if (!ec)
                        write(s, reply, false);
                });
            } else {
                write(s, std::move(reply), false);
            }
        }
    }

    std::vector<std::string> frameStep(Session& s, const std::string& text) {
        // Refused before parsing, so no id is known and no error reply can be sent; the log line
        // is the only trace.
        if (nestedTooDeep(text)) {
            log("frame: nested too deep (over " + std::to_string(kMaxFrameDepth) + " levels)");
            return {};
        }
        Request request = parseRequest(text);
        // Tells a responder which connection and account it serves. The account is the one signed
        // in before this frame, so a login request itself still shows the earlier value.
        request.connection = s.id;
        request.account = s.accountId;
        try {
            return answerOf(s, request);
        } catch (const BadMember& e) {
            // A BadMember brings its own result and code; other exceptions are answered as
            // "InternalError" with code 1.
            log("request " + request.name() + ": " + e.what());
            return refusal(request, e.result(), e.code());
        } catch (const std::exception& e) {
            log("request " + request.name() + ": " + e.what());
            return refusal(request, "InternalError", 1);
        } catch (...) {
            log("request " + request.name() + ": unknown error");
            return refusal(request, "InternalError", 1);
        }
    }

    // The frames a request gets on a connection without a socket (a harness's).
    std::vector<std::string> answerOffline(const std::string& text) {
        // Created once and kept, so an account signed in by one offline frame is still signed in
        // for the next. It never opens, is not in sessions_ and keeps the id 0.
        if (!offline_)
            offline_ = std::make_shared<Session>(tcp::socket(io_));
        return frameStep(*offline_, text);
    }

    static std::vector<std::string> refusal(const Request& request, const std::string& result,
                                            int code) {
        if (!request.id())
            return {};
        return {failureTo(request, result, code)};
    }

    std::vector<std::string> answerOf(Session& s, const Request& request) {
        std::string name = request.name();
        if (name == "backendMessage" && request.json.contains("content") &&
            request.json["content"].is_object())
            name = "backend/" + RequestMembers(request.json).object("content").text("message");
        // Responders are asked first, so a test can replace the login and collection requests as
        // well. The key for an enveloped request has the prefix "backend/".
        if (auto it = responders_.find(name); it != responders_.end())
            return it->second(request);
        if (name == "login")
            return login(request, s);
        if (auto changed = collectionChange(s, name, request))
            return std::move(*changed);
        return cannedAnswer(request, name);
    }

    void log(const std::string& line) {
        if (log_)
            log_(line);
    }

    // A collection request changes the signed-in account: its status is pushed first, then the
    // reply (a refusal only replies); without an id nothing is answered.
    std::optional<std::vector<std::string>> collectionChange(const Session& s,
                                                             const std::string& name,
                                                             const Request& request) {
        // A frame named "backend/..." itself carries no envelope: only envelopes count.
        if (!name.starts_with("backend/") || request.name() != "backendMessage")
            return std::nullopt;
        // Drops the 8 characters of "backend/", so "backend/saveDeck" is applied as "saveDeck". No
        // value back means the collection does not handle this request, and the canned answer
        // takes over.
        const auto change = collections_.apply(s.accountId, name.substr(8),
                                               request.json["content"], request.body);
        if (!change)
            return std::nullopt;
        std::vector<std::string> replies;
        if (change->push)
            replies.push_back(statusFrame("status", *change->push, false));
        // A change without a status to push is a refusal and carries the failure text and code for
        // the reply.
        if (request.id())
            replies.push_back(change->push
                                  ? replyTo(request)
                                  : failureTo(request, change->failure, change->failureCode));
        return replies;
    }

    std::string newToken() {
        std::uniform_int_distribution<int> digit(0, 15);
        std::string token;
        for (int i = 0; i < 32; ++i)
            token.push_back("0123456789abcdef"[digit(random_)]);
        return token;
    }

    // The reference points into accounts_ and is good only until another account is added, which
    // may move the vector. New accounts are named by their id, "Guest 1001" for the first of an
    // empty server.
    Account& createAccount() {
        Account account;
        account.id = nextAccountId_++;
        account.nickname = "Guest " + std::to_string(account.id);
        accounts_.push_back(account);
        return accounts_.back();
    }

    // Finds the account by secret, by mail or by guest uid, tried in that order by which member is
    // present. Success returns two frames, the reply with name and token and then the full status;
    // a failure returns one.
    std::vector<std::string> login(const Request& request, Session& session) {
        {
            std::lock_guard lock(mutex_);
            // Counts attempts, so refused logins are included in loginCount().
            ++logins_;
        }
        const json& j = request.json;
        // A reconnect is refused before its credentials are looked at, unless a callback is set
        // and allows it.
        if (j.is_object() && j.contains("reconnect") && j["reconnect"] == true &&
            !(reconnectAllowed_ && reconnectAllowed_()))
            return {failureTo(request, "ReconnectFailed", 25)};
        Account* account = nullptr;
        bool renamed = false;  // a registration's mail and name given to the account
        // A secret that is present but empty or not a text stays in this branch and ends as
        // "UnknownSecret", instead of being tried as a mail or guest login.
        if (const std::string secret = text(j, "secret");
            !secret.empty() || (j.is_object() && j.contains("secret"))) {
            for (auto& a : accounts_)
                if (!a.token.empty() && a.token == secret)
                    account = &a;
            if (!account)
                return {failureTo(request, "UnknownSecret", 7)};
        } else if (j.is_object() && j.contains("mail")) {
            const std::string mail = text(j, "mail");
            bool checkedElsewhere = false;
            // The lookup has three outcomes: no value leaves the mail to the accounts held here, a
            // failure code refuses the login, and otherwise it names an account that must already
            // exist here.
            if (auto found = mailLogin_ ? mailLogin_(mail, text(j, "password")) : std::nullopt) {
                if (found->failure != 0)
                    return {failureTo(request, found->failureText, found->failure)};
                for (auto& a : accounts_)
                    if (a.id == found->account)
                        account = &a;
                if (!account)
                    return {failureTo(request, "EmailDoesntExist", 9)};
                // Compared before the two assignments below, since afterwards a difference could
                // no longer be seen. It makes the new mail and name count as a change to save.
                renamed = account->mail != found->mail || account->nickname != found->nickname;
                account->mail = found->mail;
                account->nickname = found->nickname;
                checkedElsewhere = true;
            }
            if (!checkedElsewhere)
                for (auto& a : accounts_)
                    if (!a.mail.empty() && a.mail == mail)
                        account = &a;
            if (!account)
                return {failureTo(request, "EmailDoesntExist", 9)};
            if (!checkedElsewhere && !AccountRecords::matches(account->password, text(j, "password")))
                return {failureTo(request, "AuthorizationFailed", 12)};
        } else {
            const std::string uid = text(j, "uid");
            if (uid.empty())
                return {failureTo(request, "MissingField", 4)};
            for (auto& a : accounts_)
                if (a.guestUid == uid)
                    account = &a;
            if (!account) {
                // A uid not seen before creates its account on the spot, so a guest login is
                // refused at this step only when the uid is missing.
                account = &createAccount();
                account->guestUid = uid;
            }
        }
        // Worked out before a token is made, because a missing token is one of the reasons to
        // save. The size comparison catches accounts added since the last save, such as those of
        // addEmailAccount, which does not save by itself.
        const bool changed =
            renamed || account->token.empty() || accounts_.size() != savedAccounts_;
        if (account->token.empty())
            account->token = newToken();
        if (changed)
            saveAccounts();
        {
            std::lock_guard lock(mutex_);
            lastLoginAccountId_ = account->id;
        }
        // From here on, requests on this connection act for the account.
        session.accountId = account->id;
        {
            std::lock_guard lock(mutex_);
            // The latest login wins: an account signed in on two connections is reached through
            // the newer one.
            accountConnection_[account->id] = session.id;
        }
        const json user{{"name", account->nickname},
                        {"token", account->token},
                        {"playerId", std::to_string(account->id)}};
        json status = fullStatusFor(*account);
        // A merge patch adds or replaces members and removes those the overlay sets to null. The
        // collection fills its part in afterwards, on the patched status.
        if (statusOverlay_.is_object())
            status.merge_patch(statusOverlay_);
        collections_.fillStatus(account->id, status);
        return {replyTo(request, user), statusFrame("userLoginResult", status, true)};
    }

    void write(const std::shared_ptr<Session>& s, std::string data, bool binary) {
        // Discards the frame without a word when the connection is not open or the server hangs,
        // so callers need not check first.
        if (!s->open || hung_)
            return;
        s->queuedBytes += data.size();
        s->outbox.emplace_back(std::move(data), binary);
        // A client that reads too slowly, or not at all, is let go rather than kept in memory.
        if (sendQueueLimit_ > 0 && s->queuedBytes > sendQueueLimit_) {
            log("connection " + std::to_string(s->id) + ": dropped, " +
                std::to_string(s->queuedBytes) + " bytes waiting to be sent");
            drop(*s);
            forget(s);
            return;
        }
        // A websocket stream takes one write at a time. With a write under way the frame just
        // waits, and the callback of that write sends it in turn.
        if (!s->writing)
            writeNext(s);
    }

    void writeNext(const std::shared_ptr<Session>& s) {
        s->writing = true;
        // The flag means binary, so it is negated to choose text mode, which holds for the write
        // that follows.
        s->ws.text(!s->outbox.front().second);
        // The buffer refers to the front frame without copying it, so that frame may be removed
        // only in the callback.
        s->ws.async_write(asio::buffer(s->outbox.front().first),
                          [this, s](const beast::error_code& ec, std::size_t) {
                              s->writing = false;
                              // A dropped connection left the frame in flight to this callback.
                              if (ec || !s->open || s->outbox.empty()) {
                                  // Ends the chain and empties the queue, but leaves the session
                                  // listed; removing it is up to the read callback or whoever
                                  // dropped the connection.
                                  s->outbox.clear();
                                  s->queuedBytes = 0;
                                  return;
                              }
                              s->queuedBytes -= s->outbox.front().first.size();
                              s->outbox.pop_front();
                              if (!s->outbox.empty() && s->open)
                                  writeNext(s);
                          });
    }

    // Breaks the connection without a websocket close frame. The session stays in sessions_, so
    // callers follow up with forget or clear the list; errors are ignored, as the socket may
    // already be closed.
    void drop(Session& s) {
        s.open = false;
        // The frame being written stays until its write completes: the write reads from it.
        if (!s.writing) {
            s.outbox.clear();
            s.queuedBytes = 0;
        }
        beast::error_code ec;
        beast::get_lowest_layer(s.ws).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(s.ws).socket().close(ec);
    }

    // May run twice for one session, once after a drop and again when its pending read fails; the
    // second run finds nothing left to erase.
    void forget(const std::shared_ptr<Session>& s) {
        std::erase(sessions_, s);
        std::lock_guard lock(mutex_);
        openIds_.erase(s->id);
        // Erased only while it still names this connection. If the account has since signed in on
        // connection 5, the end of connection 3 leaves that entry alone.
        if (const auto it = accountConnection_.find(s->accountId);
            it != accountConnection_.end() && it->second == s->id)
            accountConnection_.erase(it);
    }

    std::shared_ptr<Session> sessionOf(std::uint64_t id) const {
        for (const auto& s : sessions_)
            if (s->id == id && s->open)
                return s;
        return nullptr;
    }

    template <class F>
    void forEachOpen(F&& f) {
        // Iterates over a copy, because `f` may call forget, which erases from sessions_ and would
        // invalidate the loop. The copy also keeps the sessions alive meanwhile.
        const auto snapshot = sessions_;
        for (const auto& s : snapshot)
            if (s->open)
                f(s);
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::unique_ptr<tcp::acceptor> acceptor_;
    std::unique_ptr<tcp::socket> placeholder_;
    std::vector<std::shared_ptr<Session>> sessions_;
    std::shared_ptr<Session> offline_;
    std::map<std::string, Responder> responders_;
    CollectionAccounts collections_;
    bool silent_ = false;
    // Atomic because hung() reads it from the calling thread without posting to the I/O thread.
    std::atomic<bool> hung_ = false;
    // Empty while no frame is to set off a hang.
    std::string hangAfter_;
    std::uint64_t nextSessionId_ = 0;
    // Bumped by each start, so that an accept retry of an earlier listener never runs.
    std::uint64_t acceptGeneration_ = 0;
    std::chrono::seconds idleTimeout_{0};
    std::size_t sendQueueLimit_ = 0;
    bool keepReceived_ = true;
    std::function<void(const std::string&)> receivedObserver_;
    std::function<void(const std::string&)> log_;
    bool rejectHandshakes_ = false;
    bool stallHandshakes_ = false;
    std::chrono::milliseconds replyDelay_{0};
    std::uint16_t port_ = 0;
    std::vector<Account> accounts_;
    std::int64_t nextAccountId_ = 1001;
    json statusOverlay_;
    std::string accountsFile_;
    // Number of accounts at the last save or load; a different size tells the login that some are
    // not saved yet.
    std::size_t savedAccounts_ = 0;
    // Another record kept in the accounts file under its own key: `load` receives the stored
    // value, or null when there is none, and `save` supplies the value to write.
    struct Section {
        std::function<void(const json&)> load;
        std::function<json()> save;
    };
    std::map<std::string, Section> sections_;

    static json accountJson(const Account& a) {
        json item = {{"id", a.id},
                     {"nickname", a.nickname},
                     {"token", a.token},
                     {"guestUid", a.guestUid},
                     {"mail", a.mail}};
        // Accounts without a password, such as guests, get no secret members at all.
        if (!a.password.hash.empty())
            AccountRecords::saveSecret(a.password, item);
        return item;
    }
    void saveAccounts() {
        // Updated even when no file is set, so the login does not take the same accounts for new
        // ones each time.
        savedAccounts_ = accounts_.size();
        if (accountsFile_.empty())
            return;
        json list = json::array();
        for (const Account& a : accounts_)
            list.push_back(accountJson(a));
        // A plain list while no other record shares the file (as earlier runs wrote it).
        json file = list;
        if (!sections_.empty()) {
            // Other records turn the file into an object, with the accounts under "accounts" and
            // each section beside them under its key. loadAccounts reads both forms.
            file = {{"accounts", list}};
            for (const auto& [key, section] : sections_)
                file[key] = section.save();
        }
        // Tokens and password hashes: the owner's alone, also while the copy is written.
        const std::string temporary = accountsFile_ + ".tmp";
        if (const auto why = writePrivateFile(temporary, file.dump(2) + "\n")) {
            log("accounts: " + temporary + ": " + *why);
            return;
        }
        std::error_code ec;
        // The complete copy takes the place of the file in one step, so a failed or interrupted
        // write leaves the previous file as it was.
        std::filesystem::rename(temporary, accountsFile_, ec);
        if (ec)
            log("accounts: " + accountsFile_ + ": " + ec.message());
    }
    // Whether the file can be written where it is: its temporary copy made and removed.
    std::optional<std::string> accountsFileProblem() const {
        if (accountsFile_.empty())
            return std::nullopt;
        const std::string temporary = accountsFile_ + ".tmp";
        if (const auto why = writePrivateFile(temporary, ""))
            return accountsFile_ + ": " + *why;
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return std::nullopt;
    }
    // Returns false only when the file can be read but has neither of the two known forms; `error`
    // may be null.
    bool loadAccounts(const std::string& path, std::string* error) {
        accountsFile_ = path;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return true;  // a first run: the file comes with the first account
        std::stringstream text;
        text << in.rdbuf();
        const json file = json::parse(text.str(), nullptr, false);
        const bool sectioned =
            file.is_object() && file.contains("accounts") && file["accounts"].is_array();
        if (!file.is_array() && !sectioned) {
            if (error)
                *error = path + ": not a JSON list of accounts";
            return false;
        }
        const json& list = sectioned ? file["accounts"] : file;
        // Sections are loaded only here, so they have to be registered before the file is set. One
        // whose key is missing, or that meets a plain list, gets null.
        for (const auto& [key, section] : sections_)
            section.load(sectioned && file.contains(key) ? file[key] : json());
        for (const json& item : list) {
            // Entries without an integer id are skipped and the rest still load; text members that
            // are missing become empty.
            if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer())
                continue;
            Account a;
            a.id = item["id"].get<std::int64_t>();
            const auto field = [&item](const char* key) {
                return item.contains(key) && item[key].is_string() ? item[key].get<std::string>()
                                                                    : std::string();
            };
            a.nickname = field("nickname");
            a.token = field("token");
            a.guestUid = field("guestUid");
            a.mail = field("mail");
            // The hashed form is preferred. A plain password is hashed on loading, and the next
            // save writes it in hashed form.
            if (auto secret = AccountRecords::readSecret(item))
                a.password = std::move(*secret);
            else if (const std::string plain = field("password"); !plain.empty())
                a.password = AccountRecords::hashPassword(plain);  // a file of earlier runs
            // New ids continue after the highest one loaded: a file with 1007 makes the next
            // account 1008, so ids are not given out twice.
            nextAccountId_ = std::max(nextAccountId_, a.id + 1);
            accounts_.push_back(std::move(a));
        }
        savedAccounts_ = accounts_.size();
        return true;
    }
    std::mt19937_64 random_{std::random_device{}()};

    std::function<bool()> reconnectAllowed_;
    std::function<std::optional<MailLogin>(const std::string&, const std::string&)> mailLogin_;

    // Guards the members from here to lastUserAgent_, which getters read from the caller's thread.
    // It is held for short stretches only, and no callback is called under it.
    mutable std::mutex mutex_;
    std::size_t logins_ = 0;
    std::int64_t lastLoginAccountId_ = 0;
    std::vector<std::string> received_;
    std::set<std::uint64_t> openIds_;
    std::map<std::int64_t, std::uint64_t> accountConnection_;
    std::size_t handshakes_ = 0;
    std::string lastTarget_;
    std::string lastUserAgent_;

    // Declared last, so the members above are already built when the thread starts running the
    // loop.
    std::thread thread_;
};

TestGameServer::TestGameServer() : impl_(std::make_unique<Impl>()) {}
TestGameServer::~TestGameServer() = default;

bool TestGameServer::start(std::uint16_t port) {
    return impl_->start(port);
}
void TestGameServer::stop() {
    // Keeps the port reserved, so the server can be started again at the same address.
    impl_->runOnIo([this] { impl_->stopOnIo(); });
}
std::optional<nlohmann::json> TestGameServer::deckOf(std::int64_t account,
                                                    const std::string& deckId) {
    std::optional<nlohmann::json> found;
    // The result is written through a reference to the local, which is complete once runOnIo
    // returns. Like other calls that wait this way, it must not be made from a responder.
    impl_->runOnIo([&] { found = impl_->collections_.deck(account, deckId); });
    return found;
}
std::optional<nlohmann::json> TestGameServer::addRewardCards(
    std::int64_t account, const std::vector<std::string>& cardIds) {
    std::optional<nlohmann::json> push;
    // The status goes back to the caller and is not sent from here.
    impl_->runOnIo([&] { push = impl_->collections_.addRewardCards(account, cardIds); });
    return push;
}
void TestGameServer::setCardPrices(CollectionAccounts::PriceLookup prices) {
    impl_->runOnIo([&] { impl_->collections_.setPrices(std::move(prices)); });
}
std::optional<nlohmann::json> TestGameServer::addOpenedPack(
    std::int64_t account, const std::vector<std::string>& kept,
    const std::vector<std::string>& broken) {
    return impl_->collections_.addOpenedPack(account, kept, broken);
}
std::uint16_t TestGameServer::port() const {
    return impl_->port_;
}
std::string TestGameServer::url(const std::string& path) const {
    return "ws://127.0.0.1:" + std::to_string(port()) + path;
}

void TestGameServer::onRequest(const std::string& name, Responder responder) {
    // A second responder for the same name replaces the first. It will run on the I/O thread.
    impl_->runOnIo([&] { impl_->responders_[name] = std::move(responder); });
}
void TestGameServer::setSilent(bool silent) {
    impl_->runOnIo([&] { impl_->silent_ = silent; });
}
void TestGameServer::setHung(bool hung) {
    // Frames swallowed during a hang are not answered once it is lifted; only later ones are.
    impl_->runOnIo([&] { impl_->hung_ = hung; });
}
bool TestGameServer::hung() const {
    return impl_->hung_;
}
void TestGameServer::hangAfter(std::string name) {
    // The name stays set after it has matched, so after setHung(false) the next frame of that name
    // hangs the server again.
    impl_->runOnIo([&] { impl_->hangAfter_ = std::move(name); });
}
void TestGameServer::setReplyDelay(std::chrono::milliseconds delay) {
    impl_->runOnIo([&] { impl_->replyDelay_ = delay; });
}
void TestGameServer::setRejectHandshakes(bool reject) {
    impl_->runOnIo([&] { impl_->rejectHandshakes_ = reject; });
}

void TestGameServer::setStallHandshakes(bool stall) {
    impl_->runOnIo([&] { impl_->stallHandshakes_ = stall; });
}

void TestGameServer::push(const std::string& frame) {
    // On return the frame has been queued for each open connection, which does not mean that it
    // has been sent.
    impl_->runOnIo(
        [&] { impl_->forEachOpen([&](const auto& s) { impl_->write(s, frame, false); }); });
}
void TestGameServer::sendTo(std::uint64_t connection, const std::string& frame) {
    const auto send = [&] {
        if (const auto s = impl_->sessionOf(connection))
            impl_->write(s, frame, false);
    };
    // A responder already runs on the I/O thread, where waiting for that thread would never end,
    // so the frame is queued directly. It then goes ahead of the replies the responder returns. An
    // unknown or closed connection is ignored.
    if (std::this_thread::get_id() == impl_->thread_.get_id())
        send();
    else
        impl_->runOnIo(send);
}
std::uint64_t TestGameServer::connectionOf(std::int64_t account) const {
    std::lock_guard lock(impl_->mutex_);
    const auto it = impl_->accountConnection_.find(account);
    // Gives 0 when the account has no connection on record.
    return it == impl_->accountConnection_.end() ? 0 : it->second;
}
bool TestGameServer::connectionOpen(std::uint64_t connection) const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->openIds_.contains(connection);
}
void TestGameServer::setIdleTimeout(std::chrono::seconds timeout) {
    impl_->runOnIo([&] { impl_->idleTimeout_ = timeout; });
}
void TestGameServer::setSendQueueLimit(std::size_t bytes) {
    impl_->runOnIo([&] { impl_->sendQueueLimit_ = bytes; });
}
void TestGameServer::setKeepReceived(bool keep) {
    impl_->runOnIo([&] {
        impl_->keepReceived_ = keep;
        if (!keep) {
            std::lock_guard lock(impl_->mutex_);
            // Swapping with an empty vector releases the memory, which clear() need not do.
            std::vector<std::string>().swap(impl_->received_);
        }
    });
}
void TestGameServer::onReceived(std::function<void(const std::string&)> observer) {
    impl_->runOnIo([&] { impl_->receivedObserver_ = std::move(observer); });
}
void TestGameServer::setLog(std::function<void(const std::string&)> log) {
    impl_->runOnIo([&] { impl_->log_ = std::move(log); });
}
std::vector<std::string> TestGameServer::answerFrame(const std::string& frame) {
    std::vector<std::string> out;
    // Takes the same path as a frame from a socket, but skips the observer, the record of received
    // frames, the delay and the silent and hung switches.
    impl_->runOnIo([&] { out = impl_->answerOffline(frame); });
    return out;
}
bool TestGameServer::checkAccountsFileWritable(std::string* error) {
    std::optional<std::string> problem;
    impl_->runOnIo([&] { problem = impl_->accountsFileProblem(); });
    if (problem && error)
        *error = *problem;
    return !problem;
}
void TestGameServer::pushBinary(const std::vector<std::uint8_t>& data) {
    impl_->runOnIo([&] {
        impl_->forEachOpen(
            [&](const auto& s) { impl_->write(s, std::string(data.begin(), data.end()), true); });
    });
}
void TestGameServer::sendPing() {
    push(R"({"message":"ping"})");
}

void TestGameServer::closeAll(int code, const std::string& reason) {
    impl_->runOnIo([&] {
        impl_->forEachOpen([&](const auto& s) {
            // Cleared first, so nothing more is queued behind the close. The session stays listed
            // until its pending read ends, which then calls forget; the empty callback only keeps
            // it alive.
            s->open = false;
            s->ws.async_close(
                websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                [s](const beast::error_code&) {});
        });
    });
}

void TestGameServer::dropAll() {
    impl_->runOnIo([&] {
        impl_->forEachOpen([&](const auto& s) {
            // Unlike closeAll, no close frame is sent and the session is forgotten at once, so
            // connectionOpen is false on return.
            impl_->drop(*s);
            impl_->forget(s);
        });
    });
}

void TestGameServer::dropMidFrame(const std::string& frame) {
    impl_->runOnIo([&] {
        impl_->forEachOpen([&](const auto& s) {
            beast::error_code ec;
            // Writes raw bytes to the TCP socket beneath the websocket, which would otherwise
            // frame them properly. The call blocks until they are handed over, so they precede the
            // drop; an error is ignored, as the connection ends anyway.
            asio::write(beast::get_lowest_layer(s->ws).socket(),
                        asio::buffer(truncatedFrame(frame)), ec);
            impl_->drop(*s);
            impl_->forget(s);
        });
    });
}

void TestGameServer::addEmailAccount(const std::string& mail, const std::string& password,
                                     const std::string& nickname) {
    impl_->runOnIo([&] {
        // The account has no token until its first login, which is also when it reaches the
        // accounts file unless something saves sooner.
        Account& account = impl_->createAccount();
        account.mail = mail;
        account.password = AccountRecords::hashPassword(password);
        account.nickname = nickname;
    });
}

nlohmann::json TestGameServer::loginCampaignProgression(std::int64_t account) {
    json progression;
    impl_->runOnIo([&] {
        for (const auto& a : impl_->accounts_)
            if (a.id == account) {
                // Puts fixture and overlay together as the login does, but without the
                // collection's part. An unknown account gives null, a status without the section
                // an empty object.
                json status = fullStatusFor(a);
                if (impl_->statusOverlay_.is_object())
                    status.merge_patch(impl_->statusOverlay_);
                progression = status.value("campaignProgression", json::object());
            }
    });
    return progression;
}

std::vector<TestGameServer::Account> TestGameServer::accounts() const {
    std::vector<Account> out;
    impl_->runOnIo([&] { out = impl_->accounts_; });
    return out;
}

void TestGameServer::setStatusOverlay(const nlohmann::json& overlay) {
    // Replaces the previous overlay; a value that is not an object removes it. It shows in
    // statuses built from then on.
    impl_->runOnIo([&] { impl_->statusOverlay_ = overlay.is_object() ? overlay : json(); });
}

void TestGameServer::keepInAccountsFile(const std::string& key,
                                        std::function<void(const nlohmann::json&)> load,
                                        std::function<nlohmann::json()> save) {
    // "accounts" is the key of the account list itself, and an empty function would throw when
    // called, so such registrations are ignored.
    if (key == "accounts" || !load || !save)
        return;
    impl_->runOnIo([&] { impl_->sections_[key] = {std::move(load), std::move(save)}; });
}

void TestGameServer::saveAccountsFile() {
    // Saves directly when called from a responder, since waiting for the I/O thread there would
    // block it for good.
    if (std::this_thread::get_id() == impl_->thread_.get_id())
        impl_->saveAccounts();
    else
        impl_->runOnIo([&] { impl_->saveAccounts(); });
}

bool TestGameServer::setAccountsFile(const std::string& path, std::string* error) {
    bool ok = true;
    impl_->runOnIo([&] { ok = impl_->loadAccounts(path, error); });
    return ok;
}

void TestGameServer::revokeTokens() {
    impl_->runOnIo([&] {
        // Logins by secret fail from now on, while a login by mail or guest uid still works and
        // gives the account a new token.
        for (auto& a : impl_->accounts_)
            a.token.clear();
    });
}

std::size_t TestGameServer::loginCount() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->logins_;
}

std::int64_t TestGameServer::lastLoginAccountId() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->lastLoginAccountId_;
}

void TestGameServer::setMailLogin(
    std::function<std::optional<MailLogin>(const std::string&, const std::string&)> lookup) {
    impl_->runOnIo([&] { impl_->mailLogin_ = std::move(lookup); });
}

void TestGameServer::setReconnectAllowed(std::function<bool()> allowed) {
    impl_->runOnIo([&] { impl_->reconnectAllowed_ = std::move(allowed); });
}

void TestGameServer::pushStatus(const json& body, bool full) {
    push(statusFrame("status", body, full));
}

std::vector<std::string> TestGameServer::received() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->received_;
}
std::size_t TestGameServer::receivedCount() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->received_.size();
}
std::size_t TestGameServer::handshakes() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->handshakes_;
}
std::size_t TestGameServer::openConnections() const {
    std::size_t n = 0;
    // Counted on the I/O thread because sessions_ is not under the mutex; sessions still in their
    // handshake are left out.
    impl_->runOnIo([&] {
        for (const auto& s : impl_->sessions_)
            n += s->open ? 1 : 0;
    });
    return n;
}
std::string TestGameServer::lastTarget() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->lastTarget_;
}
std::string TestGameServer::lastUserAgent() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->lastUserAgent_;
}

bool TestGameServer::waitUntil(const std::function<bool()>& condition,
                               std::chrono::milliseconds timeout) {
    // Measured on the steady clock, so a change of the system time does not stretch or cut the
    // wait.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The condition gets one last look after the deadline, in case it came true during the
        // final pause. Even with a timeout of 0 it is checked.
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace qm::testing
