/*
 * Serves canned HTTP answers on the loopback address so that tests can download without a network.
 * One thread accepts connections and starts a worker for each, which reads one request head,
 * answers it and closes the connection. A route can pause its body part way until release is
 * called, or break off there. mutex_ guards the routes, the request log and the stop and release
 * flags, and it is not held while bytes are sent.
 */
#include "engine/assets/testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::engine::testing {

LoopbackHttpServer::LoopbackHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one, and getsockname
    // then reads it back for url.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::listen(fd_, 16) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port_ = ntohs(addr.sin_port);
    // Started last, because the thread uses fd_ at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters: the flags free workers paused in a held answer, closing the socket ends the
// accept loop, and only after the acceptor is joined can no new worker appear while the others are
// joined.
LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        releasedFlag_ = true;
    }
    released_.notify_all();
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    acceptor_.join();
    for (auto& w : workers_)
        w.join();
}

void LoopbackHttpServer::serve(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

// Sets a flag as well as notifying, so a worker that reaches its pause after this call does not
// wait.
void LoopbackHttpServer::release() {
    {
        std::lock_guard lock(mutex_);
        releasedFlag_ = true;
    }
    released_.notify_all();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> LoopbackHttpServer::requestHeads() const {
    std::lock_guard lock(mutex_);
    return heads_;
}

void LoopbackHttpServer::acceptLoop() {
    while (true) {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0)
            return;
        // Checking stopping_ and adding the worker happen under one lock, so a worker is either in
        // the list before the destructor sets the flag or never started.
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(client);
            return;
        }
        workers_.emplace_back([this, client] { answer(client); });
    }
}

void LoopbackHttpServer::answer(int client) {
    std::string request;
    char buf[1024];
    // The head may arrive in several pieces, so reading goes on until the blank line. A client
    // that leaves earlier is not counted.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) {
            ::close(client);
            return;
        }
        request.append(buf, static_cast<std::size_t>(n));
    }
    // In "GET /a.zip HTTP/1.1" the path starts at 4 and ends before the space at 10, giving
    // "/a.zip".
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Route route;
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        ++requests_;
        // The 2 keeps the line end of the last header and drops the blank line.
        heads_.push_back(request.substr(0, request.find("\r\n\r\n") + 2));
        if (auto it = routes_.find(path); it != routes_.end()) {
            // Copied, so the lock can be released before a slow or paused send.
            route = it->second;
            found = true;
        }
    }
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished client
    // into an error return instead of a SIGPIPE that would end the process.
    auto send = [client](const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    };
    if (!found) {
        send("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
        ::close(client);
        return;
    }
    send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(route.body.size()) +
         "\r\nConnection: close\r\n\r\n");
    // With a body of 1000 bytes and holdAfter 400, 400 go out first and 600 after the release. A
    // torn answer stops at 400 although the header promised 1000, which is how the client can
    // tell.
    if (route.holdAfter < route.body.size()) {
        send(route.body.substr(0, route.holdAfter));
        if (route.tearAtHold) {
            ::close(client);
            return;
        }
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return releasedFlag_; });
        lock.unlock();
        send(route.body.substr(route.holdAfter));
    } else {
        send(route.body);
    }
    ::shutdown(client, SHUT_WR);
    // Reads until the client closes, since closing a socket with unread input can reset the
    // connection and lose the end of the answer.
    while (::recv(client, buf, sizeof buf, 0) > 0) {
    }
    ::close(client);
}

}  // namespace qm::engine::testing
