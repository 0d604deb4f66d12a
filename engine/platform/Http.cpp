/*
 * Carries web requests from start() to their completions with one curl multi handle and a table of
 * the transfers it is running. start() files a transfer or queues a refusal, and nothing is
 * reported from inside it. poll() drains both into a local list, and runs the completions once its
 * own bookkeeping is finished. cancel() looks in both places. Builds without curl keep a plain
 * waiting list instead, which poll() fails as a whole. No lock guards this state, so calls on one
 * object must not overlap between threads.
 */
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

#include "engine/core/Log.h"

#if !defined(HF_NO_CURL) && !defined(__EMSCRIPTEN__)
#define HF_HTTP_CURL 1
#include <curl/curl.h>

#include <mutex>
#endif

namespace hf {

// Works byte by byte, so a UTF-8 character becomes one escape per byte: C3 A9 gives "%C3%A9". The
// unsigned type keeps bytes above 0x7F within the range std::isalnum accepts.
std::string Http::escape(std::string_view value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low: a slash is 0x2F, giving "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Http::isWebAddress(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

namespace {

// Joins the pairs in their given order, duplicates included. Even an empty pair adds "=", so
// testing for an empty body is enough to place the separators.
[[maybe_unused]] std::string formBody(const Http::Form& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += Http::escape(key);
        body += '=';
        body += Http::escape(value);
    }
    return body;
}

}  // namespace

#ifdef HF_HTTP_CURL

struct Http::Impl {
    // Held by pointer because curl keeps raw addresses of the object and of its error buffer until
    // the easy handle is cleaned up; it must not move or die before that.
    struct Transfer {
        Ticket ticket = 0;
        Done done;
        std::vector<std::uint8_t> body;
        std::size_t cap = 0;
        bool overCap = false;
        char error[CURL_ERROR_SIZE] = {};
    };
    CURLM* multi = nullptr;
    // Keyed by the easy handle because that is what curl's finished messages carry. Erasing an
    // entry frees only the Transfer; the handle needs its own cleanup first.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    struct Refused {
        Ticket ticket;
        Done done;
        HttpResult result;
    };
    std::deque<Refused> refused;  // failed before starting; reported at the next poll
    Ticket next = 1;

    Impl() {
        static std::once_flag once;
        // Global set-up belongs to the process, not to one Http, so several objects share this
        // single call.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        if (multi) curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    }
    // Each easy handle leaves the multi handle before either is cleaned up. Requests still pending
    // are dropped without running their completions.
    ~Impl() {
        for (auto& [easy, t] : transfers) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // Returning fewer bytes than were offered makes curl fail the transfer. With a cap of 100 and
    // 90 bytes held, 10 more are accepted and 11 are not.
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (t->body.size() + n > t->cap) {
            t->overCap = true;
            return 0;  // makes curl abandon the transfer
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }
};

Http::Http(HttpLimits limits) : limits_(limits), impl_(std::make_unique<Impl>()) {}
Http::~Http() = default;

Http::Ticket Http::start(const std::string& url, const Form* form, Done done, std::size_t maxBodyBytes) {
    ++started_;
    Ticket ticket = impl_->next++;
    // The failure is queued rather than reported here, so the caller already has its ticket when
    // poll() takes it up, and can still cancel it.
    auto refuse = [&](const std::string& why) {
        Log::warn("http", why + ": " + url);
        HttpResult r;
        r.error = why;
        impl_->refused.push_back({ticket, std::move(done), std::move(r)});
        return ticket;
    };
    if (!isWebAddress(url)) return refuse("not a web address");
    CURL* easy = curl_easy_init();
    if (!easy || !impl_->multi) return refuse("no transfer handle");
    auto t = std::make_unique<Impl::Transfer>();
    t->ticket = ticket;
    t->done = std::move(done);
    // A request can lower the configured cap but not raise it: with a limit of 8 MiB, asking for
    // 20 MiB still gives 8 MiB.
    t->cap = std::min(limits_.maxBodyBytes, maxBodyBytes);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // isWebAddress() sees only the first address; this holds redirect targets to the same two
    // schemes.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Stops early when the server announces too large a size. onData() covers answers that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hoopflick");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    if (form) {
        std::string body = formBody(*form);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once; the
        // copy is needed because body ends with this block.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return refuse("cannot start the transfer");
    }
    impl_->transfers.emplace(easy, std::move(t));
    return ticket;
}

// A ticket found in neither container is ignored.
void Http::cancel(Ticket ticket) {
    for (auto it = impl_->refused.begin(); it != impl_->refused.end(); ++it)
        if (it->ticket == ticket) {
            impl_->refused.erase(it);
            return;
        }
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end(); ++it) {
        if (it->second->ticket != ticket) continue;
        // Detach, clean up, then erase: the erase frees the buffers that the handle points to.
        curl_multi_remove_handle(impl_->multi, it->first);
        curl_easy_cleanup(it->first);
        impl_->transfers.erase(it);
        return;
    }
}

