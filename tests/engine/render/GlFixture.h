#pragma once
// A GL context on SDL's offscreen driver with an engine (temporary data folder) and a 720x1280
// GlRenderer, plus pixel reads in screen coordinates (origin bottom left).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/GlLeakCheck.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"
#include "support/TempDir.h"

namespace render_test {

struct Rgb {
    int r, g, b;
};

inline Rgb at(const hf::Picture& img, hf::Vec2 screen) {
    // Screen pixels have the origin at the bottom left; image rows start at the top.
    int x = static_cast<int>(screen.x), y = img.height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = hf::OffscreenContext::create(error);
        ASSERT_TRUE(context_) << "no GL context in SDL's offscreen driver: " << error;
        hf::GlLeakCheck::runAtExitBeforeDriversUnload();
        hf::EngineConfig cfg;
        cfg.dataDir = dir_.path();
        engine_ = std::make_unique<hf::Engine>(cfg);
        renderer_ = std::make_unique<hf::GlRenderer>(engine_->resources());
        ASSERT_TRUE(renderer_->valid());
        renderer_->resize(720, 1280);
    }
    void TearDown() override {
        renderer_.reset();
        engine_.reset();
        context_.reset();
    }
    hf::Picture draw(const hf::UiDrawList& ui) {
        renderer_->render(engine_->scene(), ui);
        return renderer_->readPixels();
    }

    testing_support::TempDir dir_;
    std::unique_ptr<hf::OffscreenContext> context_;
    std::unique_ptr<hf::Engine> engine_;
    std::unique_ptr<hf::GlRenderer> renderer_;
};

}  // namespace render_test
