#pragma once
// GL tests in the sanitizer build: run the leak check while the GL driver is still loaded, so
// the driver's own process-lifetime allocations match their suppressions (see GlLeakCheck.cpp).

namespace testing_support {

void checkLeaksBeforeDriversUnload();

}  // namespace testing_support
