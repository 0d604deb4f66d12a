// JavaScript the program links in place of Emscripten's own (--js-library).
mergeInto(LibraryManager.library, {
  // The canvas draws at the device's pixel ratio, but at most at 2: on a phone of scale 3 the
  // browser scales the picture up the last step, which costs nothing, while drawing every pixel
  // would cost the frame more than twice as much. SDL sizes the canvas and its drawing buffer
  // by this ratio. Module.hfMaxPixelRatio may set another ceiling (the benchmark compares).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    var most = Module["hfMaxPixelRatio"] || 2;
    return Math.min(ratio, most);
  },
});
