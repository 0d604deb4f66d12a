#pragma once
// EntryPoints: the host's way into the game. The host names the class that carries an entry point,
// the method and one text; the call is queued and runs on the game thread at the start of the next
// frame, on the object its row of the host-binding table finds. Only bound entry points run;
// anything else is logged and ignored. The rows are bound from the table on the top floor
// (game/scenes/HostBindings); this is the mechanism only. Owned by hNetworkMessage.

#include <map>
#include <string>
#include <utility>

#include "game/host/HostBinding.h"
#include "game/host/HostCall.h"

namespace hf {
class Engine;
class Scene;
struct NamedCall;
}  // namespace hf

namespace game {

class EntryPoints {
public:
    enum class Result { Ran, Unknown, NoCarrier };

    // Binds an entry-point row, replacing one of the same class and method.
    void bind(const HostBinding& row);
    bool has(const std::string& className, const std::string& method) const;

    // Runs the call now on the current scene. Unknown names are logged and ignored; a bound entry
    // point whose carrier is not on screen (or not of the row's class) is logged and skipped. The
    // text of an entry point that takes one passes HostText::AtBoundary first.
    Result invoke(hf::Scene& scene, const HostCall& call) const;

    // Queues the call to run between frames (at the start of the next frame) through the bridge's
    // entry points. This is how every host transport delivers a call.
    static void post(hf::Engine& engine, HostCall call);
    // Posts a named call again as it first came (a replay's): a channel bridge report to the
    // channel, a settings write to the settings, any other call as post() does.
    static void postNamed(hf::Engine& engine, const hf::NamedCall& call);

private:
    std::map<std::pair<std::string, std::string>, HostBinding> rows_;
};

}  // namespace game
