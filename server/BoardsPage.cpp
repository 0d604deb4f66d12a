/*
 * Routes a request target to a health check, an HTML page of all the boards or the JSON of one
 * board, and answers through the reply callback. Board rows come from the store by callback, so
 * answer() may return before the reply is made; the callbacks therefore hold copies of reply and
 * nothing of the BoardsPage itself. The HTML page joins several store reads through one shared
 * Page, and the last read to finish sends it.
 */
#include "server/BoardsPage.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "protocol/MatchProtocol.h"
#include "server/MatchStore.h"

namespace matchd {

namespace {

// Works in one pass over the input, so the ampersands it adds are not escaped again: "<b>" becomes
// "&lt;b&gt;". Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// A whole number of 1 to 3 digits, or -1.
int smallNumber(const std::string& text) {
    // Three digits are enough for 304 and for kMaxTop, and keep v at 999 or less, so it cannot
    // overflow.
    if (text.empty() || text.size() > 3) return -1;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string shownName(const std::string& name) {
    return name.empty() ? "Player" : name;
}

}  // namespace

void BoardsPage::answer(const std::string& target, SessionHost::Reply reply) {
    const auto q = target.find('?');
    // Without a '?', q is npos and substr takes the whole target.
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
    if (path == "/health") {
        const bool up = store_.up();
        reply(up ? 200 : 503, "text/plain", up ? "ok\n" : "redis is not answering\n");
        return;
    }
    if (path == "/boards" || path == "/boards/") {
        // All four, one after the other, into one page.
        struct Page {
            // One slot for each board, filled by index, so the page keeps the order of kBoards
            // whichever read finishes first.
            std::vector<std::string> sections;
            int left = 0;
            bool failed = false;
        };
        auto page = std::make_shared<Page>();
        page->sections.resize(std::size(protocol::kBoards));
        // Set in full before the first read: a callback that ran at once would otherwise bring the
        // count to 0 early and reply with a partial page.
        page->left = static_cast<int>(std::size(protocol::kBoards));
        for (std::size_t i = 0; i < std::size(protocol::kBoards); ++i) {
            const protocol::Board& b = protocol::kBoards[i];
            store_.top(b.key, kDefaultTop, [page, i, b, reply](bool answered, std::vector<MatchStore::BoardRow> rows) {
                std::string s = "<h2>" + std::string(b.title) + "</h2>\n";
                if (!answered) page->failed = true;
                if (rows.empty())
                    s += "<p>No one yet.</p>\n";
                else {
                    s += "<table>\n<tr><th>#</th><th>Player</th><th>Best</th></tr>\n";
                    for (std::size_t r = 0; r < rows.size(); ++r)
                        s += "<tr><td>" + std::to_string(r + 1) + "</td><td>" + escapeHtml(shownName(rows[r].name)) +
                             "</td><td>" + std::to_string(rows[r].score) + "</td></tr>\n";
                    s += "</table>\n";
                }
                page->sections[i] = std::move(s);
                // A failed read also counts down, so the reply waits for all the boards and is
                // sent once, even when several fail. The counter is a plain int, so these
                // callbacks must not run at the same time.
                if (--page->left > 0) return;
                if (page->failed) {
                    reply(503, "text/plain", "the leaderboards cannot be read now\n");
                    return;
                }
                std::string html =
                    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Hoopflick leaderboards</title>"
                    "<meta name=\"viewport\" content=\"width=device-width\"></head>\n<body>\n"
                    "<h1>Hoopflick leaderboards</h1>\n";
                for (const std::string& section : page->sections) html += section;
                reply(200, "text/html; charset=utf-8", html + "</body></html>\n");
            });
        }
        return;
    }
    const std::string prefix = "/boards/";
    if (path.rfind(prefix, 0) == 0) {
        // Text that is not a small number becomes -1, which no board has, so "/boards/x" ends in
        // the 404 below. "/boards/302" and "/boards/2" give the same board.
        const protocol::Board* b = protocol::boardOf(smallNumber(path.substr(prefix.size())));
        int top = kDefaultTop;
        if (!query.empty()) {
            // top must be the sole parameter: "top=5" gives 5, while "top=5&x=1", "top=" and
            // "top=1000" all become -1 and get the 400. This test precedes the board test, so a
            // bad top on an unknown board is a 400 too.
            top =
                query.rfind("top=", 0) == 0 && query.find('&') == std::string::npos ? smallNumber(query.substr(4)) : -1;
            if (top < 1 || top > kMaxTop) {
                reply(400, "text/plain", "top takes a number from 1 to 100\n");
                return;
            }
        }
        if (!b) {
            reply(404, "text/plain", "boards are 1 to 4 (coins, versus wins, clean shots, challenge)\n");
            return;
        }
        // b points into the constant kBoards table, so it is still valid when the rows arrive
        // later.
        store_.top(b->key, top, [b, reply](bool answered, std::vector<MatchStore::BoardRow> rows) {
            if (!answered) {
                reply(503, "application/json", "{\"error\":\"the leaderboards cannot be read now\"}\n");
                return;
            }
            nlohmann::json out{
                {"board", b->number}, {"key", b->key}, {"title", b->title}, {"top", nlohmann::json::array()}};
            for (std::size_t r = 0; r < rows.size(); ++r)
                out["top"].push_back({{"rank", r + 1}, {"name", shownName(rows[r].name)}, {"score", rows[r].score}});
            // With the replace handler, invalid UTF-8 in a name becomes U+FFFD; the default
            // handler would throw from inside this callback.
            reply(200, "application/json", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        });
        return;
    }
    reply(404, "text/plain", "here: /boards, /boards/1 to /boards/4, /health; games connect at /match\n");
}

}  // namespace matchd
