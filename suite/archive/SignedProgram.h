#pragma once
// Where the archive program's own bytes end when it is signed. An Authenticode signer appends
// the signature behind everything else, as the program's certificate table (entry 4 of the PE
// header's data directory, which gives its file offset and size), after padding the file with
// zero bytes to a multiple of 8. The trailer then lies right in front of that padding; since
// its last byte is not zero, the zeros in front of the table are the padding.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace suite {

// Reads `size` bytes of the file at `offset` into `out`; false unless all of them are read.
using FileBytesReader = std::function<bool(uint64_t offset, void *out, size_t size)>;

// The length of the part of a file of `fileSize` bytes that lies in front of its signature:
// the whole file when it is no PE program or has no certificate table. Nothing when the table
// does not agree with the file and its header: it does not end exactly where the file ends (the
// file was cut, or bytes were added behind it), it does not begin at a multiple of 8 behind the
// headers, the lengths of its certificates do not fill it, or more than 7 bytes of padding lie
// in front of it.
std::optional<uint64_t> UnsignedLength(const FileBytesReader &read, uint64_t fileSize);

} // namespace suite
