#pragma once
// ServiceHosts: the maker's server hosts, read from the settings file ("host" or "host:port"; a
// leading "http://" is accepted). None is set by default: a service without a host makes no
// request. A value that is not a plain host name is logged and treated as unset.

#include <optional>
#include <string>

namespace hf {
class Settings;
}

namespace game {

class ServiceHosts {
public:
    static constexpr const char* kContentKey = "services.contentHost";  // push-topic file
    static constexpr const char* kConsentKey = "services.consentHost";  // network-address check
    static constexpr const char* kCrossKey = "services.crossHost";      // cross-promotion notices

    // "http://host:port" for the setting, the port defaulting to `defaultPort` (0: none).
    static std::optional<std::string> base(const hf::Settings& settings, const char* key, int defaultPort = 0);
    // Whether `host` is a host name or address with an optional port.
    static bool isHost(const std::string& host);
};

}  // namespace game
