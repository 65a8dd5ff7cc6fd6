#pragma once
// One websocket client connection (ws:// or wss://) served by its own I/O thread. The main thread
// polls: it starts the connect, tests `connectFinished()`, takes received frames one at a time and
// reads the flags. Sends queue up and go out one write at a time, in order.
//
// A close or an error that follows received frames is reported only once those frames have been
// taken, so nothing that arrived before a drop is lost. Every call is safe from any thread; the
// log callback runs on the I/O thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class WebSocketLogLevel { Trace, Debug, Info, Warn, Error, Fatal };
using WebSocketLogCallback = std::function<void(std::string_view text, WebSocketLogLevel level)>;

// The parts of a websocket address; `valid` is false when the text is not one.
struct WebSocketUrl {
    bool valid = false;
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;  // path and query, at least "/"

    static WebSocketUrl parse(std::string_view url);
};

struct WebSocketOptions {
    // Bounds the name lookup, the TCP connect, the TLS and websocket handshakes, and a close.
    std::chrono::milliseconds handshakeTimeout{10000};
    std::size_t maxFrameBytes = 16 * 1024 * 1024;
    // Extra certificate authorities (PEM) trusted for wss:// besides the system's.
    std::string extraCaPem;
};

class WebSocketClient {
  public:
    // `platform` goes to the server as the handshake's user agent.
    WebSocketClient(std::string url, WebSocketLogCallback log, std::string platform,
                    WebSocketOptions options = {});
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting; a second call does nothing.
    void connect();
    // The connect has ended, successfully or not (also true when it was never started).
    bool connectFinished() const;

    void send(std::string text);
    void sendBinary(std::vector<std::uint8_t> data);
    // The next received frame (text or binary), or nothing.
    std::optional<std::string> receive();

    // Connected and no error reported.
    bool isAlive() const;
    // The connection is open (or received frames remain to be taken).
    bool isConnected() const;
    // The last error, empty when there is none.
    std::string getError() const;

    // Asks for a clean close; the flags change once the peer answered or the time-out passed.
    void close();
    // After a close: the peer's close code (1006 when the connection ended without one) and reason.
    int closeCode() const;
    std::string closeReason() const;

    const std::string& url() const { return url_; }

  private:
    class Impl;
    std::string url_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm
