#pragma once
// HostSetup: plugs a host into a running engine: the built-in desktop host (its clock is the
// engine's real time, its calls go through the engine's queue, the channel bridge's video and
// payment requests reach it) or the socket for an external host. Either is installed as the
// bridge's host link, next to any extra link (the --log-host printer).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/DesktopHost.h"

namespace hf {
class Engine;
}
namespace game {
class HostLink;
}

namespace host {

class HostSocket;

class HostSetup {
public:
    // The built-in host, from the engine's settings and the desktop's locale and login name;
    // it starts answering at once. The engine's poll hook keeps it alive. `adjust` may replace
    // what reaches outside the program (a test's browser and clipboard) before the host starts.
    static std::shared_ptr<DesktopHost> attachDesktop(hf::Engine& engine, std::shared_ptr<game::HostLink> extra,
                                                      const std::function<void(DesktopHost::Platform&)>& adjust = {});
    // Listens on `path` for an external host; null with `error` set when the socket cannot be made.
    static std::shared_ptr<HostSocket> attachSocket(hf::Engine& engine, const std::filesystem::path& path,
                                                    std::shared_ptr<game::HostLink> extra, std::string* error);
    // Only the extra link (or none): nobody answers.
    static void attachNone(hf::Engine& engine, std::shared_ptr<game::HostLink> extra);
};

}  // namespace host
