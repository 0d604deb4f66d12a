// The page's data packs (packs.json, written by tools/make_web_packs.py): the start packs are read
// before main() runs; the program asks for the others by name (Module.hfFetchPack, from
// engine/assets/AssetPacks through app/web/WebPage) and notices their files once they are written.
// A download that fails is tried again, a little later each time, until it comes.
Module.preRun = Module.preRun || [];
(function () {
  var table = null;
  var loading = {};
  var kRetryFirstMs = 1000, kRetryMostMs = 30000;

  function mkdirs(path) {
    var dir = path.substring(0, path.lastIndexOf("/"));
    if (dir) FS.mkdirTree(dir);
  }

  // Every part of a pack, then every file written in one go (the program never sees half a pack).
  function fetchPack(name) {
    var pack = table.packs[name];
    return Promise.all(pack.parts.map(function (part) {
      return fetch(part.url).then(function (res) {
        if (!res.ok) throw new Error(part.url + ": HTTP " + res.status);
        return res.arrayBuffer();
      }).then(function (buf) {
        if (buf.byteLength !== part.bytes) throw new Error(part.url + ": " + buf.byteLength + " bytes, not " + part.bytes);
        return buf;
      });
    })).then(function (parts) {
      pack.files.forEach(function (f) {
        mkdirs(f[0]);
        FS.writeFile(f[0], new Uint8Array(parts[f[1]], f[2], f[3]), { canOwn: true });
      });
    });
  }

  function fetchLater(name, waitMs) {
    fetchPack(name).then(function () {
      console.log("packs: '" + name + "' is here");
    }, function (err) {
      console.warn("packs: '" + name + "' did not load (" + err.message + "); trying again in " + waitMs / 1000 + " s");
      setTimeout(function () { fetchLater(name, Math.min(waitMs * 2, kRetryMostMs)); }, waitMs);
    });
  }

  // Asked by the program for a pack not here yet; once per pack.
  Module.hfFetchPack = function (name) {
    if (!table || !table.packs[name] || loading[name]) return;
    loading[name] = true;
    fetchLater(name, kRetryFirstMs);
  };

  Module.preRun.push(function () {
    addRunDependency("hf-packs");
    if (Module.setStatus) Module.setStatus("Loading…");
    fetch("packs.json").then(function (res) {
      if (!res.ok) throw new Error("packs.json: HTTP " + res.status);
      return res.text();
    }).then(function (text) {
      table = JSON.parse(text);
      FS.mkdirTree("/assets");
      FS.writeFile("/assets/packs.json", text);  // the program's copy of the table
      var start = Object.keys(table.packs).filter(function (n) { return table.packs[n].start; });
      start.forEach(function (n) { loading[n] = true; });
      return Promise.all(start.map(fetchPack));
    }).then(function () {
      removeRunDependency("hf-packs");
    }, function (err) {
      if (Module.onAbort) Module.onAbort("the game's files did not load (" + err.message + ")");
      console.warn("packs: the start did not load: " + err.message);
    });
  });
})();
