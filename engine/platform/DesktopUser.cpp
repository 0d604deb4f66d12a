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
    return firstSet({"USER", "LOGNAME"});
}

}  // namespace hf
