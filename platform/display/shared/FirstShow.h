#pragma once
// The work that waits until the main window is first on screen, whatever draws it.
#include "platform/forms/Display.h"
#include <functional>
#include <vector>

class TFirstShow {
  public:
    bool Happened() const { return happened_; }
    // Runs the work at once when the main window has been on screen, or keeps it until then.
    void Await(const std::function<void()> &work);
    // The main window is on screen, drawn: what waited for it runs now, in the order it was
    // asked for; true when anything ran. Work that the waiting work asks for runs at once.
    bool Happen();

  private:
    bool happened_ = false;
    std::vector<std::function<void()>> waiting_;
};

// A display on a screen: the work that asks to wait for the main window waits for its side to
// say that it is on screen (firstShow_.Happen()).
class TScreenDisplayBase : public TDisplay {
  public:
    void AfterFirstShow(const std::function<void()> &work) override { firstShow_.Await(work); }

  protected:
    TFirstShow firstShow_;
};
