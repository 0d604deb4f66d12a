/*
 * Reduces a key to its slot with a table-driven checksum: a compile-time table holds the effect of
 * each byte value, so hashing costs one lookup per byte and keeps no state.
 */
#include "server/redis/ClusterSlot.h"

#include <array>
#include <cstdint>

namespace server {

namespace {

// CRC16-CCITT (XMODEM): polynomial 0x1021, initial value 0, as Redis Cluster uses.
constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[static_cast<std::size_t>(i)] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = makeTable();

std::uint16_t crc16(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (const char c : bytes)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ static_cast<unsigned char>(c)) & 0xff]);
    return crc;
}

}  // namespace

int clusterSlot(std::string_view key) {
    const std::size_t open = key.find('{');
    if (open != std::string_view::npos) {
        const std::size_t close = key.find('}', open + 1);
        // With "foo{}{bar}" the first braces enclose nothing, so the whole key is hashed; with
        // "{a}{b}" only "a" counts.
        if (close != std::string_view::npos && close > open + 1) key = key.substr(open + 1, close - open - 1);
    }
    // The mask equals a modulo because 16384 is a power of two.
    return crc16(key) & (kClusterSlots - 1);
}

}  // namespace server
