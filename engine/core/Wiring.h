#pragma once
// Wiring: the two tiers of checks on what a builder must wire (a screen's panels, texts and
// buttons, the objects a controller drives, a row of the host-binding table). A missing one is a
// programmer's mistake, never a player's input, so:
// - debug and sanitizer builds (HF_WIRING_CHECKS) stop at it with its place in the log: the test
//   that built the screen fails at that line;
// - a release build logs it once for that place and the caller goes on safely, skipping the
//   guarded line or returning.
//
//   if (HF_WIRED(_TimeOutPanel)) _TimeOutPanel->setActive(false);
//   if (!HF_WIRED(ResultPanel_m)) return;
//
// Outside input (save file, host texts, service answers) is no wiring matter: it keeps its log
// line and safe result at its boundary. A reference that may be empty by design (an optional
// part, a target destroyed on purpose, a scene being torn down) keeps a plain test.

#include <string_view>

namespace hf {

class Wiring {
public:
#ifdef HF_WIRING_CHECKS
    static constexpr bool kStops = true;
#else
    static constexpr bool kStops = false;
#endif

    // A mistake at `file`:`line`: stops checking builds, else logs once for that place ("wiring"
    // subsystem). Returns false, so HF_WIRED can stand in a condition.
    static bool mistake(std::string_view what, const char* file, int line);
};

}  // namespace hf

// True when `ref` (a pointer or Ref) is set; otherwise a wiring mistake, and false in release.
#define HF_WIRED(ref) (static_cast<bool>(ref) || ::hf::Wiring::mistake(#ref " is not wired", __FILE__, __LINE__))
