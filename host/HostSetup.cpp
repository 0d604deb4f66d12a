/*
 * Builds the links between an engine and its host. Outbound messages reach the host through a tee,
 * and the host's calls come back through EntryPoints::post; a poll hook drives the host. For the
 * built-in host it also fills the platform callbacks and connects the channel's video and payment
 * listeners. The callbacks hold a plain engine pointer, so the engine must outlive whatever can
 * still call them.
 */
#include "host/HostSetup.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/DesktopUser.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareSheet.h"
#include "game/host/EntryPoints.h"
#include "game/host/hNetworkMessage.h"
#include "host/DesktopHost.h"
#include "host/HostLinkTee.h"
#include "host/HostSocket.h"

namespace host {

namespace {
// The tee skips null links, so callers may pass an empty `extra` without checking it.
void install(hf::Engine& engine, std::shared_ptr<game::HostLink> link, std::shared_ptr<game::HostLink> extra) {
    auto tee = std::make_shared<HostLinkTee>();
    tee->add(std::move(link));
    tee->add(std::move(extra));
    game::hNetworkMessage::Install(engine.scene(), tee);
}
}  // namespace

std::shared_ptr<DesktopHost> HostSetup::attachDesktop(hf::Engine& engine, std::shared_ptr<game::HostLink> extra,
                                                      const std::function<void(DesktopHost::Platform&)>& adjust) {
    hf::Engine* e = &engine;
    DesktopHost::Platform platform;
    platform.post = [e](game::HostCall call) { game::EntryPoints::post(*e, std::move(call)); };
    platform.now = [e] { return e->time().unscaledTimeAsDouble; };
    platform.openUrl = [](const std::string& url) { return hf::Browser::open(url); };
    // Completions run between frames, like every host call.
    platform.completeVideo = [e] { e->post([e] { e->channel().reportVideoCompleted(); }); };
    // Posted to the engine's queue rather than called directly, so the report does not run inside
    // the host's own poll.
    platform.completePayment = [e] { e->post([e] { e->channel().reportPurchaseSucceeded(); }); };
    platform.share = [](const std::string& text) {
        // The numbers are the contract of Platform::share: 2 for the share sheet, 1 for the
        // clipboard, 0 for neither.
        switch (hf::ShareSheet::share(text)) {
            case hf::ShareSheet::Outcome::Shared: return 2;
            case hf::ShareSheet::Outcome::Copied: return 1;
            default: return 0;
        }
    };
    platform.openHelp = [e] { return hf::Browser::openFile(e->resources().root() / DesktopHost::kHelpPage); };
    platform.saveName = [e](const std::string& name) {
        e->settings().setString(DesktopHostOptions::kPlayerNameKey, name);
    };
    // Must come before the host is built, because the platform is moved into it and later changes
    // would not reach it.
    if (adjust) adjust(platform);
    auto desktop = std::make_shared<DesktopHost>(
        std::move(platform),
        DesktopHostOptions::fromSettings(engine.settings(), hf::DesktopUser::locale(), hf::DesktopUser::loginName()));
    // The channel listeners hold the host weakly, so they do not prolong its life and do nothing
    // once it is gone.
    std::weak_ptr<DesktopHost> weak = desktop;
    engine.channel().setVideoListener([weak](bool hasAction) {
        if (auto d = weak.lock()) d->onVideoRequested(hasAction);
    });
    engine.channel().setPayListener([weak](int product) {
        if (auto d = weak.lock()) d->onPaymentRequested(product);
    });
    install(engine, desktop, std::move(extra));
    // Only schedules the start-up answers; they go out from poll, which the hook below calls.
    desktop->begin();
    // The hook's shared pointer keeps the host alive even if the caller drops the returned one.
    engine.addPollHook([desktop] { desktop->poll(); });
    return desktop;
}

std::shared_ptr<HostSocket> HostSetup::attachSocket(hf::Engine& engine, const std::filesystem::path& path,
                                                    std::shared_ptr<game::HostLink> extra, std::string* error) {
    hf::Engine* e = &engine;
    std::shared_ptr<HostSocket> socket = HostSocket::listen(
        path, [e](game::HostCall call) { game::EntryPoints::post(*e, std::move(call)); }, error);
    // On failure nothing has been installed or hooked yet, so the engine is left as it was.
    if (!socket) return nullptr;
    install(engine, socket, std::move(extra));
    // All socket traffic, in and out, happens in this hook; without it clients would be neither
    // accepted nor answered.
    engine.addPollHook([socket] { socket->poll(); });
    return socket;
}

void HostSetup::attachNone(hf::Engine& engine, std::shared_ptr<game::HostLink> extra) {
    // With no extra link Install is not called at all.
    if (extra) game::hNetworkMessage::Install(engine.scene(), std::move(extra));
}

}  // namespace host
