#pragma once
// Http: plain web requests (GET and form POST) run side by side in the background and finished on
// the game thread: poll(), called once per frame by the Engine, advances the transfers and runs
// the completion of each finished one. Every request has a connect and a total time-out and a
// body size cap; an HTTP error status counts as a failure. Only http:// and https:// addresses
// are fetched. The transport is libcurl's multi interface; builds without it (HF_NO_CURL, the web
// build) keep this interface and fail every request at the next poll.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hf {

struct HttpResult {
    bool ok = false;
    std::string error;               // empty on success
    long status = 0;                 // HTTP status, 0 when no answer came
    std::vector<std::uint8_t> body;  // the whole body on success; empty on failure
    std::string text() const { return std::string(body.begin(), body.end()); }
};

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    std::size_t maxBodyBytes = 8u << 20;  // larger answers are abandoned
};

class Http {
public:
    using Ticket = std::uint64_t;  // 0 is "none"
    using Done = std::function<void(const HttpResult&)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    explicit Http(HttpLimits limits = {});
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Start a request and return at once; `done` runs from a later poll() exactly once, unless
    // the request is cancelled first. The limits in force at the start apply to the request.
    Ticket get(const std::string& url, Done done);
    Ticket postForm(const std::string& url, const Form& fields, Done done);
    // As above with a body cap of this request's own, when it is below the limits' cap.
    Ticket get(const std::string& url, Done done, std::size_t maxBodyBytes);
    Ticket postForm(const std::string& url, const Form& fields, Done done, std::size_t maxBodyBytes);
    // Drops a running request; its completion never runs.
    void cancel(Ticket ticket);

    // Advances the transfers without blocking and runs the completions of finished ones.
    void poll();

    void setLimits(HttpLimits limits) { limits_ = limits; }
    const HttpLimits& limits() const { return limits_; }
    std::size_t running() const;
    // Requests started over the object's life (what a "no traffic" check reads).
    std::size_t startedCount() const { return started_; }

    // Percent-encodes a query value: everything but letters, digits and "-._~".
    static std::string escape(std::string_view value);
    // Whether the address is one this layer fetches (http:// or https://, no spaces or controls).
    static bool isWebAddress(std::string_view url);

private:
    struct Impl;
    Ticket start(const std::string& url, const Form* form, Done done, std::size_t maxBodyBytes);
    HttpLimits limits_;
    std::unique_ptr<Impl> impl_;
    std::size_t started_ = 0;
};

}  // namespace hf
