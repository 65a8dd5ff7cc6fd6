#pragma once
// Listening on 127.0.0.1 for the local servers, and holding a port while they do not listen (so
// that connections are refused and no other server of the test run is handed the port).
// I/O thread only.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>

namespace qm::testing {

// Port 0 takes a free one; null when the port cannot be bound.
inline std::unique_ptr<boost::asio::ip::tcp::acceptor> listenOnLoopback(boost::asio::io_context& io,
                                                                        std::uint16_t port) {
    namespace asio = boost::asio;
    using tcp = asio::ip::tcp;
    boost::system::error_code ec;
    auto acceptor = std::make_unique<tcp::acceptor>(io);
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    acceptor->open(endpoint.protocol(), ec);
    if (!ec)
        acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        acceptor->bind(endpoint, ec);
    if (!ec)
        acceptor->listen(asio::socket_base::max_listen_connections, ec);
    return ec ? nullptr : std::move(acceptor);
}

// A socket bound to the port without listening; null when that fails.
inline std::unique_ptr<boost::asio::ip::tcp::socket> reserveLoopbackPort(
    boost::asio::io_context& io, std::uint16_t port) {
    namespace asio = boost::asio;
    using tcp = asio::ip::tcp;
    boost::system::error_code ec;
    auto socket = std::make_unique<tcp::socket>(io);
    socket->open(tcp::v4(), ec);
    if (!ec)
        socket->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        socket->bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    return ec ? nullptr : std::move(socket);
}

}  // namespace qm::testing
