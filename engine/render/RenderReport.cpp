/*
 * Joins one frame's figures into a comma-separated line, leaving out zero counts other than draws.
 */
#include "engine/render/RenderReport.h"

namespace hf {

std::string RenderReport::text() const {
    // `how` must not be null; when empty, it drops the other fields too.
    if (!*how) return {};
    std::string s = how;
    s += ", " + std::to_string(drawCalls) + " draws";
    auto count = [&](int n, const char* one, const char* many) {
        if (n > 0) s += ", " + std::to_string(n) + (n == 1 ? one : many);
    };
    count(picturesLoaded, " picture loaded", " pictures loaded");
    count(textsMade, " text made", " texts made");
    if (warmed) s += ", shaders built ahead";
    return s;
}

}  // namespace hf
