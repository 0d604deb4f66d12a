// The cloud-save record from the host: applied whole or not at all, never half.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "game/state/hDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto engine = fuzz::makeEngine();
    game::hDataManager& store = game::hDataManager::getInstance(engine->scene());
    const std::string record(reinterpret_cast<const char*>(data), size);
    store.iCoin = 7;
    store.iDiamond = 7;
    store.iEventEnd_Year = 2000;
    const int before = store.saveCount();
    store.NativeLoadData(record);
    // Either nothing changed or the record was applied (its count is at least the one held).
    fuzz::check(store.saveCount() >= before, "the save count never goes back");
    fuzz::check(store.iEventEnd_Year == 2000, "the event end time is never taken from the record");
    if (store.saveCount() == before && store.iCoin == 7) fuzz::check(store.iDiamond == 7, "no half-applied record");
    store.SaveData();
    engine->frame(1.0f / 60.0f);
    return 0;
}
