#pragma once
// NullRenderer: the headless renderer. Keeps the viewport math of a window and counts frames;
// draws nothing and reads back nothing.

#include "engine/render/Renderer.h"

namespace hf {

class NullRenderer : public Renderer {
public:
    void resize(int drawableWidth, int drawableHeight) override { vp_ = Letterbox::fit(drawableWidth, drawableHeight); }
    Viewport viewport() const override { return vp_; }
    void render(Scene& scene, const UiDrawList& ui) override;
    Picture readPixels() override { return {}; }
    long long frames() const { return frames_; }

private:
    Viewport vp_;
    long long frames_ = 0;
};

}  // namespace hf
