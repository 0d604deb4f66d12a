/*
 * Counts the calls to render and ignores both its arguments.
 */
#include "engine/render/NullRenderer.h"

namespace hf {

void NullRenderer::render(Scene&, const UiDrawList&) {
    ++frames_;
}

}  // namespace hf
