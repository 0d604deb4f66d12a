#pragma once
// LeakChecks: runs the sanitizer build's leak check early, while the GL driver is still loaded
// (a no-op in other builds).

namespace app {

class LeakChecks {
public:
    static void runNow();
};

}  // namespace app
