// The page in the background: while it is hidden (another tab, the phone's home screen) the frame
// loop stops, so game time stops with it, and the sound is suspended. Shown again, the loop goes
// on from where it was: the program hears that it resumed (its next frame is an ordinary one, not
// the time away) and, through SDL's window events, that the window is back, which it answers as a
// phone's host does when the app returns (the challenge opens its pause popup).
(function () {
  var paused = false, soundWasOn = false;

  function audioContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }

  function hide() {
    if (paused || !Module.calledRun) return;
    paused = true;
    Module.pauseMainLoop();
    var ctx = audioContext();
    soundWasOn = !!ctx && ctx.state === "running";
    if (soundWasOn) ctx.suspend();
    console.log("page: hidden: frames and sound stop");
  }

  function show() {
    if (!paused) return;
    paused = false;
    var ctx = audioContext();
    if (ctx && soundWasOn) ctx.resume();
    Module.ccall("hf_web_resumed", null, [], []);
    Module.resumeMainLoop();
    console.log("page: shown again: frames and sound go on");
  }

  document.addEventListener("visibilitychange", function () {
    if (document.hidden) hide(); else show();
  });
  // A page kept in the browser's back-forward cache comes back without a visibility change.
  window.addEventListener("pageshow", function (e) { if (e.persisted) show(); });

  // True while the page holds its frames back (the browser test reads it).
  Module.hfPaused = function () { return paused; };
})();
