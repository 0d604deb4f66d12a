#pragma once
// ScenePacks: which asset packs each scene needs beyond those of the start (a court's pictures,
// ball and music, the play screens' pictures, the service screens'). On the desktop every pack
// is here from the start; the web page fetches a pack when it is asked for. The names are the
// asset build's (assets/packs.txt).

#include <string>
#include <vector>

namespace hf {
class Scene;
}

namespace game {

class ScenePacks {
public:
    static constexpr const char* kPlayPack = "play";          // stage play and versus screens
    static constexpr const char* kVersusPack = "versus";      // versus-only screens
    static constexpr const char* kServicesPack = "services";  // agreement, consent, more-games wall

    // "court1" ... "court6" (kinds outside 1-6: court 1's, as the courts fall back).
    static std::string courtPack(int stageKind);
    // The packs scene `number` needs when it opens on court `stageKind`.
    static std::vector<std::string> packsFor(int number, int stageKind);
    // Starts fetching what scene `number` on court `stageKind` needs, ahead of the scene change
    // (a court was picked on the main menu).
    static void prefetch(hf::Scene& scene, int number, int stageKind);
    // True when every pack scene `number` needs (its court from the store's iStageKind) is here;
    // otherwise asks for those that are not.
    static bool readyFor(hf::Scene& scene, int number);
};

}  // namespace game
