#pragma once
// A small HTTP server on 127.0.0.1 for tests and for running the client offline: it answers GET
// requests from a table of paths (status and body) or from the files of a folder, 404
// otherwise, and records every request target. One connection per request (the answer closes
// it). Networking runs on a thread of its own; the calls below are safe from the test.
//
// Files: a request's path (query cut off) names a file below the root; a path with a ".."
// segment, or one that leads outside the root by a link, is refused with 404.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::testing {

class HttpFixtureServer {
  public:
    HttpFixtureServer();
    ~HttpFixtureServer();
    HttpFixtureServer(const HttpFixtureServer&) = delete;
    HttpFixtureServer& operator=(const HttpFixtureServer&) = delete;

    // Port 0 takes a free one; false when it cannot be bound.
    bool start(std::uint16_t port = 0);
    // Stops listening: connections are refused until start() (the port stays reserved).
    void stop();
    std::uint16_t port() const;
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path = "/") const;

    // The answer to one path (the table wins over the root).
    void setResponse(const std::string& path, int status, std::string body);
    void removeResponse(const std::string& path);
    void setRoot(std::filesystem::path root);
    // Where the server's own lines go (a failed accept); on the server's thread. None by default.
    void setLog(std::function<void(const std::string&)> log);

    // Request targets in arrival order.
    std::vector<std::string> requests() const;
    std::size_t requestCount() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm::testing
