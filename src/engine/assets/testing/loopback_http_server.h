#pragma once
// Test helper: an HTTP/1.1 file server on 127.0.0.1 serving byte strings by path, one thread
// per connection. A route can hold its body after a given number of bytes until release(), or
// tear the connection there; unknown paths get 404.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::engine::testing {

class LoopbackHttpServer {
  public:
    struct Route {
        std::string body{};
        std::size_t holdAfter = std::string::npos;  // bytes sent before waiting for release()
        bool tearAtHold = false;                    // close instead of waiting
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void serve(const std::string& path, Route route);
    // Lets every held body go on.
    void release();
    std::string url(const std::string& path) const;
    std::size_t requestCount() const;
    // The request line and headers of every request received, in arrival order.
    std::vector<std::string> requestHeads() const;

  private:
    void acceptLoop();
    void answer(int client);

    int fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::size_t requests_ = 0;
    std::vector<std::string> heads_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

}  // namespace qm::engine::testing
