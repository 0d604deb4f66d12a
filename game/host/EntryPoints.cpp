#include "game/host/EntryPoints.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Settings.h"
#include "game/host/ComponentMethods.h"
#include "game/host/HostText.h"
#include "game/host/hNetworkMessage.h"

namespace game {

void EntryPoints::bind(const HostBinding& row) {
    rows_.insert_or_assign({row.className, row.method}, row);
}

bool EntryPoints::has(const std::string& className, const std::string& method) const {
    return rows_.count({className, method}) != 0;
}

EntryPoints::Result EntryPoints::invoke(hf::Scene& scene, const HostCall& call) const {
    const std::string name = call.object + "." + call.method;
    auto it = rows_.find({call.object, call.method});
    if (it == rows_.end()) {
        hf::Log::warn("host", "unknown entry point ignored: " + name);
        return Result::Unknown;
    }
    const HostBinding& row = it->second;
    hf::Component* carrier = row.carrier ? row.carrier(scene) : ComponentMethods::findLive(scene, call.object);
    if (!carrier) {
        hf::Log::info("host", "entry point skipped, no " + call.object + " on screen: " + name);
        return Result::NoCarrier;
    }
    if (!row.isClass(*carrier)) {
        ComponentMethods::logMismatch(call.object, call.method);
        return Result::NoCarrier;
    }
    hf::Log::debug("host", "call " + name);
    row.call(*carrier,
             row.text == HostBinding::Text::None ? HostBinding::CallText{} : HostText::AtBoundary(name, call.text));
    return Result::Ran;
}

void EntryPoints::postNamed(hf::Engine& engine, const hf::NamedCall& call) {
    hf::Engine* e = &engine;
    if (call.object == hf::ChannelBridge::kCallObject)
        engine.post(call, [e, call] { e->channel().runReport(call); });
    else if (call.object == hf::Settings::kCallObject)
        engine.post(call, [e, call] { e->settings().runCall(call); });
    else
        post(engine, HostCall{call.object, call.method, call.text});
}

void EntryPoints::post(hf::Engine& engine, HostCall call) {
    hf::Engine* target = &engine;
    hf::NamedCall named{call.object, call.method, call.text};
    engine.post(std::move(named), [target, call = std::move(call)]() {
        hNetworkMessage::getInstance(target->scene()).entryPoints().invoke(target->scene(), call);
    });
}

}  // namespace game
