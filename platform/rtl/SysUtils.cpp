#include "platform/rtl/SysUtils.h"

std::string IntToStr(int32_t value) { return std::to_string(value); }
