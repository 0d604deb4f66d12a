/*
 * Shows the stored promotion entries one after another, with the position kept in CrossManager, so
 * a new showing, a tap and the back key all continue the same walk. showNext moves the index on
 * before it returns, so while a picture is up the index is already one past it.
 */
#include "game/services/CrossPopup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/services/CrossManager.h"
#include "game/services/DownloadName.h"
#include "game/services/PictureFile.h"

namespace game {

void CrossPopup::onEnable() {
    showOrHide();
}

void CrossPopup::showOrHide() {
    if (showNext()) return;
    if (showNext()) return;
    gameObject().setActive(false);
}

bool CrossPopup::showNext() {
    CrossManager& cross = CrossManager::Instance(scene());
    while (cross.getCrossOn()) {
        const int i = cross.getCrossIndex(), c = cross.getCrossCnt();
        // With three entries, passing index 2 stores 3 and turns the promotion off, which ends the
        // loop.
        auto advance = [&] {
            cross.setCrossIndex(i + 1);
            if (i + 1 >= c) cross.setCrossOn(false);
        };
        auto file = DownloadName::localPath(engine().paths().dataPath(), cross.getCrossUrl(i));
        std::shared_ptr<const hf::Picture> picture;
        if (file && !cross.isCrossPush) picture = PictureFile::load(*file, PictureFile::kScreen);
        // In push mode the file only has to exist: it is not decoded and the button keeps its
        // picture.
        const bool there = file && (cross.isCrossPush ? hf::Files::exists(*file) : picture != nullptr);
        if (!there) {  // not downloaded yet, or removed because it did not decode
            advance();
            continue;
        }
        if (picture && _imgButton) {
            _imgButton->setPicture(picture);
            if (auto* rt = _imgButton->getComponent<hf::RectTransform>()) {
                float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
                // The 1 stops small pictures from growing; 1360 by 1160 gets 0.5 and shows as 680
                // by 580.
                float scale = std::min({1.0f, kMaxWidth / w, kMaxHeight / h});
                rt->sizeDelta = {w * scale, h * scale};
            }
        }
        advance();
        return true;
    }
    return false;
}

void CrossPopup::OnClick() {
    CrossManager& cross = CrossManager::Instance(scene());
    // showNext has already moved on, so the entry on screen is the index less one.
    hNetworkMessage::getInstance(scene()).JniMessageStr(MSG_MOREGAME, cross.getCrossPackage(cross.getCrossIndex() - 1));
    showOrHide();
}

void CrossPopup::ClosePopup() {
    gameObject().setActive(false);
}

bool CrossPopup::backkey() {
    // Back goes to the next entry first and closes only when none is left.
    if (!showNext()) ClosePopup();
    return true;
}

}  // namespace game
