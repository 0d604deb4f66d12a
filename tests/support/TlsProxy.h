#pragma once
// TlsProxy: a TLS front for a test's match server, as a deployment's proxy would be: it takes
// TLS on a free 127.0.0.1 port with a certificate of its own (made at start, for "localhost",
// signed by a throwaway authority whose PEM file the test hands to the client) and passes the
// bytes on to the plain server. Runs on a thread of its own; stopped with the object.

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

class TlsProxy {
public:
    TlsProxy(int targetPort, const std::filesystem::path& folder);
    ~TlsProxy();
    TlsProxy(const TlsProxy&) = delete;
    TlsProxy& operator=(const TlsProxy&) = delete;

    bool available() const { return port_ > 0; }
    int port() const { return port_; }
    // The authority that signed the proxy's certificate (PEM), for the client to trust.
    const std::filesystem::path& authorityFile() const { return authority_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::filesystem::path authority_;
};

}  // namespace testing_support
