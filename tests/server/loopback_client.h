#pragma once
// A plain websocket client of the local server for its tests: sends frames and reads answers,
// blocking, on the caller's thread.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace qm::testing {

class LoopbackClient {
  public:
    explicit LoopbackClient(std::uint16_t port) : ws_(io_) {
        boost::asio::ip::tcp::resolver resolver(io_);
        boost::asio::connect(ws_.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        ws_.handshake("127.0.0.1", "/Controller/");
    }
    void send(const std::string& text) { ws_.write(boost::asio::buffer(text)); }
    std::string read() {
        boost::beast::flat_buffer buffer;
        ws_.read(buffer);
        return boost::beast::buffers_to_string(buffer.data());
    }
    // The next frame, or none when none comes within `limit` (or the connection ends): a test of
    // what must not be sent fails rather than waits forever.
    std::optional<std::string> readWithin(std::chrono::milliseconds limit) {
        boost::beast::flat_buffer buffer;
        bool done = false;
        boost::beast::error_code failed;
        ws_.async_read(buffer, [&](const boost::beast::error_code& ec, std::size_t) {
            done = true;
            failed = ec;
        });
        io_.restart();
        io_.run_for(limit);
        if (!done) {
            boost::beast::error_code ignored;
            ws_.next_layer().cancel(ignored);
            io_.restart();
            io_.run();
        }
        if (!done || failed)
            return std::nullopt;
        return boost::beast::buffers_to_string(buffer.data());
    }

  private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
};

}  // namespace qm::testing
