/*
 * Answers device facts in a fixed order: a non-empty override, then the setting, then the built-in
 * default. Vibration calls are counted everywhere but reach hardware only in the web build.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's vibration (phones' browsers mostly; desktop browsers and some phones have none).
// clang-format off
EM_JS(int, hf_device_can_vibrate, (), {
    return typeof navigator.vibrate == "function" ? 1 : 0;
});
EM_JS(void, hf_device_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on
#endif

namespace hf {

bool Device::canVibrate() const {
    // Zero or one is a forced answer; the initial -1 falls through to the platform.
    if (vibrationOverride_ >= 0) return vibrationOverride_ == 1;
#ifdef __EMSCRIPTEN__
    return hf_device_can_vibrate() != 0;
#else
    return false;
#endif
}

void Device::vibrate(int milliseconds) {
    ++vibrations_;
#ifdef __EMSCRIPTEN__
    // Either forced answer, even "can vibrate", keeps the real device still; the call has already
    // been counted.
    if (vibrationOverride_ < 0 && milliseconds > 0) hf_device_vibrate(milliseconds);
#else
    (void)milliseconds;
#endif
}

std::string Device::country() const {
    return country_.empty() ? settings_.getString(kCountryKey, "CN") : country_;
}
std::string Device::language() const {
    return language_.empty() ? settings_.getString(kLanguageKey, "zh_cn") : language_;
}
std::string Device::screenScale() const {
    return screenScale_.empty() ? settings_.getString(kScreenScaleKey, "1.0|1.0") : screenScale_;
}

}  // namespace hf
