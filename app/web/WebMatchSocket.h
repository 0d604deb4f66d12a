#pragma once
// WebMatchSocket: the page's MatchSocket, the browser's own WebSocket (Emscripten's websocket
// API), so the same match client runs in the page as on the desktop. The browser does the framing
// and, for wss, the certificate check; its events arrive between frames on the page's one thread
// and wait in a queue for poll(). A page served over https may only open wss (the browser's rule):
// a ws address from such a page is closed at once with a line that says so.

#include <emscripten/websocket.h>

#include <string>
#include <vector>

#include "host/online/MatchSocket.h"

namespace app {

class WebMatchSocket final : public host::MatchSocket {
public:
    WebMatchSocket() = default;
    ~WebMatchSocket() override;
    WebMatchSocket(const WebMatchSocket&) = delete;
    WebMatchSocket& operator=(const WebMatchSocket&) = delete;

    void open(const host::MatchServerUrl& url) override;
    void sendText(std::string text) override;
    void sendBinary(std::string bytes) override;
    void close() override;
    std::vector<Event> poll() override;

    // Whether the browser says it has a network now (navigator.onLine).
    static bool networkUp();
    // Whether the page itself came over https (then only wss may be opened).
    static bool pageIsSecure();

private:
    // The browser's events (Emscripten's callback types; EM_BOOL is an int).
    static int onOpen(int type, const EmscriptenWebSocketOpenEvent* event, void* self);
    static int onError(int type, const EmscriptenWebSocketErrorEvent* event, void* self);
    static int onClose(int type, const EmscriptenWebSocketCloseEvent* event, void* self);
    static int onMessage(int type, const EmscriptenWebSocketMessageEvent* event, void* self);
    void push(Event::Kind kind, std::string data);
    void finish(std::string why);

    int socket_ = 0;  // the browser's socket; 0: none
    bool open_ = false;
    bool failed_ = false;  // the browser reported an error; its close event follows
    bool closedTold_ = false;
    std::vector<Event> events_;
};

}  // namespace app
