// The settings file as found at start, then a change written back: no crash, and what is written
// reads back with the change in it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::dataDir() / "settings.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    hf::Files::writeAtomic(file, bytes);
    {
        hf::Settings settings(file);
        settings.setString("fuzz.text", bytes.substr(0, 64));
        settings.setInt("fuzz.number", static_cast<int>(size));
    }
    hf::Settings again(file);
    fuzz::check(again.getInt("fuzz.number", -1) == static_cast<int>(size), "a written setting reads back");
    std::error_code ec;
    std::filesystem::remove(file.string() + ".damaged", ec);
    return 0;
}
