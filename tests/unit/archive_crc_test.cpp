// The archive's CRC-32 against zlib's, over the lengths and starting points where its long-run
// way takes over from the plain one and where a last block is partly full.
#include "suite/archive/Crc32.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// The same bytes on every run, so a failing case can be repeated. The state wraps modulo 2^32, and
// the byte is taken from its top because the low bits of such a generator repeat after short
// periods. The first state is 87628868, which gives 5 as the first byte.
std::vector<unsigned char> Bytes(size_t size) {
    std::vector<unsigned char> bytes(size);
    uint32_t state = 12345;
    for (unsigned char &byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

uint32_t Expected(uint32_t crc, const unsigned char *data, size_t size) {
    return static_cast<uint32_t>(crc32_z(crc, data, size));
}

TEST(Crc32Test, EveryLengthStartAndEarlierCrcGivesZlibsCrc) {
    const std::vector<unsigned char> bytes = Bytes(300000);
    struct Case {
        size_t offset, size;
        uint32_t crc;
    };
    // The lengths lie on and beside 256 and 384, and the odd offsets move the start off an aligned
    // address. A nonzero crc stands for data summed earlier. Offset plus size must stay within the
    // 300000 bytes made above.
    const Case cases[] = {
        {0, 0, 0},
        {0, 1, 0},
        {3, 15, 0},
        {0, 255, 0},
        {0, 256, 0},
        {1, 256, 0xFFFFFFFF},
        {0, 257, 0x1234567},
        {5, 383, 0},
        {0, 384, 0},
        {7, 1000, 0xDEADBEEF},
        {0, 4096, 0},
        {13, 262144, 0},
        {0, 299999, 0x89ABCDEF},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::to_string(test.offset) + " + " + std::to_string(test.size));
        const unsigned char *data = bytes.data() + test.offset;
        EXPECT_EQ(suite::Crc32(test.crc, data, test.size), Expected(test.crc, data, test.size));
    }
}

TEST(Crc32Test, APieceAtATimeGivesTheCrcOfTheWhole) {
    const std::vector<unsigned char> bytes = Bytes(1 << 20);
    uint32_t crc = 0;
    // The position moves by the old piece before the piece grows: 1, 10, 37, 118 bytes, starting
    // at 0, 1, 11 and 48. The twelfth piece would be 797158 bytes and is cut to the 650036 that
    // remain.
    for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 + 7) {
        const size_t size = std::min(piece, bytes.size() - at);
        crc = suite::Crc32(crc, bytes.data() + at, size);
    }
    EXPECT_EQ(crc, Expected(0, bytes.data(), bytes.size()));
}

TEST(Crc32Test, AFlippedBitAnywhereChangesTheCrc) {
    std::vector<unsigned char> bytes = Bytes(4096);
    const uint32_t whole = suite::Crc32(0, bytes.data(), bytes.size());
    for (const size_t at : {size_t(0), size_t(3), size_t(127), size_t(128), size_t(2000),
                            size_t(3967), size_t(4095)}) {
        bytes[at] ^= 0x10;
        EXPECT_NE(suite::Crc32(0, bytes.data(), bytes.size()), whole) << at;
        // Flipping the same bit again restores the byte, so each round differs from the whole in
        // one bit.
        bytes[at] ^= 0x10;
    }
}

} // namespace
