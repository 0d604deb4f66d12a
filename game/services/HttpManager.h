#pragma once
// HttpManager: the game's request service, on the object "HttpManager" kept across scene
// changes. Get and Post start requests through the engine's HTTP layer; each finished request
// goes, with the caller's request number, to every registered handler in registration order.
// Downloads write a finished picture into the data folder under its DownloadName, atomically
// (as a cache: not waited to the disk), and only while their owner lives; at most kMaxDownloadsAtOnce run at a time,
// the rest wait in order, so a frame writes at most that many pictures however many a server lists.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Http.h"

namespace hf {
class Scene;
}

namespace game {

class HttpManager : public hf::Component {
public:
    using Handler = std::function<void(int nID, const hf::HttpResult& request)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    // What one answer may hold: a service's text or JSON answer (a wall of a hundred games takes
    // about 25 KB; this much parses within a frame even in a debug build), and a downloaded
    // picture (a screen picture's worst case; real ones are far smaller). Larger answers fail.
    static constexpr std::size_t kMaxAnswerBytes = 64u << 10;
    static constexpr std::size_t kMaxPictureBytes = 4u << 20;
    static constexpr int kMaxDownloadsAtOnce = 2;

    static HttpManager& Instance(hf::Scene& scene);

    void Get(int nID, const std::string& strUrl);
    void Post(int nID, const std::string& strUrl, const Form& data);

    // OnHttpResponse add and remove; the number returned by add identifies the handler.
    int addOnHttpResponse(Handler handler);
    void removeOnHttpResponse(int handle);

    // A request whose answer goes to `done` only (not to the handlers), dropped if `owner` dies.
    void Fetch(const std::string& url, const hf::Component& owner, std::function<void(const hf::HttpResult&)> done);
    // A download into the data folder: on a successful, non-empty answer the bytes replace the
    // file named by DownloadName; `done` (optional) hears whether a file was written. A URL
    // without a safe name is not fetched at all (`done` hears false at once).
    void Download(const std::string& url, const hf::Component& owner, std::function<void(bool written)> done = {});

protected:
    void awake() override;
    void onDestroy() override;

private:
    void fetch(const std::string& url, const hf::Component& owner, std::function<void(const hf::HttpResult&)> done,
               std::size_t maxBytes);
    void startDownloads();
    void track(hf::Http::Ticket ticket) { tickets_.push_back(ticket); }
    void untrack(hf::Http::Ticket ticket);
    // The completion of a numbered request: forgets its ticket and tells every handler.
    hf::Http::Done answerHandlers(int nID, std::shared_ptr<hf::Http::Ticket> ticket);
    std::vector<std::pair<int, Handler>> handlers_;
    std::vector<hf::Http::Ticket> tickets_;
    struct PendingDownload {
        std::string url, path;
        hf::Ref<hf::Component> owner;
        std::function<void(bool)> done;
    };
    std::deque<PendingDownload> waitingDownloads_;
    int downloadsRunning_ = 0;
    int nextHandle_ = 1;
};

}  // namespace game