void Http::poll() {
    std::vector<std::pair<Done, HttpResult>> finished;
    while (!impl_->refused.empty()) {
        finished.emplace_back(std::move(impl_->refused.front().done), std::move(impl_->refused.front().result));
        impl_->refused.pop_front();
    }
    // start() files no transfer without a multi handle, so a non-empty table also means the handle
    // exists.
    if (!impl_->transfers.empty()) {
        int still = 0;
        curl_multi_perform(impl_->multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out because removing the handle from the multi handle
            // invalidates msg.
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            auto it = impl_->transfers.find(easy);
            if (it == impl_->transfers.end()) continue;
            // Keeps the body and error buffer alive until the handle is cleaned up below.
            std::unique_ptr<Impl::Transfer> t = std::move(it->second);
            impl_->transfers.erase(it);
            HttpResult r;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
            // Tested first because a stop by onData() reaches here as a general write error, whose
            // text would hide the real cause.
            if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
                r.error = "answer larger than " + std::to_string(t->cap) + " bytes";
            } else if (code != CURLE_OK) {
                r.error = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code));
            } else if (r.status >= 400) {
                // curl counts an answered request as a success whatever its status, so a 404
                // arrives with CURLE_OK and is turned into a failure here.
                r.error = "HTTP " + std::to_string(r.status);
            } else {
                r.ok = true;
                r.body = std::move(t->body);
            }
            curl_multi_remove_handle(impl_->multi, easy);
            curl_easy_cleanup(easy);
            finished.emplace_back(std::move(t->done), std::move(r));
        }
    }
    // Completions run last: they may start or cancel requests.
    for (auto& [done, result] : finished)
        if (done) done(result);
}

// Includes refusals that are still waiting for poll().
std::size_t Http::running() const {
    return impl_->transfers.size() + impl_->refused.size();
}

#else  // no transport in this build (HF_NO_CURL, the browser): every request fails at the next poll.

struct Http::Impl {
    std::deque<std::pair<Ticket, Done>> waiting;
    Ticket next = 1;
};

Http::Http(HttpLimits limits) : limits_(limits), impl_(std::make_unique<Impl>()) {}
Http::~Http() = default;

// The form and the cap are ignored, but the request still counts as started and gets a ticket that
// cancel() accepts.
Http::Ticket Http::start(const std::string& url, const Form*, Done done, std::size_t) {
    ++started_;
    Log::warn("http", "no transport in this build: " + url);
    Ticket ticket = impl_->next++;
    impl_->waiting.emplace_back(ticket, std::move(done));
    return ticket;
}

void Http::cancel(Ticket ticket) {
    for (auto it = impl_->waiting.begin(); it != impl_->waiting.end(); ++it)
        if (it->first == ticket) {
            impl_->waiting.erase(it);
            return;
        }
}

void Http::poll() {
    std::deque<std::pair<Ticket, Done>> due;
    // Swapping the list out first lets a completion call start() without changing the list being
    // walked; the new request waits for the next poll.
    due.swap(impl_->waiting);
    HttpResult r;
    r.error = "no transport";
    for (auto& [ticket, done] : due)
        if (done) done(r);
}

std::size_t Http::running() const {
    return impl_->waiting.size();
}

#endif

Http::Ticket Http::get(const std::string& url, Done done) {
    return start(url, nullptr, std::move(done), limits_.maxBodyBytes);
}

Http::Ticket Http::postForm(const std::string& url, const Form& fields, Done done) {
    return start(url, &fields, std::move(done), limits_.maxBodyBytes);
}

Http::Ticket Http::get(const std::string& url, Done done, std::size_t maxBodyBytes) {
    return start(url, nullptr, std::move(done), maxBodyBytes);
}

Http::Ticket Http::postForm(const std::string& url, const Form& fields, Done done, std::size_t maxBodyBytes) {
    return start(url, &fields, std::move(done), maxBodyBytes);
}

}  // namespace hf
