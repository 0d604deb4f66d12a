#include "engine/platform/DesktopUser.h"

#include <cstdlib>

namespace hf {

namespace {
std::string firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return {};
}
}  // namespace

std::string DesktopUser::locale() {
    return firstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
}

std::string DesktopUser::loginName() {
#ifdef __EMSCRIPTEN__
    // A browser has no login; its runtime's USER is a placeholder, not the player's name.
    return {};
#else
    return firstSet({"USER", "LOGNAME"});
#endif
}

}  // namespace hf
