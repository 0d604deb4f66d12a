// The save file as found at start: any bytes load without harm, and what the store then writes
// is well-formed UTF-8 XML no larger than the file it read (plus its own elements).

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzWorld.h"
#include "game/state/hDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::dataDir() / "BasketBallDataSave.xml";
    hf::Files::writeAtomic(file, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        auto engine = fuzz::makeEngine();
        game::hDataManager& store = game::hDataManager::getInstance(engine->scene());
        store.iCoin = 12345;
        store.SaveData();
        store.SaveData();
    }
    auto written = hf::Files::read(file);
    fuzz::check(written.ok(), "the save file was written");
    fuzz::check(hf::Utf8::valid(written.bytes), "the written save file is UTF-8");
    fuzz::check(written.bytes.size() <= std::max<std::size_t>(size, 0) + 4096, "the written file stays small");
    pugi::xml_document doc;
    fuzz::check(static_cast<bool>(doc.load_buffer(written.bytes.data(), written.bytes.size())),
                "the written save file is XML");
    fuzz::check(std::string(doc.child("DataInfo").child("Data").child_value("Coin")) == "12345",
                "the written save file holds the store's coins");
    std::error_code ec;
    std::filesystem::remove(file.string() + ".damaged", ec);
    return 0;
}
