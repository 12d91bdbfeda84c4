#include "platform/rtl/Exception.h"

std::string FormatMessage(const char *pattern, const std::string &name) {
    std::string text = pattern;
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}
