#pragma once
// Renderer: draws one frame of a scene (the 3D pass through its main camera) and then the 2D
// UI list, letterboxed into the window. GlRenderer draws with OpenGL; NullRenderer (headless)
// draws nothing. The program owns the renderer and calls it from the engine's render hook.

#include "engine/platform/Picture.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderReport.h"

namespace hf {

class Scene;
class UiDrawList;

class Renderer {
public:
    virtual ~Renderer() = default;
    // The window's drawable size in pixels; the game screen is the 9:16 viewport inside it.
    virtual void resize(int drawableWidth, int drawableHeight) = 0;
    virtual Viewport viewport() const = 0;
    virtual void render(Scene& scene, const UiDrawList& ui) = 0;
    // The last rendered frame's viewport pixels, first row at the top; empty when headless.
    virtual Picture readPixels() = 0;
    // Called once a frame has been handed to the window (after the buffer swap): holds the
    // frames queued in the driver to at most two, so an unpaced loop cannot run ahead of the
    // renderer and pile up frames in memory.
    virtual void frameQueued() {}
    // Font files may exist now that were missing (a font package that arrived late): texts
    // drawn without them render again with the fonts that open now.
    virtual void fontsChanged() {}
    // What the last render() did (nothing headless).
    virtual RenderReport lastReport() const { return {}; }
};

}  // namespace hf
