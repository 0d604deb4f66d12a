#pragma once
// MenuFixture: a headless game on the main menu. The store is loaded from a fresh save file
// (first use) and made to look like a returning player on the harness's day, so no daily reward
// shows unless a test asks for one; the host bridge records every outbound text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/host/hNetworkMessage.h"
#include "game/menu/StageSelectManager.h"
#include "game/scenes/HostBindings.h"
#include "game/state/SCENENUM.h"
#include "game/state/SaveFileText.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/RecordingHostLink.h"
#include "support/ReturningPlayer.h"

namespace menu_test {

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        testing_support::startAsReturningPlayer(h, store);  // a later visit unless a test says otherwise
        game::HostBindings::install(h.scene());             // host calls may come before the menu opens
        // Stage play stands in as an empty scene, so the start button's load can be seen.
        h.engine().scenes().registerScene(game::Scene_InGame, "InGame", [](hf::Scene&) {});
    }

    // Opens the main menu and runs its first frame.
    void open() {
        h.load(game::Scene_MainMenu);
        h.step();
        link->clear();
        audio().clear();
    }

    game::StageSelectManager& menu() { return *h.scene().findObjectOfType<game::StageSelectManager>(); }
    hf::GameObject* object(const std::string& path) {
        hf::GameObject* canvas = h.scene().find("Canvas");
        return canvas ? canvas->findChild(path) : nullptr;
    }
    std::string text(const std::string& path) {
        hf::GameObject* o = object(path);
        auto* t = o ? o->getComponent<hf::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    std::string sprite(const std::string& path) {
        hf::GameObject* o = object(path);
        auto* i = o ? o->getComponent<hf::Image>() : nullptr;
        return i ? i->sprite() : "<no image>";
    }
    bool tappable(const std::string& path) {
        hf::GameObject* o = object(path);
        auto* b = o ? o->getComponent<hf::Button>() : nullptr;
        return b && b->clickable();
    }
    std::string saved(const std::string& element) {
        return testing_support::saveElement(testing_support::saveFilePath(h.dataDir()), element).value_or("<none>");
    }
    hf::NullAudioBackend& audio() { return dynamic_cast<hf::NullAudioBackend&>(h.engine().audio()); }
    int plays(const std::string& clip) {
        const auto& p = audio().plays();
        return static_cast<int>(
            std::count_if(p.begin(), p.end(), [&](const hf::PlayRecord& r) { return r.clip == clip; }));
    }
    const std::vector<std::string>& sent() { return link->sent(); }
    bool wasSent(const std::string& message) {
        return std::find(sent().begin(), sent().end(), message) != sent().end();
    }
    hf::ChannelBridge& channel() { return h.engine().channel(); }

    testing_support::GameHarness h;
    std::shared_ptr<testing_support::RecordingHostLink> link = std::make_shared<testing_support::RecordingHostLink>();
    game::hNetworkMessage& bridge = game::hNetworkMessage::Install(h.scene(), link);
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
};

}  // namespace menu_test
