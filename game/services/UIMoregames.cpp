#include "game/services/UIMoregames.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreButton.h"
#include "game/services/MoreManager.h"
#include "game/state/SCENENUM.h"

namespace game {

namespace {

// Shows a picture file, as the wall's verification decoded it, in the element at its own pixel
// size; a file without a picture (missing, empty or undecodable) leaves the element as it was.
void show(const MoreManager& more, hf::Image* image, const std::string& file) {
    if (!image || file.empty()) return;
    auto picture = more.decodedPicture(file);
    if (!picture) return;
    image->setPicture(picture);
    image->color = hf::Color::white();
    image->setNativeSize();
}

// Grid cell centres, offsets from the wall's centre: columns by rows.
hf::Vec2 cell(int column, int row, int columns, int rows) {
    const float dx = columns == 4 ? 160.0f : 300.0f, dy = rows == 3 ? 210.0f : 150.0f;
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
    show(more, _imgBg.get(), etc.strBackgroundfile);

    const bool row = more.m_cScreen == MoreManager::_row;
    const int columns = row ? 2 : 4, rows = row ? 6 : 3;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const std::size_t b = static_cast<std::size_t>(i * rows + j);
            if (b >= _moreBtns.size() || !_moreBtns[b]) continue;
            MoreButton& button = *_moreBtns[b];
            const MoreManager::IconInfo& game = icons[static_cast<std::size_t>(i + j * columns)];
            if (auto* rt = button.getComponent<hf::RectTransform>()) rt->anchoredPosition = cell(i, j, columns, rows);
            show(more, button._imgShadow.get(), etc.strBtnbackfile);
            button.packageInfo = game.strPackage;
            show(more, button._imgIcon.get(), game.strImgfile);
            const bool installed = game.nExist == MoreManager::_exist;
            if (button._imgIcon) button._imgIcon->color = {1, 1, 1, installed ? kInstalledAlpha : 1.0f};
            if (button._imgGotIt) {
                button._imgGotIt->gameObject().setActive(installed);
                if (installed) show(more, button._imgGotIt.get(), etc.strGotitfile);
            }
        }
    show(more, _imgClose.get(), etc.strXbtnfile);
    show(more, _imgMore.get(), etc.strMorebtnfile);
    show(more, _imgStart.get(), etc.strStartbtnfile);
}

void UIMoregames::update() {
    if (engine().input().takeBack()) engine().scenes().load(Scene_MainMenu);
}

}  // namespace game
