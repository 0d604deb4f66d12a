#pragma once
// Device: the phone facts the game asks for (country, language, screen scale) and its vibration.
// The desktop form answers fixed defaults, each overridable by a setting or a command-line flag,
// and has no vibration; in the page the browser's vibration is used where it offers one.

#include <string>

namespace hf {

class Settings;

class Device {
public:
    static constexpr const char* kCountryKey = "device.country";
    static constexpr const char* kLanguageKey = "device.language";
    static constexpr const char* kScreenScaleKey = "device.screenScale";

    explicit Device(const Settings& settings) : settings_(settings) {}

    std::string country() const;      // "CN" unless overridden
    std::string language() const;     // "zh_cn" unless overridden
    std::string screenScale() const;  // "1.0|1.0" unless overridden (width and height factors)

    // Command-line overrides win over settings; empty clears.
    void overrideCountry(std::string v) { country_ = std::move(v); }
    void overrideLanguage(std::string v) { language_ = std::move(v); }
    void overrideScreenScale(std::string v) { screenScale_ = std::move(v); }

    // Whether a short vibration can be felt here (a page on a phone whose browser offers one).
    bool canVibrate() const;
    // A short vibration of `milliseconds` where there is one; counted either way.
    void vibrate(int milliseconds);
    int vibrations() const { return vibrations_; }
    // Tests: answer canVibrate() with `can` instead of asking the platform.
    void overrideVibration(bool can) { vibrationOverride_ = can ? 1 : 0; }

    // The screen is kept on while the game runs (the desktop form just remembers the request).
    void keepScreenOn(bool on) { keepScreenOn_ = on; }
    bool screenKeptOn() const { return keepScreenOn_; }

private:
    const Settings& settings_;
    std::string country_, language_, screenScale_;
    bool keepScreenOn_ = false;
    int vibrationOverride_ = -1;  // -1: ask the platform
    int vibrations_ = 0;
};

}  // namespace hf
