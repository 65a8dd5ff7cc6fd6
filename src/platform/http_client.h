#pragma once
// HTTP GET downloads through libcurl. Each request runs on its own worker thread; the main thread
// polls it (done, progress, error text) and takes the body once it is done. Destroying a request
// aborts a transfer still running and waits for its thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::platform {

struct HttpOptions {
    std::uint64_t maxBytes = 64ull << 20;  // larger bodies are refused
    long connectTimeoutSeconds = 30;
    // A transfer slower than minBytesPerSecond on average over stallTimeoutSeconds is aborted, and
    // so is one that is still running after totalTimeoutSeconds (0: no deadline), so a peer that
    // trickles a byte now and then cannot hold a download, and the popup waiting on it, forever.
    long stallTimeoutSeconds = 60;
    long minBytesPerSecond = 512;
    long totalTimeoutSeconds = 900;
    long maxRedirects = 10;
    // Extra request headers (name, value), sent in this order. A name that is empty or holds
    // ':' or a blank, or a name or value with a line break, fails the request before it is sent.
    std::vector<std::pair<std::string, std::string>> headers{};
};

class HttpRequest {
  public:
    virtual ~HttpRequest() = default;
    virtual bool isDone() const = 0;
    // 0 to 1 as the body arrives; 0 while its size is unknown; 1 once the transfer has succeeded.
    virtual double progress() const = 0;
    virtual std::uint64_t bytesReceived() const = 0;
    // The following are meaningful once isDone() is true.
    // Empty on success; otherwise what went wrong (connection, status 400 or above, size limit).
    virtual std::string error() const = 0;
    virtual long status() const = 0;  // the HTTP status, 0 for file:// and failed connections
    // Moves the body out (empty after the first call).
    virtual std::string takeBytes() = 0;
};

// Starts a GET of `url` (http, https or file; redirects to http and https only).
std::unique_ptr<HttpRequest> httpGet(const std::string& url, const HttpOptions& options = {});

// What a caller uses to start downloads; tests put a fake in its place.
using HttpGetFunction = std::function<std::unique_ptr<HttpRequest>(const std::string& url)>;

}  // namespace qm::platform
