#pragma once
// SceneCache: which opaque objects of the 3D pass the frame cache keeps drawn from frame to
// frame. An object that has looked the same for kSettleFrames frames is kept while the view
// stands still; one that has changed since its scene began (a ball, a moving rim) is drawn every
// frame instead: kept at each rest, it would cost a redraw of the whole kept picture for a few
// frames' saving. Bookkeeping only: GlRenderer draws what it answers into the FrameCache.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LightSettings.h"
#include "engine/render/MeshRenderer.h"

namespace hf {

class SceneCache {
public:
    // Frames an object must look the same before it is kept.
    static constexpr int kSettleFrames = 10;

    // What an opaque object looks like in a frame (equal: it draws the same pixels).
    struct Look {
        const MeshRenderer* renderer = nullptr;
        Mat4 model;
        MeshSpec mesh;
        Material material;
        bool operator==(const Look& o) const;
    };
    // The camera, light and screen a picture is drawn with.
    struct View {
        Mat4 viewProj;
        Vec3 eye;
        Vec4 clear;
        LightSettings light;
        int width = 0, height = 0;
        bool operator==(const View& o) const;
    };
    enum class Action {
        DrawAll,     // nothing kept (the view moves, or nothing has settled): draw every object
        UseKept,     // the kept picture holds the objects marked kept: draw only the others
        RedrawKept,  // draw the objects marked kept into the kept picture first, then as UseKept
    };

    // One frame: `looks` are the opaque objects now. Fills `kept` (one flag an object: in the kept
    // picture) and `moved` (changed since the scene began) and says what to draw. Without
    // `canKeep` (no frame cache) the answer is DrawAll. Drawing the objects that moved after the
    // others, whichever the answer, settles depth ties the same way with and without the cache.
    Action frame(const View& view, const std::vector<Look>& looks, std::vector<bool>& kept,
                 std::vector<bool>& moved, bool canKeep);
    // The kept picture was drawn as frame() answered RedrawKept.
    void keptDrawn(const View& view, const std::vector<Look>& looks, const std::vector<bool>& kept);
    // The kept picture is gone (the cache failed, was turned off or holds something else).
    void forgetKept() { keptValid_ = false; }
    // A new scene: every object starts unsettled and unmoved.
    void newScene();

    bool holdsKept() const { return keptValid_; }
    std::size_t keptCount() const { return keptLooks_.size(); }

private:
    struct Settling {
        Look look;
        int frames = 0;      // frames it has looked the same
        bool moved = false;  // it has changed since the scene began
    };
    bool keepable(const Settling& s) const { return !s.moved && s.frames >= kSettleFrames; }

    std::unordered_map<const MeshRenderer*, Settling> settling_, seen_;
    std::vector<Look> keptLooks_;
    View keptView_, lastView_;
    bool keptValid_ = false;
};

}  // namespace hf
