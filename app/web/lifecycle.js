// The page in the background: while it is hidden (another tab, the phone's home screen) the frame
// loop stops, so game time stops with it, and the sound is suspended. Shown again, the loop goes
// on from where it was: the program hears that it resumed (its next frame is an ordinary one, not
// the time away) and, through SDL's window events, that the window is back, which it answers as a
// phone's host does when the app returns (the challenge opens its pause popup). A match against a
// human is not held: the match server's clock runs on, so the program's frames go on (by the
// browser's timer, as slowly as it runs timers for a hidden page) and only the sound stops.
(function () {
  var paused = false, soundWasOn = false, running = false;

  function audioContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }

  function hide() {
    if (paused || running || !Module.calledRun) return;
    var ctx = audioContext();
    soundWasOn = !!ctx && ctx.state === "running";
    if (soundWasOn) ctx.suspend();
    if (Module.ccall("hf_web_hidden", "number", ["number"], [1])) {
      running = true;
      console.log("page: hidden in a match against a human: the sound stops, the match goes on");
      return;
    }
    paused = true;
    Module.pauseMainLoop();
    console.log("page: hidden: frames and sound stop");
  }

  function show() {
    var ctx = audioContext();
    if (running) {
      running = false;
      if (ctx && soundWasOn) ctx.resume();
      Module.ccall("hf_web_hidden", "number", ["number"], [0]);
      console.log("page: shown again: the match as the server has it, with the sound");
      return;
    }
    if (!paused) return;
    paused = false;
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
