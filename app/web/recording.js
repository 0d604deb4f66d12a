// A recorded session in the page: with ?record=/session.rec in the page's address the program
// records (--record) into its memory file system, and the F8 key offers what it holds so far as a
// download, "hoopflick-session.rec", to play again with the desktop program's --replay.
// Module.hfDownloadRecording() does the same (the browser test calls it); it returns the bytes
// offered, 0 when the page records nothing.
(function () {
  Module.hfDownloadRecording = function () {
    var path = Module.hfRecording;
    if (!path || !Module.calledRun) return 0;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.warn("page: no recording at " + path);
      return 0;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "hoopflick-session.rec";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    console.log("page: the recording offered as a download (" + bytes.length + " bytes)");
    return bytes.length;
  };
  window.addEventListener("keydown", function (e) {
    if (e.key !== "F8" || !Module.hfRecording) return;
    e.preventDefault();
    Module.hfDownloadRecording();
  });
})();
