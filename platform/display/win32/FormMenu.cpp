#include "platform/display/win32/FormMenu.h"

namespace {

// Every item of the menu, depth first, to tell when the menu must be built again.
void CollectItems(const std::vector<TMenuItem *> &items, std::vector<const TMenuItem *> &all,
                  std::vector<std::string> &captions) {
    for (const TMenuItem *item : items) {
        all.push_back(item);
        captions.push_back(item->Caption);
        CollectItems(item->Items(), all, captions);
    }
}

} // namespace

bool TFormMenu::Sync(HWND window, const TMainMenu *menu) {
    std::vector<const TMenuItem *> items;
    std::vector<std::string> captions;
    if (menu) CollectItems(menu->Items(), items, captions);
    if (items == shownItems_ && captions == shownCaptions_) return false;
    shownItems_ = std::move(items);
    shownCaptions_ = std::move(captions);
    commands_.clear();
    HMENU old = bar_;
    bar_ = nullptr;
    if (menu && !menu->Items().empty()) {
        bar_ = CreateMenu();
        AddEntries(bar_, menu->Items());
    }
    SetMenu(window, bar_);
    if (old) DestroyMenu(old);
    return true;
}

void TFormMenu::AddEntries(HMENU into, const std::vector<TMenuItem *> &items) {
    for (TMenuItem *item : items) {
        if (item->IsSeparator()) {
            AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring caption = Widen(item->Caption);
        if (item->Items().empty()) {
            commands_.push_back(item);
            AppendMenuW(into, MF_STRING, UINT_PTR(commands_.size()), caption.c_str());
            continue;
        }
        HMENU popup = CreatePopupMenu();
        AddEntries(popup, item->Items());
        AppendMenuW(into, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
    }
}

TMenuItem *TFormMenu::ItemOf(int command) const {
    if (command < 1 || size_t(command) > commands_.size()) return nullptr;
    return commands_[size_t(command) - 1];
}
