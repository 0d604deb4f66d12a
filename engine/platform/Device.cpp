#include "engine/platform/Device.h"

#include "engine/platform/Settings.h"

namespace hf {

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
