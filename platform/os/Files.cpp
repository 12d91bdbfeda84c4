// What both sides share of Files.h: the free space that tests may stand in for, and the words
// for the failures the programs name.
#include "platform/os/Files.h"
#include "platform/os/FreeSpaceForTests.h"
#include "platform/os/Sides.h"
#include <utility>

namespace os {
namespace {

// Set only by tests (FreeSpaceForTests.h); empty, the system answers.
FreeSpaceSource &StandInFreeSpace() {
    static FreeSpaceSource source;
    return source;
}

} // namespace

int64_t DiskFree(char letter) {
    const auto folder = side::MeasuredFolder(letter);
    if (!folder) return -1;
    const FreeSpaceSource &standIn = StandInFreeSpace();
    return standIn ? standIn(*folder) : side::SystemFreeSpace(*folder);
}

FreeSpaceForTests::FreeSpaceForTests(FreeSpaceSource source)
    : previous_(std::exchange(StandInFreeSpace(), std::move(source))) {}

FreeSpaceForTests::~FreeSpaceForTests() { StandInFreeSpace() = std::move(previous_); }

std::string LastErrorText() {
    switch (side::LastFailure()) {
    case side::Failure::LinkOnTheWay:
        return "a link lies on the way";
    case side::Failure::InUse:
        return "another program is using it";
    case side::Failure::NotAFile:
        return "something other than a file lies under that name";
    case side::Failure::DiskFull:
        return "No space left on device";
    case side::Failure::Other:
        break;
    }
    return side::SystemErrorText();
}

} // namespace os
