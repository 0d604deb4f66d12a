// The program's start in the page: the data folder (save file, settings) lives in the browser's
// persistent store. It is read back before main() runs, and written out by Module.hfFlushStore,
// which the program calls after every change of a file there (engine/platform/BrowserStore).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = "/data";
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("hf-store");
  FS.syncfs(true, function (err) {
    if (err) console.warn("store: the saved data could not be read back: " + err);
    removeRunDependency("hf-store");
  });
});

(function () {
  var running = false, again = false;
  // One copy at a time; a change during a copy is copied once more when it ends.
  Module.hfFlushStore = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn("store: the saved data could not be written: " + err);
      Module.hfStoreWrites = (Module.hfStoreWrites || 0) + 1;
      if (again) { again = false; Module.hfFlushStore(); }
    });
  };
  // True when every change has reached the store.
  Module.hfStoreIdle = function () { return !running && !again; };
})();
