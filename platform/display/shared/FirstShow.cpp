/*
 * Queues work until the first showing, then empties the queue before running it.
 */
#include "platform/display/shared/FirstShow.h"

void TFirstShow::Await(const std::function<void()> &work) {
    if (happened_)
        work();
    else
        waiting_.push_back(work);
}

bool TFirstShow::Happen() {
    // Set before the loop, so that Await called by running work does not queue again.
    happened_ = true;
    if (waiting_.empty()) return false;
    const std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto &work : waiting)
        work();
    return true;
}
