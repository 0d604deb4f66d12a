#pragma once
// A bare engine with a temporary data folder and helpers to build UI trees.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace ui_test {

struct UiFixture : ::testing::Test {
    static hf::EngineConfig config(const testing_support::TempDir& dir) {
        hf::EngineConfig c;
        c.dataDir = dir.path();
        c.cacheDir = dir.path() / "cache";
        return c;
    }
    testing_support::TempDir dir;
    hf::Engine engine{config(dir)};
    hf::Scene& scene() { return engine.scene(); }

    hf::GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto& o = scene().createObject(name);
        o.addComponent<hf::Canvas>().setSortOrder(sortOrder);
        return o;
    }
    // A point-anchored element at the parent's centre.
    hf::RectTransform& element(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size) {
        auto& o = scene().createObject(name, &parent);
        auto& rt = o.addComponent<hf::RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }
};

}  // namespace ui_test
