#pragma once
#include "platform/forms/Controls.h"
#include <string>
#include <vector>

class TMainMenu;

// A menu entry; "-" as caption makes a separator.
class TMenuItem {
  public:
    TMenuItem(TMainMenu &menu, std::string caption);
    TMenuItem(TMenuItem &parent, std::string caption);
    TMenuItem(const TMenuItem &) = delete;
    TMenuItem &operator=(const TMenuItem &) = delete;

    std::string Caption;
    TNotifyEvent OnClick;
    const std::vector<TMenuItem *> &Items() const { return items_; }
    bool IsSeparator() const { return Caption == "-"; }
    // Chosen by the user or a test: runs OnClick through the application's dispatch.
    void Click();

  private:
    std::vector<TMenuItem *> items_;
};

class TMainMenu {
  public:
    TMainMenu() = default;
    TMainMenu(const TMainMenu &) = delete;
    TMainMenu &operator=(const TMainMenu &) = delete;
    const std::vector<TMenuItem *> &Items() const { return items_; }

  private:
    friend class TMenuItem;
    std::vector<TMenuItem *> items_;
};
