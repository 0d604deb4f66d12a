// Leak checks in the sanitizer build with a GL driver loaded: Mesa, LLVM and fontconfig keep
// process-lifetime allocations that are not ours, and unload themselves at exit, after which the
// checker can no longer tell whose they were. GL tests call checkLeaksBeforeDriversUnload() so
// the check runs while the driver's modules are still mapped and these suppressions match.

#include "engine/render/GlLeakCheck.h"

#include <cstdlib>

extern "C" void __lsan_do_leak_check() __attribute__((weak));
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:libGLdispatch\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libexpat\n";
}

namespace testing_support {

namespace {
void leakCheckNow() {
    if (__lsan_do_leak_check) __lsan_do_leak_check();
}
}  // namespace

void checkLeaksBeforeDriversUnload() {
    // Registered after the driver loaded, so it runs before the driver's own exit handlers.
    static const bool registered = std::atexit(leakCheckNow) == 0;
    (void)registered;
}

}  // namespace testing_support
