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

namespace hf {

void GlLeakCheck::runNow() {
    if (__lsan_do_leak_check) __lsan_do_leak_check();
}

void GlLeakCheck::runAtExitBeforeDriversUnload() {
    // Registered after the driver loaded, so it runs before the driver's own exit handlers;
    // registering once per process is the whole point of this flag.
    static const bool registered = std::atexit(runNow) == 0;
    (void)registered;
}

}  // namespace hf
