/*
 * Runs a WebSocketClient against a TLS echo server on loopback, once with the server's certificate
 * passed as an extra authority and once without it. makeCertificate builds a certificate in memory
 * and toPem turns it and its key into text, which TlsEchoServer loads and the first client is told
 * to trust. The server works on its own thread and takes a single connection, so each half of the
 * test starts a new one.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <thread>

#include "platform/websocket_client.h"
#include "server/test_game_server.h"

namespace qm {
namespace {

namespace beast = boost::beast;
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

// A self-signed certificate for "localhost", made fresh for each run.
struct Certificate {
    std::string certPem, keyPem;
};

// Hands the writer a memory BIO and copies out what it wrote. The pointer from BIO_get_mem_data
// belongs to the BIO, so the copy has to be made before BIO_free.
std::string toPem(const std::function<int(BIO*)>& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}

Certificate makeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The stored version counts from zero: 2 means X.509 v3, the version that may carry the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago, so that a small clock difference does not make the certificate "not
    // yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer and subject are the same name, and the certificate's own key signs it. CA:TRUE below
    // lets a verifier accept it as an authority.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would invalidate it.
    X509_sign(cert, key, EVP_sha256());
    Certificate out{toPem([&](BIO* b) { return PEM_write_bio_X509(b, cert); }), toPem([&](BIO* b) {
                        return PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr,
                                                        nullptr);
                    })};
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

// Accepts one wss connection on loopback and echoes its frames until the client closes.
class TlsEchoServer {
  public:
    explicit TlsEchoServer(const Certificate& c) : tls_(ssl::context::tls_server), acceptor_(io_) {
        tls_.use_certificate_chain(asio::buffer(c.certPem));
        tls_.use_private_key(asio::buffer(c.keyPem), ssl::context::pem);
        // Port 0 lets the system pick a free port, which port() then reports. Listening starts
        // before the thread does, so a client can connect even if serve() has not reached accept
        // yet.
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol());
        acceptor_.bind(endpoint);
        acceptor_.listen();
        thread_ = std::thread([this] { serve(); });
    }
    // The join waits for serve() to return, and once a client is connected that takes a failed
    // read or write. The tests declare the client after the server, so it is destroyed first.
    ~TlsEchoServer() {
        beast::error_code ec;
        acceptor_.close(ec);
        thread_.join();
    }
    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

  private:
    void serve() {
        beast::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (ec)
            return;
        beast::websocket::stream<beast::ssl_stream<tcp::socket>> ws(std::move(socket), tls_);
        // Closing the socket may wait up to one second for unsent bytes to go out.
        beast::get_lowest_layer(ws).set_option(asio::socket_base::linger(true, 1));
        ws.next_layer().handshake(ssl::stream_base::server, ec);
        if (ec)
            return;
        ws.accept(ec);
        while (!ec) {
            beast::flat_buffer buffer;
            ws.read(buffer, ec);
            if (!ec)
                ws.write(buffer.data(), ec);
        }
    }

    asio::io_context io_;
    ssl::context tls_;
    tcp::acceptor acceptor_;
    std::thread thread_;
};

TEST(WebSocketClientTls, TalksToAVerifiedPeerAndRefusesAnUnknownOne) {
    const Certificate cert = makeCertificate();
    {
        TlsEchoServer server(cert);
        WebSocketOptions trusted;
        trusted.extraCaPem = cert.certPem;
        WebSocketClient client("wss://localhost:" + std::to_string(server.port()) + "/Controller/",
                               nullptr, "ANDROID", trusted);
        client.connect();
        ASSERT_TRUE(testing::TestGameServer::waitUntil([&] { return client.connectFinished(); }));
        ASSERT_TRUE(client.isAlive()) << client.getError();
        client.send(R"({"message":"ping"})");
        std::optional<std::string> echo;
        // The predicate stores the message it takes, since the comparison below needs it after the
        // wait.
        ASSERT_TRUE(testing::TestGameServer::waitUntil(
            [&] { return (echo = client.receive()).has_value(); }));
        EXPECT_EQ(*echo, R"({"message":"ping"})");
    }
    {
        TlsEchoServer server(cert);
        // No extra authority is given here, so the self-signed certificate leads to no known
        // issuer and the handshake has to fail.
        WebSocketClient client("wss://localhost:" + std::to_string(server.port()) + "/", nullptr,
                               "ANDROID");
        client.connect();
        ASSERT_TRUE(testing::TestGameServer::waitUntil([&] { return client.connectFinished(); }));
        EXPECT_FALSE(client.isConnected());
        EXPECT_NE(client.getError().find("tls handshake"), std::string::npos) << client.getError();
    }
}

}  // namespace
}  // namespace qm
