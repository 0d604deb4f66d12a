#include "app/web/WebMatchSocket.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "protocol/MatchProtocol.h"

namespace app {

namespace {
constexpr const char* kLog = "online";
// The biggest frame a server sends: a picture, with room for its announcement.
constexpr std::size_t kMaxInbound = protocol::kMaxPictureBytes + protocol::kMaxFrameBytes;
}  // namespace

WebMatchSocket::~WebMatchSocket() {
    if (socket_ <= 0) return;
    // The browser's handlers are cleared with the socket: nothing calls back into this object.
    emscripten_websocket_close(socket_, 1000, nullptr);
    emscripten_websocket_delete(socket_);
}

bool WebMatchSocket::networkUp() {
    // clang-format off
    return EM_ASM_INT({ return (typeof navigator == "undefined" || navigator.onLine !== false) ? 1 : 0; }) != 0;
    // clang-format on
}

bool WebMatchSocket::pageIsSecure() {
    // clang-format off
    return EM_ASM_INT({ return (typeof location != "undefined" && location.protocol === "https:") ? 1 : 0; }) != 0;
    // clang-format on
}

void WebMatchSocket::open(const host::MatchServerUrl& url) {
    if (socket_ > 0 || closedTold_) return;
    if (!url.secure && pageIsSecure()) {
        // The browser would refuse it (and throw): a page that came over https reaches wss only.
        finish("a page served over https can reach only a wss:// match server, not " + url.text());
        return;
    }
    if (!emscripten_websocket_is_supported()) {
        finish("this browser has no WebSocket");
        return;
    }
    const std::string address = url.text() + protocol::kPath;
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = address.c_str();
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        finish("the browser did not open a WebSocket to " + url.text());
        return;
    }
    socket_ = socket;
    emscripten_websocket_set_onopen_callback(socket_, this, &onOpen);
    emscripten_websocket_set_onerror_callback(socket_, this, &onError);
    emscripten_websocket_set_onclose_callback(socket_, this, &onClose);
    emscripten_websocket_set_onmessage_callback(socket_, this, &onMessage);
}

void WebMatchSocket::sendText(std::string text) {
    // The browser throws on a send before the socket is open: dropped, as the interface says.
    if (!open_) return;
    emscripten_websocket_send_utf8_text(socket_, text.c_str());
}

void WebMatchSocket::sendBinary(std::string bytes) {
    if (!open_) return;
    emscripten_websocket_send_binary(socket_, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void WebMatchSocket::close() {
    if (socket_ > 0 && !closedTold_) emscripten_websocket_close(socket_, 1000, nullptr);
    finish("closed by the game");
}

std::vector<WebMatchSocket::Event> WebMatchSocket::poll() {
    std::vector<Event> out;
    out.swap(events_);
    return out;
}

void WebMatchSocket::push(Event::Kind kind, std::string data) {
    events_.push_back(Event{kind, std::move(data)});
}

// The one Closed event; the socket sends and hears nothing after it.
void WebMatchSocket::finish(std::string why) {
    open_ = false;
    if (closedTold_) return;
    closedTold_ = true;
    push(Event::Kind::Closed, std::move(why));
}

int WebMatchSocket::onOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    auto* s = static_cast<WebMatchSocket*>(self);
    if (s->closedTold_) return 1;
    s->open_ = true;
    s->push(Event::Kind::Opened, {});
    return 1;
}

int WebMatchSocket::onError(int, const EmscriptenWebSocketErrorEvent*, void* self) {
    // The browser says no more than that; the close event with its code always follows.
    static_cast<WebMatchSocket*>(self)->failed_ = true;
    return 1;
}

int WebMatchSocket::onClose(int, const EmscriptenWebSocketCloseEvent* e, void* self) {
    auto* s = static_cast<WebMatchSocket*>(self);
    const std::string code = " (code " + std::to_string(e->code) + ")";
    s->finish(s->failed_ ? "the connection failed" + code : "the server closed the connection" + code);
    return 1;
}

int WebMatchSocket::onMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
    auto* s = static_cast<WebMatchSocket*>(self);
    if (s->closedTold_) return 1;
    // A text frame's bytes come with a terminating zero.
    std::size_t size = e->numBytes;
    if (e->isText && size > 0) --size;
    if (size > kMaxInbound) {
        hf::Log::warn(
            kLog, "a frame of " + std::to_string(size) + " bytes from the match server, more than a picture; closed");
        emscripten_websocket_close(s->socket_, 1000, nullptr);  // a page may send only 1000 or 3000-4999
        s->finish("a frame bigger than a picture");
        return 1;
    }
    std::string data(reinterpret_cast<const char*>(e->data), size);
    s->push(e->isText ? Event::Kind::Text : Event::Kind::Binary, std::move(data));
    return 1;
}

}  // namespace app
