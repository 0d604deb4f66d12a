/*
 * Puts an opponent's bytes through a header check, a full decode and an atomic write, cheapest
 * first; unless all succeed, the previously stored picture is removed.
 */
#include "host/online/OpponentPicture.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "protocol/PlayerText.h"

namespace host {

bool OpponentPicture::store(const std::filesystem::path& dataDir, const std::string& bytes) {
    const std::filesystem::path file = dataDir / kFileName;
    bool ok = false;
    if (bytes.empty()) {
        // No picture sent: nothing to check.
    } else if (!protocol::PlayerText::plausiblePng(bytes)) {
        hf::Log::warn("online", "opponent picture refused: not a PNG of at most 1024 pixels a side");
    } else {
        // The decoded pixels only prove that the picture opens; the bytes written are the ones
        // received.
        std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        hf::Picture decoded = hf::ImageDecode::decode(raw);
        if (decoded.empty())
            hf::Log::warn("online", "opponent picture refused: it does not decode");
        else
            ok = hf::Files::writeAtomic(file, raw);
    }
    // Also reached when no picture was sent or the write failed.
    if (!ok && hf::Files::exists(file)) hf::Files::remove(file);
    return ok;
}

}  // namespace host
