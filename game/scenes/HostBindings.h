#pragma once
// HostBindings: the one table of what the host reaches: every entry point of the host protocol and
// every screen method the bridge calls, a row each (class, method, whether the text reaches it, how
// its object is found, the member called). It stands on the top floor because it names classes of
// every folder; the bridge below holds only the mechanism (EntryPoints, ComponentMethods).
// The scene list installs it after each scene's builder. When it compiles, every row's text column
// is held against its member and every screen call of the bridge against the rows; in checking
// builds each install holds the rows against the live scene, so a broken row fails a test.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/host/HostBinding.h"

namespace hf {
class Scene;
}

namespace game {

class HostBindings {
public:
    // Every row: the host's entry points in the protocol's order, then the bridge's screen methods.
    static std::span<const HostBinding> rows();

    // Whether class.method is an entry point the host may call.
    static bool isEntryPoint(std::string_view className, std::string_view method);
    // Every entry point as (class, method), in the protocol's order.
    static std::vector<std::pair<std::string, std::string>> entryPoints();

    // Binds every row into the scene's bridge (created when there is none yet) and, in checking
    // builds, holds the rows against the scene as it stands: a broken row is a wiring mistake.
    static void install(hf::Scene& scene);

    // What is wrong with `rows` in the scene as it stands: a component of a row's member class that
    // carries another class name (the host's calls and the bridge's would never find it). One line
    // per broken row. `seen`, when given, marks the rows whose class the scene holds.
    static std::vector<std::string> check(const hf::Scene& scene, std::span<const HostBinding> rows,
                                          std::vector<bool>* seen = nullptr);
};

}  // namespace game
