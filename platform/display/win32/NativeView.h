#pragma once
// A view whose window is one of the system's own controls.
#include "platform/display/win32/ControlView.h"
#include "platform/forms/Font.h"

class TNativeView : public TWin32ControlView {
  public:
    using TWin32ControlView::TWin32ControlView;

  protected:
    // Makes a child window of the system class with the given styles.
    HWND MakeNative(HWND parent, const wchar_t *className, DWORD style, DWORD extendedStyle = 0);
    // Gives the control the font, when it changed since the last time.
    void SyncFont(const TFont &font);
    // Gives the control the text, when it shows another.
    void SyncText(const std::string &text);
    std::string ShownText() const;

  private:
    HFONT font_ = nullptr;
};
