#include "engine/platform/BrowserStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hf {

void BrowserStore::flush() {
#ifdef __EMSCRIPTEN__
    // clang-format off
    EM_ASM({
        if (typeof Module.hfFlushStore === "function") Module.hfFlushStore();
    });
    // clang-format on
#endif
}

}  // namespace hf
