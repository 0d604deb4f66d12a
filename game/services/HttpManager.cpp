/*
 * Sends requests in three ways: numbered ones whose answers go to all registered handlers, fetches
 * with a callback of their own, and downloads that wait in a queue and end as files. Each
 * request's ticket is kept until its completion removes it, so onDestroy can cancel what is still
 * running. Completions hold references that they test first, since the manager or the owner may be
 * gone by then.
 */
#include "game/services/HttpManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/services/DownloadName.h"

namespace game {

HttpManager& HttpManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<HttpManager>("HttpManager");
}

void HttpManager::awake() {
    scene().recordInstance(this);
    gameObject().setPersistent(true);
}

void HttpManager::onDestroy() {
    // Emptying the queue first means no waiting download can start while the running ones are
    // cancelled.
    waitingDownloads_.clear();
    if (!engine().httpCreated()) return;
    for (hf::Http::Ticket t : tickets_) engine().http().cancel(t);
    tickets_.clear();
}

void HttpManager::untrack(hf::Http::Ticket ticket) {
    tickets_.erase(std::remove(tickets_.begin(), tickets_.end(), ticket), tickets_.end());
}

int HttpManager::addOnHttpResponse(Handler handler) {
    // Numbers only count up, so removing a handler twice cannot hit a newer one.
    int handle = nextHandle_++;
    handlers_.emplace_back(handle, std::move(handler));
    return handle;
}

void HttpManager::removeOnHttpResponse(int handle) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == handle; }),
        handlers_.end());
}

void HttpManager::Get(int nID, const std::string& strUrl) {
    // The callback is built before get returns the ticket, so both share one cell; a plain copy
    // would keep the starting 0.
    auto ticket = std::make_shared<hf::Http::Ticket>(0);
    *ticket = engine().http().get(strUrl, answerHandlers(nID, ticket), kMaxAnswerBytes);
    track(*ticket);
}

void HttpManager::Post(int nID, const std::string& strUrl, const Form& data) {
    auto ticket = std::make_shared<hf::Http::Ticket>(0);
    *ticket = engine().http().postForm(strUrl, data, answerHandlers(nID, ticket), kMaxAnswerBytes);
    track(*ticket);
}

hf::Http::Done HttpManager::answerHandlers(int nID, std::shared_ptr<hf::Http::Ticket> ticket) {
    hf::Ref<HttpManager> self(this);
    return [self, nID, ticket](const hf::HttpResult& r) {
        HttpManager* m = self.get();
        if (!m) return;
        m->untrack(*ticket);
        // Working on a copy also means that a handler removed during this round is still called in
        // it, and one added hears only later answers.
        auto handlers = m->handlers_;  // handlers may add or remove handlers
        for (auto& [handle, h] : handlers) h(nID, r);
    };
}

void HttpManager::Fetch(const std::string& url, const hf::Component& owner,
                        std::function<void(const hf::HttpResult&)> done) {
    fetch(url, owner, std::move(done), kMaxAnswerBytes);
}

void HttpManager::fetch(const std::string& url, const hf::Component& owner,
                        std::function<void(const hf::HttpResult&)> done, std::size_t maxBytes) {
    auto ticket = std::make_shared<hf::Http::Ticket>(0);
    hf::Ref<HttpManager> self(this);
    // The cast is there for the reference type alone; the owner is only tested for being alive,
    // not changed.
    hf::Ref<hf::Component> who(const_cast<hf::Component*>(&owner));
    *ticket = engine().http().get(
        url,
        [self, who, ticket, done = std::move(done)](const hf::HttpResult& r) {
            // The ticket is dropped before the owner is tested, so a dead owner leaves none
            // behind.
            if (HttpManager* m = self.get()) m->untrack(*ticket);
            if (!who) return;  // the owner is gone: its routine ends with it
            if (done) done(r);
        },
        maxBytes);
    track(*ticket);
}

void HttpManager::Download(const std::string& url, const hf::Component& owner, std::function<void(bool)> done) {
    auto target = DownloadName::localPath(engine().paths().dataPath(), url);
    if (!target) {
        hf::Log::warn("http", "no safe file name in '" + url + "'; not downloaded");
        if (done) done(false);
        return;
    }
    waitingDownloads_.push_back(
        {url, *target, hf::Ref<hf::Component>(const_cast<hf::Component*>(&owner)), std::move(done)});
    startDownloads();
}

// Runs after each new entry and after each finished download, which keeps the places filled: with
// five waiting, two start, and the third follows when either ends.
void HttpManager::startDownloads() {
    while (downloadsRunning_ < kMaxDownloadsAtOnce && !waitingDownloads_.empty()) {
        PendingDownload d = std::move(waitingDownloads_.front());
        waitingDownloads_.pop_front();
        // Skipped before it is counted, so it takes no place; its callback is not called.
        if (!d.owner) continue;  // its owner is gone: nothing to fetch
        ++downloadsRunning_;
        auto ticket = std::make_shared<hf::Http::Ticket>(0);
        hf::Ref<HttpManager> self(this);
        *ticket = engine().http().get(
            d.url,
            [self, ticket, d](const hf::HttpResult& r) {
                HttpManager* m = self.get();
                if (!m) return;
                m->untrack(*ticket);
                // The place is given back on success and failure alike, before the owner is
                // tested, so a dead owner cannot block the queue. It also comes before the
                // callback, which may itself call Download and use the free place.
                --m->downloadsRunning_;
                if (d.owner) {  // an owner that is gone ends its routine: nothing is written
                    // Stays false for a failed request and an empty answer, and takes the write's
                    // own result otherwise; in the first two cases a file from an earlier run is
                    // left untouched.
                    bool written = false;
                    if (!r.ok)
                        hf::Log::info("http", "download failed (" + r.error + "): " + d.url);
                    else if (r.body.empty())
                        hf::Log::info("http", "download empty, old file kept: " + d.url);
                    else
                        written = hf::Files::writeAtomic(d.path, r.body, hf::Files::Durability::Cached);
                    if (d.done) d.done(written);
                }
                // Comes after the write, so the next download starts only once this picture has
                // been dealt with.
                m->startDownloads();
            },
            kMaxPictureBytes);
        track(*ticket);
    }
}

}  // namespace game
