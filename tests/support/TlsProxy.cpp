/*
 * Accepts TLS clients on a loopback port and relays their bytes to a plain TCP port. The
 * constructor makes an authority and a localhost certificate, writes them as PEM files, loads the
 * proxy's pair into the TLS context, and starts listening. One thread runs the io_context and so
 * every handler, which is why a Pipe needs no locks. port_ is set only after the whole setup
 * succeeds, so 0 marks a failed start.
 */
#include "support/TlsProxy.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <cstdio>
#include <thread>

namespace testing_support {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// Makes a P-256 key that the caller must free. If a step fails, `key` is still null and that is
// what the caller gets.
EVP_PKEY* newKey() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr);
    EVP_PKEY* key = nullptr;
    if (ctx && EVP_PKEY_keygen_init(ctx) > 0 && EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx, NID_X9_62_prime256v1) > 0)
        EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    return key;
}

// A certificate for `subject` with `key`, signed by `issuerKey` (itself when it is the authority).
X509* certificate(const char* subject, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool authority) {
    X509* x = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x, 2);
    // Both certificates carry the same issuer name, so their serial numbers must differ.
    ASN1_INTEGER_set(X509_get_serialNumber(x), authority ? 1 : 2);
    // Starting a minute in the past tolerates a slightly late clock; the end is 24 * 3600 = 86400
    // seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(subject), -1, -1, 0);
    // Without an issuer the certificate names itself, which makes it a self-signed root.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX v3;
    X509V3_set_ctx(&v3, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // CA:TRUE lets the authority sign others. Clients compare the host they connect to with
    // subjectAltName, so they must use "localhost" if they check names.
    const char* extensions[][2] = {{"basicConstraints", authority ? "critical,CA:TRUE" : "CA:FALSE"},
                                   {"subjectAltName", authority ? "DNS:hoopflick-test-authority" : "DNS:localhost"}};
    for (auto& e : extensions)
        if (X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &v3, e[0], e[1])) {
            // X509_add_ext stores a copy, so the extension is still ours to free.
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
    // The signature covers all the fields above, so signing has to come last.
    X509_sign(x, issuerKey, EVP_sha256());
    return x;
}

// Writes the certificate if one is given, otherwise the key, unencrypted, so that it loads without
// a passphrase.
bool writePem(const std::filesystem::path& file, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return false;
    const bool ok =
        cert ? PEM_write_X509(f, cert) : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    return ok;
}

// One client: TLS on one side, plain TCP on the other, bytes passed both ways.
struct Pipe : std::enable_shared_from_this<Pipe> {
    ssl::stream<tcp::socket> front;
    tcp::socket back;
    // One buffer per direction, because both directions run at the same time.
    std::array<char, 16384> up{}, down{};
    Pipe(tcp::socket s, ssl::context& ctx) : front(std::move(s), ctx), back(front.get_executor()) {}

    // Needs a Pipe already owned by a shared_ptr. The handlers hold `self`, so the Pipe lives as
    // long as an operation is pending and goes away with the last one. The target is contacted
    // only after the handshake, so a client can complete TLS even if the target refuses.
    void start(int target) {
        auto self = shared_from_this();
        front.async_handshake(ssl::stream_base::server, [self, target](boost::system::error_code ec) {
            if (ec) return;
            self->back.async_connect(
                tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(target)),
                [self](boost::system::error_code e) {
                    if (e) return self->stop();
                    self->pass(self->front, self->back, self->up);
                    self->pass(self->back, self->front, self->down);
                });
        });
    }
    // Bytes from `from` to `to`, one read's worth at a time, until either side ends.
    template <typename From, typename To>
    void pass(From& from, To& to, std::array<char, 16384>& buffer) {
        // The references point to members of the Pipe, which `self` keeps alive. The next read
        // starts only once the write has finished, so the buffer is never overwritten while being
        // sent.
        auto self = shared_from_this();
        from.async_read_some(
            asio::buffer(buffer), [self, &from, &to, &buffer](boost::system::error_code ec, std::size_t n) {
                if (ec) return self->stop();
                asio::async_write(to, asio::buffer(buffer.data(), n),
                                  [self, &from, &to, &buffer](boost::system::error_code e, std::size_t) {
                                      if (e) return self->stop();
                                      self->pass(from, to, buffer);
                                  });
            });
    }
    // Closing both sockets cancels the other direction's pending operation, whose handler then
    // calls this again; the error codes are ignored so that a second close does no harm.
    void stop() {
        boost::system::error_code ignored;
        front.lowest_layer().close(ignored);
        back.close(ignored);
    }
};

}  // namespace

// `io` is declared before `acceptor` because the acceptor is constructed from it.
struct TlsProxy::Impl {
    asio::io_context io;
    ssl::context ctx{ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    int target = 0;
    std::thread thread;

    // Keeps one accept pending and queues the next after each client; an error ends the chain. The
    // temporary shared_ptr may go at once, since start() leaves a handler holding the Pipe.
    void accept() {
        acceptor.async_accept([this](boost::system::error_code ec, tcp::socket s) {
            if (ec) return;
            std::make_shared<Pipe>(std::move(s), ctx)->start(target);
            accept();
        });
    }
};

TlsProxy::TlsProxy(int targetPort, const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
    impl_->target = targetPort;
    EVP_PKEY* caKey = newKey();
    EVP_PKEY* key = newKey();
    if (!caKey || !key) return;
    X509* ca = certificate("Hoopflick test authority", caKey, nullptr, caKey, true);
    X509* cert = certificate("localhost", key, ca, caKey, false);
    authority_ = folder / "authority.pem";
    const auto certFile = folder / "proxy.pem", keyFile = folder / "proxy-key.pem";
    const bool written =
        writePem(authority_, ca, nullptr) && writePem(certFile, cert, nullptr) && writePem(keyFile, nullptr, key);
    X509_free(ca);
    X509_free(cert);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(key);
    if (!written) return;
    boost::system::error_code ec;
    // Each later step runs only while `ec` is clear, so the first error survives to the check at
    // the end.
    impl_->ctx.use_certificate_chain_file(certFile.string(), ec);
    if (!ec) impl_->ctx.use_private_key_file(keyFile.string(), ssl::context::pem, ec);
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    if (!ec) impl_->acceptor.open(at.protocol(), ec);
    if (!ec) impl_->acceptor.bind(at, ec);
    if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return;
    // The bind asked for port 0, so the real number has to be read from the acceptor.
    port_ = impl_->acceptor.local_endpoint().port();
    // The accept is queued before the thread starts, because run() returns at once when there is
    // no work.
    impl_->accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

// stop() makes run() return without waiting for open clients. The join must come before impl_ is
// destroyed, since the thread uses its io_context; after a failed setup there is no thread to
// join.
TlsProxy::~TlsProxy() {
    impl_->io.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace testing_support
