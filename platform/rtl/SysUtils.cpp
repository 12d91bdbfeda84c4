#include "platform/rtl/SysUtils.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"

std::string IntToStr(int32_t value) { return std::to_string(value); }

std::vector<uint8_t> ReadFileBytes(const std::string &path) {
    std::optional<std::vector<uint8_t>> bytes = os::ReadWholeFile(path);
    if (!bytes) throw Exception(FormatMessage(messages::CannotOpenFile, path));
    return std::move(*bytes);
}
