#pragma once
// RenderReport: what one rendered frame did, for the program's frame statistics ("3D over the
// kept picture, 14 draws, 2 pictures loaded").

#include <string>

namespace hf {

struct RenderReport {
    const char* how = "";    // how the frame was drawn: "3D drawn whole", "2D part drawn again", ...
    int drawCalls = 0;
    int picturesLoaded = 0;  // pictures decoded and uploaded (those loaded ahead included)
    int textsMade = 0;       // texts rasterized and uploaded
    bool warmed = false;     // shader drawing code was built ahead after the frame

    // The account in words; empty when nothing was drawn.
    std::string text() const;
};

}  // namespace hf
