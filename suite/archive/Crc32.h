#pragma once
// The CRC-32 of zip files.
#include <cstddef>
#include <cstdint>

namespace suite {

// The CRC-32 continued from `crc` (0 to start) over `size` bytes.
uint32_t Crc32(uint32_t crc, const void *data, size_t size);

} // namespace suite
