#pragma once
// UiDumpFields: the UI layer's fields in scene dumps: "rect" [cx, cy, w, h] (the element's
// canvas rectangle, reference pixels, origin bottom left) for RectTransforms, "text" for Texts and
// "sprite" for Images.

namespace app {

class SceneDump;

class UiDumpFields {
public:
    static void addTo(SceneDump& dump);
};

}  // namespace app
