#include "platform/display/win32/FormMenu.h"
#include "platform/display/shared/Changes.h"

bool TFormMenu::Sync(HWND window, const TMainMenu *menu) {
    if (!Changed(shown_, ItemsOf(menu))) return false;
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
