#pragma once
// DesktopUser: what the desktop tells about its user: the locale ("en_US.UTF-8", "de-DE") and the
// login name, both from the environment. Empty when the environment says nothing.

#include <string>

namespace hf {

class DesktopUser {
public:
    // LC_ALL, then LC_MESSAGES, then LANG (the POSIX order); the first one that is set and not empty.
    static std::string locale();
    // USER, then LOGNAME; empty in a browser, which has no login.
    static std::string loginName();
};

}  // namespace hf
