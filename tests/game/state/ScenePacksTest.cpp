// The web page's asset packs hold what each scene loads: every picture, texture and sound a
// scene names once it has run a while (its panels too, shown or not) is in a start pack or in a
// pack ScenePacks names for that scene and court; and every "later" pack is one some scene names.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/state/SCENENUM.h"
#include "game/state/ScenePacks.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

namespace {

struct PackTable {
    std::map<std::string, std::string> packOf;  // resource path -> pack
    std::set<std::string> start;
};

PackTable readTable() {
    std::ifstream in(HF_ASSET_PACKS);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    PackTable t;
    if (j.is_discarded()) return t;
    for (const auto& [name, pack] : j["packs"].items()) {
        if (pack["start"].get<bool>()) t.start.insert(name);
        for (const auto& p : pack["paths"]) t.packOf[p.get<std::string>()] = name;
    }
    return t;
}

// Every resource path the scene names now: pictures of all its images (hidden panels too), the
// textures of its meshes, the clips of its sound sources and every clip played so far.
std::set<std::string> namedResources(testing_support::GameHarness& h) {
    std::set<std::string> names;
    for (const auto& o : h.scene().objects()) {
        if (o->destroyed()) continue;
        if (auto* img = o->getComponent<hf::Image>(); img && !img->sprite().empty()) names.insert(img->sprite());
        if (auto* mesh = o->getComponent<hf::MeshRenderer>(); mesh && !mesh->material.texture.empty())
            names.insert(mesh->material.texture);
        if (auto* src = o->getComponent<hf::AudioSource>(); src && !src->clip.path().empty())
            names.insert(src->clip.path());
    }
    for (const auto& p : static_cast<hf::NullAudioBackend&>(h.engine().audio()).plays()) names.insert(p.clip);
    return names;
}

struct Case {
    int scene;
    int stageKind;
};

class ScenePacksCover : public ::testing::TestWithParam<Case> {};

TEST_P(ScenePacksCover, EverythingTheSceneLoadsIsInItsPacks) {
    const PackTable table = readTable();
    ASSERT_FALSE(table.packOf.empty()) << "no pack table at " << HF_ASSET_PACKS;
    testing_support::GameHarness h;
    h.load(game::Scene_MainMenu);  // the store as a player has it
    auto& store = game::hDataManager::getInstance(h.scene());
    store.iStageKind = GetParam().stageKind;
    store.bIsAI = true;
    h.load(GetParam().scene);
    h.stepSeconds(8);  // past the gate's opening and the first seconds of play

    std::set<std::string> allowed = table.start;
    for (const std::string& p : game::ScenePacks::packsFor(GetParam().scene, GetParam().stageKind)) allowed.insert(p);
    for (const std::string& name : namedResources(h)) {
        auto it = table.packOf.find(name);
        if (it == table.packOf.end()) continue;  // not an asset (a downloaded picture, a data file)
        EXPECT_TRUE(allowed.count(it->second)) << name << " is in pack " << it->second;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScenePacksCover,
                         ::testing::Values(Case{game::Scene_Intro, 0}, Case{game::Scene_MainMenu, 0},
                                           Case{game::Scene_InGame, 1}, Case{game::Scene_InGame, 4},
                                           Case{game::Scene_InGame, 6}, Case{game::Scene_Multi, 2},
                                           Case{game::Scene_Multi, 5}, Case{game::Scene_Agree, 0},
                                           Case{game::Scene_Gdpr, 0}, Case{game::Scene_MoreGames, 0}));

TEST(ScenePacks, EveryLaterPackIsOneASceneAsksFor) {
    const PackTable table = readTable();
    std::set<std::string> asked;
    for (int scene = game::Scene_Intro; scene <= game::Scene_Gdpr; ++scene)
        for (int kind = 1; kind <= 6; ++kind)
            for (const std::string& p : game::ScenePacks::packsFor(scene, kind)) asked.insert(p);
    std::set<std::string> later;
    for (const auto& [path, pack] : table.packOf)
        if (!table.start.count(pack)) later.insert(pack);
    EXPECT_EQ(later, asked);
}

}  // namespace
