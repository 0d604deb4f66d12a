// The match server's message reader (and the game's client's): any bytes are one message whose
// every field is within the protocol's caps, or a refusal; what is read encodes back to itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "protocol/MatchMessage.h"

namespace {

using protocol::DecodedMessage;
using protocol::Direction;
using protocol::MatchMessage;

void readAs(std::string_view text, Direction direction) {
    const DecodedMessage d = MatchMessage::decode(text, direction);
    if (!d.ok) {
        fuzz::check(!d.why.empty(), "a refusal says why");
        return;
    }
    fuzz::check(text.size() <= protocol::kMaxFrameBytes, "no frame over the cap is read");
    const MatchMessage& m = d.message;
    fuzz::check(m.name.size() <= protocol::kMaxNameBytes, "names are bounded");
    fuzz::check(m.pts == 0 || m.pts == 2 || m.pts == 3, "a basket is 2 or 3 points");
    fuzz::check(m.pic >= 0 && m.pic <= static_cast<int>(protocol::kMaxPictureBytes), "pictures are bounded");
    const DecodedMessage again = MatchMessage::decode(m.encode(direction), direction);
    fuzz::check(again.ok, "what is read encodes to a message that reads");
    fuzz::check(again.ok && again.message.encode(direction) == m.encode(direction), "encoding is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readAs(text, Direction::ToServer);
    readAs(text, Direction::ToClient);
    return 0;
}
