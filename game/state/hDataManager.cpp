#include "game/state/hDataManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace game {

hDataManager& hDataManager::getInstance(hf::Scene& scene) {
    if (hDataManager* recorded = scene.instance<hDataManager>()) return *recorded;
    if (hDataManager* found = scene.findObjectOfType<hDataManager>(true)) {
        scene.recordInstance(found);
        return *found;
    }
    hf::GameObject& carrier = scene.createObject("hDataManager");
    hDataManager& store = carrier.addComponent<hDataManager>();
    store.ensureAwake();  // the creation step runs at once, even while a scene is being built
    scene.recordInstance(&store);
    return store;
}

std::string hDataManager::MakeCommaNum(int num) {
    std::string digits = std::to_string(num);
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {  // the sign stays in front: "-1,000"
        sign = "-";
        digits.erase(0, 1);
    }
    std::string built;
    int counter = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (counter > 2) {
            built.push_back(',');
            counter = 1;
        } else {
            ++counter;
        }
        built.push_back(*it);
    }
    std::reverse(built.begin(), built.end());
    return sign + built;
}

std::string hDataManager::RemoveCommaNum(const std::string& commaNum) {
    std::string out;
    out.reserve(commaNum.size());
    for (char c : commaNum)
        if (c != ',') out.push_back(c);
    return out;
}

int hDataManager::addClamped(int value, long long delta) {
    long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace game

// --- Lifecycle, save file and cloud record: completed by the save-file work ---
namespace game {
void hDataManager::awake() {
    gameObject().setPersistent(true);
    scene().recordInstance(this);
}
void hDataManager::start() {}
void hDataManager::SaveData() {}
void hDataManager::LoadData() { isLoad = true; }
void hDataManager::NativeLoadData(const std::string&) {}
void hDataManager::SaveGiftRecvTime() {}
void hDataManager::GooSavedGame() {}
void hDataManager::DoubleEventTimeCompare() {}
}  // namespace game
