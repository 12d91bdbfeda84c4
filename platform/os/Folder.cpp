// What both sides share of Folder.h: how a name below the folder splits into its names.
#include "platform/os/Folder.h"
#include "platform/os/Sides.h"
#include <algorithm>

namespace os {

std::vector<std::string> side::NamesBelow(const std::string &name) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        names.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace os
