#pragma once
// ScreenshotCamera: renders a running scene (court and UI) through the GL renderer on SDL's
// offscreen driver at 720x1280, saves pictures into the tests' output folder (screens/) and
// tells whether a UI element is drawn inside its own rectangle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/ImageDecode.h"
#include "engine/render/GlLeakCheck.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace screens_test {

class ScreenshotCamera {
public:
    explicit ScreenshotCamera(hf::Engine& engine) : engine_(engine) {
        context_ = hf::OffscreenContext::create(error_);
        if (!context_) return;
        hf::GlLeakCheck::runAtExitBeforeDriversUnload();
        renderer_ = std::make_unique<hf::GlRenderer>(engine.resources());
        renderer_->resize(720, 1280);
    }
    ~ScreenshotCamera() {
        renderer_.reset();
        context_.reset();
    }
    bool valid() const { return renderer_ && renderer_->valid(); }
    const std::string& error() const { return error_; }

    // One frame of the current scene as the player sees it.
    hf::Picture shot() {
        hf::UiDrawList ui;
        hf::UiRenderer::collect(engine_.scene(), ui);
        renderer_->render(engine_.scene(), ui);
        return renderer_->readPixels();
    }
    // One frame, saved as screens/<name>.png.
    hf::Picture save(const std::string& name) {
        hf::Picture p = shot();
        const auto dir = std::filesystem::path(HF_TEST_OUTPUT) / "screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(hf::ImageDecode::savePng(p, dir / (name + ".png"))) << name;
        return p;
    }

    // Share (0..1) of the pixels inside `rect` (canvas pixels, origin bottom left) whose colour
    // differs between the two pictures by more than a faint shade.
    static float changedShare(const hf::Picture& a, const hf::Picture& b, hf::UiRect rect) {
        int changed = 0, n = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); y += 2)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); x += 2) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                const std::uint8_t* p = a.pixel(x, a.height - 1 - y);
                const std::uint8_t* q = b.pixel(x, b.height - 1 - y);
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(p[c] - q[c]);
                changed += d > 24;
                ++n;
            }
        return n ? static_cast<float>(changed) / static_cast<float>(n) : 0.0f;
    }

    // Where a UI element lies on the canvas (the canvas is the whole 720x1280 screen here).
    static hf::UiRect rectOf(hf::Scene& scene, const std::string& path) {
        hf::GameObject* o = scene.find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* rt = o ? o->getComponent<hf::RectTransform>() : nullptr;
        return rt ? rt->worldRect() : hf::UiRect{};
    }
    static bool onScreen(hf::UiRect r) { return r.min.x >= 0 && r.min.y >= 0 && r.max().x <= 720 && r.max().y <= 1280; }
    static bool overlap(hf::UiRect a, hf::UiRect b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }

    // Share of the element's rectangle that its drawing changes: the frame with it against the
    // frame with it hidden.
    float drawnShare(const std::string& path, const hf::Picture& with) {
        hf::GameObject* o = engine_.scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return 0;
        const hf::UiRect rect = rectOf(engine_.scene(), path);
        o->setActive(false);
        hf::Picture without = shot();
        o->setActive(true);
        return changedShare(with, without, rect);
    }

private:
    hf::Engine& engine_;
    std::string error_;
    std::unique_ptr<hf::OffscreenContext> context_;
    std::unique_ptr<hf::GlRenderer> renderer_;
};

}  // namespace screens_test
