// Leak checks in the sanitizer build: the GL driver (Mesa, LLVM) and fontconfig keep
// process-lifetime allocations that are not ours and unload themselves when SDL quits, after
// which the checker cannot tell whose they were. main() runs the check just before that
// (LeakChecks::runNow), while these suppressions can still match the driver's modules.

#include "app/LeakChecks.h"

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

namespace app {

void LeakChecks::runNow() {
    if (__lsan_do_leak_check) __lsan_do_leak_check();
}

}  // namespace app
