#pragma once
// EntryPoints: the host's way into the game. The host names the class that carries an entry point,
// the method and one text; the call is queued and runs on the game thread at the start of the next
// frame, on the live component of that class. Only the protocol's entry points can be registered
// or called; anything else is logged and ignored. Each carrier class registers its own handlers
// (add), so classes built later plug in without changing this table. Owned by hNetworkMessage.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/host/ComponentMethods.h"
#include "game/host/HostCall.h"

namespace hf {
class Engine;
struct NamedCall;
}  // namespace hf

namespace game {

class EntryPoints {
public:
    using Text = ComponentMethods::Text;
    using Handler = ComponentMethods::Handler;
    // Finds (or creates) the carrier of a class; the default finds the live component by name.
    using Resolver = std::function<hf::Component*(hf::Scene&)>;

    enum class Result { Ran, Unknown, NotRegistered, NoCarrier };

    // Whether class.method is an entry point of the host protocol.
    static bool isEntryPoint(const std::string& className, const std::string& method);
    // Whether the entry point takes no text (a text given to it is ignored).
    static bool takesNoText(const std::string& className, const std::string& method);
    // Every entry point of the protocol as (class, method), in a fixed order.
    static std::vector<std::pair<std::string, std::string>> all();

    // Adds or replaces a handler; refused (false, logged) for a name outside the protocol.
    bool add(const std::string& className, const std::string& method, Handler handler);
    template <class T>
    bool add(const std::string& className, const std::string& method, void (T::*fn)());
    template <class T>
    bool add(const std::string& className, const std::string& method, void (T::*fn)(const std::string&));

    // How the carrier of a class is found (single objects use their getInstance).
    void setCarrier(const std::string& className, Resolver resolver);

    // Runs the call now on the current scene. Unknown names are logged and ignored; a known entry
    // point whose carrier is not on screen (or not built yet) is logged and skipped.
    Result invoke(hf::Scene& scene, const HostCall& call) const;

    // Queues the call to run between frames (at the start of the next frame) through the bridge's
    // registry. This is how every host transport delivers a call.
    static void post(hf::Engine& engine, HostCall call);
    // Posts a named call again as it first came (a replay's): a channel bridge report to the
    // channel, a settings write to the settings, any other call as post() does.
    static void postNamed(hf::Engine& engine, const hf::NamedCall& call);

private:
    static bool known(const std::string& className, const std::string& method);
    ComponentMethods methods_;
    std::map<std::string, Resolver> carriers_;
};

template <class T>
bool EntryPoints::add(const std::string& className, const std::string& method, void (T::*fn)()) {
    if (!known(className, method)) return false;
    methods_.add<T>(className, method, fn);
    return true;
}

template <class T>
bool EntryPoints::add(const std::string& className, const std::string& method, void (T::*fn)(const std::string&)) {
    if (!known(className, method)) return false;
    methods_.add<T>(className, method, fn);
    return true;
}

}  // namespace game
