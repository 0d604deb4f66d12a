#pragma once
// The hash slot of a key in Redis Cluster: CRC16 (XMODEM) of the key modulo 16384, or of the text
// between the first '{' and the next '}' when that text is not empty (a hash tag), so the keys of
// one queue ("hf:{queue:3}:byrate", "hf:{queue:3}:seq") share one slot and one node.

#include <string_view>

namespace server {

constexpr int kClusterSlots = 16384;

// The slot of `key`, 0-16383.
int clusterSlot(std::string_view key);

}  // namespace server
