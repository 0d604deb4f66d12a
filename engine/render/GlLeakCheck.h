#pragma once
// GlLeakCheck: the sanitizer build's leak check, run while the GL driver is still loaded. Mesa,
// LLVM and fontconfig keep process-lifetime allocations that are not ours and unload themselves
// at exit, after which the checker can no longer tell whose they were; run early, the
// suppressions in GlLeakCheck.cpp still match the driver's modules. A no-op in other builds.

namespace hf {

class GlLeakCheck {
public:
    // Checks now (the program, just before it shuts SDL and the driver down).
    static void runNow();
    // Checks at exit, before the driver's own exit handlers (tests that loaded a GL driver;
    // call after the driver loaded; later calls do nothing more).
    static void runAtExitBeforeDriversUnload();
};

}  // namespace hf
