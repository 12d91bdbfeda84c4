#pragma once
// The one kind of failure the suite archive program reports: a sentence the user can read.
#include <stdexcept>
#include <string>

namespace suite {

class ArchiveError : public std::runtime_error {
  public:
    explicit ArchiveError(const std::string &sentence) : std::runtime_error(sentence) {}
};

} // namespace suite
