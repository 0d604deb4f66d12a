/*
 * Fills the wall once in start() and then waits for the back key in update(). start() takes the
 * icon list and the shared picture names from MoreManager, places and fills the buttons, and
 * gathers each pair of image and file in a WallPictures. Nothing is decoded while they are
 * gathered: decode() comes last and queues one job per distinct file, whose callback hands the
 * picture to the images that asked for it.
 */
#include "game/services/UIMoregames.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreButton.h"
#include "game/services/MoreManager.h"
#include "game/services/PictureQueue.h"
#include "game/state/SCENENUM.h"

namespace game {

namespace {

// The wall's picture files and the elements each one goes into, so every file is decoded once
// (the icon shadow alone fills twelve elements).
class WallPictures {
public:
    // `image` shows the file at its own pixel size in `tint`, once decoded; a file without a
    // picture (missing, empty or undecodable) leaves the element as it was.
    void want(hf::Image* image, const std::string& file, const hf::ImageDecode::Limits& limits,
              hf::Color tint = hf::Color::white()) {
        if (!image || file.empty()) return;
        // The first request for a file creates its entry and fixes the limits. A later request for
        // the same file adds its image and tint, but its own limits are not used.
        auto& entry = files_[file];
        if (!entry.targets) entry = {limits, std::make_shared<Targets>()};
        entry.targets->push_back({hf::Ref<hf::Image>(image), tint});
    }
    void decode(UIMoregames& wall) {
        // Each callback shares ownership of its target list, because this object is a local of
        // start() and can be gone by the time a picture arrives.
        for (auto& [file, entry] : files_)
            PictureQueue::Instance(wall.scene())
                .decode(file, entry.limits, wall,
                        [targets = entry.targets](std::shared_ptr<const hf::Picture> picture, PictureFile::State) {
                            if (!picture) return;
                            for (const auto& [target, tint] : *targets)
                                if (hf::Image* shown = target.get()) {
                                    // The picture goes in before setNativeSize(), which sizes the
                                    // element to it.
                                    shown->setPicture(picture);
                                    shown->color = tint;
                                    shown->setNativeSize();
                                }
                        });
    }

private:
    using Targets = std::vector<std::pair<hf::Ref<hf::Image>, hf::Color>>;
    struct Entry {
        hf::ImageDecode::Limits limits;
        std::shared_ptr<Targets> targets;
    };
    std::map<std::string, Entry> files_;
};

// Grid cell centres, offsets from the wall's centre: columns by rows.
hf::Vec2 cell(int column, int row, int columns, int rows) {
    const float dx = columns == 4 ? 160.0f : 300.0f, dy = rows == 3 ? 210.0f : 150.0f;
    // Columns are centred on x = 0; rows are centred on y = 130 and go down as the row number
    // grows. With 4 by 3, cell (0, 0) is (-240, 340) and cell (3, 2) is (240, -80). With 2 by 6,
    // cell (0, 0) is (-150, 505).
    return {(column - (columns - 1) / 2.0f) * dx, 130.0f - (row - (rows - 1) / 2.0f) * dy};
}

}  // namespace

void UIMoregames::start() {
    hNetworkMessage& host = hNetworkMessage::getInstance(scene());
    host.JniMessage(MSG_HIDEMIDAD, 0);
    host.JniMessage(MSG_HIDEBANDAD, 0);
    CrossManager::Instance(scene()).setCrossCDNEnable(false);

    MoreManager& more = MoreManager::Instance(scene());
    std::array<MoreManager::IconInfo, MoreManager::kWallIcons> icons;
    MoreManager::MoreEtcImgInfo etc;
    more.getIconlist(icons, etc);
    WallPictures pictures;
    pictures.want(_imgBg.get(), etc.strBackgroundfile, PictureFile::kScreen);

    const bool row = more.m_cScreen == MoreManager::_row;
    // Both layouts hold 12 cells. cell() picks its spacing from these same numbers, so another
    // layout needs its spacing added there.
    const int columns = row ? 2 : 4, rows = row ? 6 : 3;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // Buttons are counted down the columns, icons along the rows. With 4 by 3, column 1
            // and row 2 is button 1 * 3 + 2 = 5, which shows icon 1 + 2 * 4 = 9.
            const std::size_t b = static_cast<std::size_t>(i * rows + j);
            if (b >= _moreBtns.size() || !_moreBtns[b]) continue;
            MoreButton& button = *_moreBtns[b];
            const MoreManager::IconInfo& game = icons[static_cast<std::size_t>(i + j * columns)];
            if (auto* rt = button.getComponent<hf::RectTransform>()) rt->anchoredPosition = cell(i, j, columns, rows);
            pictures.want(button._imgShadow.get(), etc.strBtnbackfile, PictureFile::kScreen);
            button.packageInfo = game.strPackage;
            const bool installed = game.nExist == MoreManager::_exist;
            pictures.want(button._imgIcon.get(), game.strImgfile, PictureFile::kIcon,
                          {1, 1, 1, installed ? kInstalledAlpha : 1.0f});
            if (button._imgGotIt) {
                // The mark is switched both ways, so one left active in the scene disappears for a
                // game that is not installed.
                button._imgGotIt->gameObject().setActive(installed);
                if (installed) pictures.want(button._imgGotIt.get(), etc.strGotitfile, PictureFile::kScreen);
            }
        }
    pictures.want(_imgClose.get(), etc.strXbtnfile, PictureFile::kScreen);
    pictures.want(_imgMore.get(), etc.strMorebtnfile, PictureFile::kScreen);
    pictures.want(_imgStart.get(), etc.strStartbtnfile, PictureFile::kScreen);
    // Must follow the requests above: a file first wanted after this call would never be queued.
    pictures.decode(*this);
}

void UIMoregames::update() {
    if (engine().input().takeBack()) engine().scenes().load(Scene_MainMenu);
}

}  // namespace game
