#pragma once
// The platform's errors. Every failure that the platform reports is an Exception carrying
// the message the user sees (without the trailing full stop, which the error box adds).
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// The platform's fixed messages, with %s standing for a file name.
namespace messages {
inline constexpr const char *CannotOpenFile = "Cannot open file %s";
inline constexpr const char *CannotCreateFile = "Cannot create file %s";
inline constexpr const char *InvalidBitmap = "Bitmap image is not valid";
inline constexpr const char *StreamReadError = "Stream read error";
inline constexpr const char *StreamWriteError = "Stream write error";
inline constexpr const char *ListIndexOutOfBounds = "List index out of bounds";
inline constexpr const char *TextExceedsMemoCapacity = "Text exceeds memo capacity";
inline constexpr const char *OutOfMemory = "Out of memory";
inline constexpr const char *UnknownError = "Unknown error";
} // namespace messages

// Replaces the first %s of a message pattern with a file name, as the platform words it.
std::string FormatMessage(const char *pattern, const std::string &name);
