/*
 * Runs one websocket connection on an I/O thread and hands its results to polling callers.
 * connect() builds the stream and starts the thread; from there each step starts the next from its
 * handler: resolve, TCP connect, TLS for wss, websocket handshake, then a read that renews itself.
 * Public calls either post work to that thread or read the flags and the inbox under mutex_. The
 * stream, the outbox and the closing flags belong to the I/O thread and need no lock. A failed
 * opening ends in finishConnect(), an open connection in readEnded().
 */
#include "platform/websocket_client.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

namespace qm {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

// Fills the parts step by step and sets `valid` last. Each early return can leave `secure` or
// `target` filled, so a caller must test `valid` before using the rest.
WebSocketUrl WebSocketUrl::parse(std::string_view url) {
    WebSocketUrl out;
    std::string lower(url.substr(0, std::min<std::size_t>(url.size(), 6)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string_view rest;
    if (lower.rfind("wss://", 0) == 0) {
        out.secure = true;
        rest = url.substr(6);
    } else if (lower.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else {
        return out;
    }
    const auto slash = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, slash);
    out.target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (!out.target.empty() && out.target.front() == '?')
        out.target.insert(0, "/");
    if (authority.find('@') != std::string_view::npos)
        return out;  // credentials are not accepted
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host has colons of its own, so its port is looked for after the bracket: [::1]:9000
    // gives the host ::1, without brackets, and the port 9000.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return out;
        host = authority.substr(1, close - 1);
        const auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return out;
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return out;
    if (port.empty()) {
        out.port = out.secure ? "443" : "80";
    } else {
        // At most five digits reach std::stoi, so it can neither throw nor overflow; 99999 passes
        // this test and fails the range check below.
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return out;
        const int value = std::stoi(std::string(port));
        if (value < 1 || value > 65535)
            return out;
        out.port = std::string(port);
    }
    out.host = std::string(host);
    out.valid = true;
    return out;
}

class WebSocketClient::Impl {
  public:
    // Members are initialised in the order of their declaration, so url_ is ready when address_ is
    // parsed from it. The work guard keeps io_.run() from returning while no handler is pending.
    Impl(std::string url, WebSocketLogCallback log, std::string platform, WebSocketOptions options)
        : url_(std::move(url)),
          log_(std::move(log)),
          platform_(std::move(platform)),
          options_(std::move(options)),
          address_(WebSocketUrl::parse(url_)),
          work_(asio::make_work_guard(io_)),
          resolver_(io_) {}

    // Gives a running connection up to 250 ms to close or to give up connecting, then stops the
    // I/O context and drops whatever is still pending. The close is posted because its state
    // belongs to the I/O thread. The lock must be released before the join: a handler waiting for
    // mutex_ would otherwise never finish.
    ~Impl() {
        if (thread_.joinable()) {
            asio::post(io_, [this] { requestClose(); });
            std::unique_lock lock(mutex_);
            ended_.wait_for(lock, std::chrono::milliseconds(250),
                            [this] { return !open_ && connectDone_; });
            lock.unlock();
            io_.stop();
            thread_.join();
        }
    }

    void connect() {
        {
            // Testing and setting started_ under one lock lets a single call through. It is never
            // cleared, so an object connects at most once. connectDone_ turns false before the
            // thread exists, so a poll right after connect() does not take the initial true for a
            // result.
            std::lock_guard lock(mutex_);
            if (started_)
                return;
            started_ = true;
            connectDone_ = false;
        }
        // Fails on the caller's thread without starting the I/O thread, so the log callback runs
        // inside connect() here. Later calls to close() then do nothing.
        if (!address_.valid) {
            finishConnect("Invalid websocket address '" + url_ + "'");
            return;
        }
        if (address_.secure) {
            tls_.emplace(ssl::context::tls_client);
            tls_->set_default_verify_paths();
            tls_->set_verify_mode(ssl::verify_peer);
            if (!options_.extraCaPem.empty()) {
                beast::error_code ec;
                // A rejected certificate text is only a warning: the connect goes on with the
                // system's authorities.
                tls_->add_certificate_authority(asio::buffer(options_.extraCaPem), ec);
                if (ec)
                    log(WebSocketLogLevel::Warn,
                        "Extra certificate authority rejected: " + ec.message());
            }
            // The TLS stream refers to the context, so tls_ has to be filled first. Both are built
            // before the thread starts and need no lock.
            stream_.emplace<TlsStream>(io_, *tls_);
        } else {
            stream_.emplace<PlainStream>(io_);
        }
        thread_ = std::thread([this] { io_.run(); });
        asio::post(io_, [this] { resolve(); });
    }

    bool connectFinished() const {
        std::lock_guard lock(mutex_);
        return connectDone_;
    }

    void send(std::string data, bool binary) {
        // Without an I/O thread nothing could send the frame, so it is dropped and noted as an
        // error, unless an earlier error is already held.
        if (!thread_.joinable()) {
            std::lock_guard lock(mutex_);
            if (error_.empty())
                error_ = "Send before connect";
            return;
        }
        // Posting keeps outbox_ on the I/O thread and the frames in order. A frame queued while
        // connecting waits for the handshake handler; one queued during a write is picked up when
        // that write ends.
        asio::post(io_, [this, data = std::move(data), binary]() mutable {
            outbox_.push_back({std::move(data), binary});
            if (!writing_ && openOnIo_)
                writeNext();
        });
    }

    std::optional<std::string> receive() {
        std::lock_guard lock(mutex_);
        if (inbox_.empty())
            return std::nullopt;
        std::string frame = std::move(inbox_.front());
        inbox_.pop_front();
        return frame;
    }

    bool isConnected() const {
        std::lock_guard lock(mutex_);
        return open_ || !inbox_.empty();
    }
    std::string getError() const {
        std::lock_guard lock(mutex_);
        return inbox_.empty() ? error_ : std::string();
    }
    // True whenever frames wait, whatever happened since. With none waiting it needs open_ and an
    // empty error_, so after a failed send it can be false while isConnected() is still true.
    bool isAlive() const {
        std::lock_guard lock(mutex_);
        return (open_ || !inbox_.empty()) && (error_.empty() || !inbox_.empty());
    }
    // Unlike the error, the code is not held back by waiting frames: it is set as soon as the
    // connection ends.
    int closeCode() const {
        std::lock_guard lock(mutex_);
        return closeCode_;
    }
    std::string closeReason() const {
        std::lock_guard lock(mutex_);
        return closeReason_;
    }

    void close() {
        if (thread_.joinable())
            asio::post(io_, [this] { requestClose(); });
    }

  private:
    using PlainStream = websocket::stream<beast::tcp_stream>;
    using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
    struct Outgoing {
        std::string data;
        bool binary;
    };

    // Calls `f` with the stream in use. `f` must compile for both stream types; before connect()
    // has made a stream, nothing is called.
    template <class F>
    void withStream(F&& f) {
        std::visit(
            [&](auto& s) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, std::monostate>)
                    f(s);
            },
            stream_);
    }

    // Call it without holding mutex_: the callback may call back into the client, and the mutex is
    // not recursive.
    void log(WebSocketLogLevel level, const std::string& text) {
        if (!log_)
            return;
        try {
            log_(text, level);
        } catch (...) {
            // A faulty log callback must not end the I/O thread.
        }
    }

    // Ends the connect phase; an empty text means success. The flags change under one lock, so a
    // caller that sees connectDone_ also sees the outcome. The notification wakes a destructor
    // waiting for the attempt to end.
    void finishConnect(const std::string& error) {
        {
            std::lock_guard lock(mutex_);
            connectDone_ = true;
            if (error.empty()) {
                open_ = true;
            } else {
                error_ = error;
                closeCode_ = 1006;
            }
        }
        ended_.notify_all();
        if (!error.empty())
            log(WebSocketLogLevel::Error, error);
    }

    void fail(const char* step, const beast::error_code& ec) {
        std::string text = std::string(step) + ": " + ec.message();
        // A cancelled step reports operation_aborted; after close() that is the client's own
        // doing, so the text says so.
        if (ec == asio::error::operation_aborted && closeRequested_)
            text = std::string(step) + ": closed by the client";
        finishConnect(text);
    }

    void resolve() {
        if (closeRequested_)
            return fail("connect", asio::error::operation_aborted);
        log(WebSocketLogLevel::Info, "Connecting to " + url_);
        // One deadline is set before the lookup and not renewed, so time spent on the lookup is
        // taken from what the TCP connect and the TLS handshake have left.
        withStream([&](auto& ws) {
            beast::get_lowest_layer(ws).expires_after(options_.handshakeTimeout);
        });
        resolver_.async_resolve(
            address_.host, address_.port,
            [this](const beast::error_code& ec, tcp::resolver::results_type results) {
                if (ec)
                    return fail("resolve", ec);
                // The lookup may have succeeded just before the cancel, with its handler already
                // queued, so the request is tested again.
                if (closeRequested_)
                    return fail("connect", asio::error::operation_aborted);
                withStream([&](auto& ws) { connectTcp(ws, results); });
            });
    }

    template <class WS>
    void connectTcp(WS& ws, const tcp::resolver::results_type& results) {
        beast::get_lowest_layer(ws).async_connect(
            results, [this, &ws](const beast::error_code& ec, const tcp::endpoint&) {
                if (ec)
                    return fail("connect", ec);
                // Chosen at compile time, as a plain stream has no TLS layer. The server name must
                // be set before the TLS handshake, since it travels in the client's first message
                // and lets a host with several certificates pick the right one.
                if constexpr (std::is_same_v<WS, TlsStream>) {
                    if (!SSL_set_tlsext_host_name(ws.next_layer().native_handle(),
                                                  address_.host.c_str()))
                        return fail("tls", beast::error_code(static_cast<int>(::ERR_get_error()),
                                                             asio::error::get_ssl_category()));
                    // verify_peer alone accepts a trusted certificate issued for another host;
                    // this callback also matches it against address_.host.
                    ws.next_layer().set_verify_callback(ssl::host_name_verification(address_.host));
                    ws.next_layer().async_handshake(ssl::stream_base::client,
                                                    [this, &ws](const beast::error_code& e) {
                                                        if (e)
                                                            return fail("tls handshake", e);
                                                        handshake(ws);
                                                    });
                } else {
                    handshake(ws);
                }
            });
    }

    template <class WS>
    void handshake(WS& ws) {
        // From here the websocket stream keeps its own timeouts; the earlier TCP deadline would
        // otherwise still be running on the open connection.
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = options_.handshakeTimeout;
        // A silent connection is not ended, and no pings are sent to test it. handshake_timeout
        // also limits the wait for the closing handshake.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws.set_option(timeouts);
        ws.read_message_max(options_.maxFrameBytes);
        ws.set_option(
            websocket::stream_base::decorator([agent = platform_](websocket::request_type& req) {
                req.set(beast::http::field::user_agent, agent);
            }));
        const bool defaultPort = address_.port == (address_.secure ? "443" : "80");
        const std::string host = address_.host + (defaultPort ? "" : ":" + address_.port);
        ws.async_handshake(host, address_.target, [this, &ws](const beast::error_code& ec) {
            if (ec)
                return fail("websocket handshake", ec);
            openOnIo_ = true;
            finishConnect({});
            log(WebSocketLogLevel::Info, "Connected to " + url_);
            // The close came too late to stop the handshake. With openOnIo_ now true,
            // requestClose() starts a proper closing handshake instead of cancelling.
            if (closeRequested_) {
                closeRequested_ = false;
                requestClose();
            }
            read(ws);
            if (!writing_ && !outbox_.empty())
                writeNext();
        });
    }

    // Keeps one read pending at a time. The buffer must be emptied after each message, or the next
    // one would be appended to it. The frame enters the inbox before the next read starts, so an
    // end of the connection is recorded after the frames that came before it.
    template <class WS>
    void read(WS& ws) {
        ws.async_read(buffer_, [this, &ws](const beast::error_code& ec, std::size_t) {
            if (ec)
                return readEnded(ws, ec);
            std::string frame = beast::buffers_to_string(buffer_.data());
            buffer_.consume(buffer_.size());
            {
                std::lock_guard lock(mutex_);
                inbox_.push_back(std::move(frame));
            }
            read(ws);
        });
    }

    // Reached from the read handler or from a failed close; openOnIo_ lets the first one through
    // and turns the second into a no-op. The code is the peer's if it sent one, 1005 for a close
    // frame without a code, 1000 when the client's close aborted the read, and 1006 for a lost
    // connection.
    template <class WS>
    void readEnded(WS& ws, const beast::error_code& ec) {
        if (!openOnIo_)
            return;
        openOnIo_ = false;
        std::string error;
        int code = 1006;
        std::string reason;
        if (ec == websocket::error::closed) {
            code = ws.reason().code == websocket::close_code::none
                       ? 1005
                       : static_cast<int>(ws.reason().code);
            reason = std::string(ws.reason().reason.c_str());
            log(WebSocketLogLevel::Info, "Connection closed with code " + std::to_string(code));
        } else if (closeRequested_ && ec == asio::error::operation_aborted) {
            code = ws.reason().code == websocket::close_code::none
                       ? 1000
                       : static_cast<int>(ws.reason().code);
            reason = std::string(ws.reason().reason.c_str());
            log(WebSocketLogLevel::Info, "Connection closed by the client");
        } else {
            error = ec.message();
            log(WebSocketLogLevel::Error, "Connection lost: " + error);
        }
        {
            std::lock_guard lock(mutex_);
            open_ = false;
            // An earlier send error is kept, as it came first; an orderly close leaves error_
            // empty.
            if (error_.empty())
                error_ = error;
            closeCode_ = code;
            closeReason_ = reason;
        }
        ended_.notify_all();
        outbox_.clear();
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

    // Needs a non-empty outbox_ and no write in flight, since the stream takes one write at a
    // time. asio::buffer() refers to the front frame without copying it, and push_back() on a
    // deque leaves that frame in place, so sends can go on queueing meanwhile.
    void writeNext() {
        withStream([&](auto& ws) {
            writing_ = true;
            // The message type stays set on the stream, so it is chosen anew for each frame.
            ws.text(!outbox_.front().binary);
            ws.async_write(asio::buffer(outbox_.front().data),
                           [this](const beast::error_code& ec, std::size_t) {
                               writing_ = false;
                               // A failed write drops the queued frames and records the first
                               // error, but leaves open_ alone: the read handler decides when the
                               // connection has ended. After that end, the failure is not reported
                               // again.
                               if (ec) {
                                   outbox_.clear();
                                   if (!openOnIo_)
                                       return;
                                   {
                                       std::lock_guard lock(mutex_);
                                       if (error_.empty())
                                           error_ = ec.message();
                                   }
                                   log(WebSocketLogLevel::Error, "Send failed: " + ec.message());
                                   return;
                               }
                               if (!outbox_.empty())
                                   outbox_.pop_front();
                               if (!outbox_.empty() && openOnIo_)
                                   writeNext();
                           });
        });
    }

    // While connecting, cancels the lookup and the socket work; the interrupted step then ends
    // through fail(). Once open, it starts the closing handshake, and closing_ makes further
    // requests do nothing.
    void requestClose() {
        if (!openOnIo_) {
            // Still connecting: end the attempt.
            if (!closeRequested_) {
                closeRequested_ = true;
                resolver_.cancel();
                withStream([](auto& ws) { beast::get_lowest_layer(ws).cancel(); });
            }
            return;
        }
        if (closing_)
            return;
        closing_ = true;
        closeRequested_ = true;
        withStream([&](auto& ws) {
            // When the close succeeds, the pending read ends too and reports it. This handler
            // steps in when the close fails, for example on a time-out, and the read has not yet
            // done so.
            ws.async_close(websocket::close_code::normal, [this, &ws](const beast::error_code& ec) {
                if (ec && openOnIo_)
                    readEnded(ws, ec);
            });
        });
    }

    // These are const, so both threads read them without a lock. url_ must stay above address_,
    // which is parsed from it.
    const std::string url_;
    const WebSocketLogCallback log_;
    const std::string platform_;
    const WebSocketOptions options_;
    const WebSocketUrl address_;

    // Members below the I/O context are destroyed before it.
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    // Declared above stream_, so the TLS stream is destroyed before the context it uses.
    std::optional<ssl::context> tls_;
    tcp::resolver resolver_;
    std::variant<std::monostate, PlainStream, TlsStream> stream_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> outbox_;  // front is the write in flight
    // I/O thread only.
    bool openOnIo_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool closeRequested_ = false;

    // Guards the flags, error, close details and inbox below; thread_ is not among them.
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool started_ = false;
    bool connectDone_ = true;
    bool open_ = false;
    std::string error_;
    // Stays 0 until a connect fails or an open connection ends.
    int closeCode_ = 0;
    std::string closeReason_;
    std::deque<std::string> inbox_;

    std::thread thread_;
};

// url_ is declared before impl_, so it is copied before the text is moved into Impl.
WebSocketClient::WebSocketClient(std::string url, WebSocketLogCallback log, std::string platform,
                                 WebSocketOptions options)
    : url_(url),
      impl_(std::make_unique<Impl>(std::move(url), std::move(log), std::move(platform),
                                   std::move(options))) {}

// Defined here because unique_ptr needs the complete Impl to delete it. It can block while ~Impl()
// waits for the close and joins the thread.
WebSocketClient::~WebSocketClient() = default;

void WebSocketClient::connect() {
    impl_->connect();
}
bool WebSocketClient::connectFinished() const {
    return impl_->connectFinished();
}
void WebSocketClient::send(std::string text) {
    impl_->send(std::move(text), false);
}
// The length comes from the iterators, so zero bytes survive the change to a string, and both
// kinds of frame share one queue.
void WebSocketClient::sendBinary(std::vector<std::uint8_t> data) {
    impl_->send(std::string(data.begin(), data.end()), true);
}
std::optional<std::string> WebSocketClient::receive() {
    return impl_->receive();
}
bool WebSocketClient::isAlive() const {
    return impl_->isAlive();
}
bool WebSocketClient::isConnected() const {
    return impl_->isConnected();
}
std::string WebSocketClient::getError() const {
    return impl_->getError();
}
void WebSocketClient::close() {
    impl_->close();
}
int WebSocketClient::closeCode() const {
    return impl_->closeCode();
}
std::string WebSocketClient::closeReason() const {
    return impl_->closeReason();
}

}  // namespace qm
