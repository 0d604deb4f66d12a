#pragma once
// UpgradeLvIcon: a shop icon that shows the picture of an upgrade's current level (TransImage),
// when it starts and after each upgrade. A level outside its table leaves the picture unchanged.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
}

namespace game {

class hDataManager;

class UpgradeLvIcon : public hf::Component {
public:
    hf::Ref<hf::Image> image;  // empty: its own object's

    void TransImage();

protected:
    UpgradeLvIcon(int hDataManager::*level, std::vector<const char*> pictures)
        : level_(level), pictures_(std::move(pictures)) {}
    void start() override { TransImage(); }

private:
    int hDataManager::*level_;
    std::vector<const char*> pictures_;  // by level 0, 1, ...
};

}  // namespace game
