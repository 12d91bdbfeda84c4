// A drive box: the system's drop-down list, one entry per drive. Choosing an entry selects
// that drive in the drive box at once.
#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/DriveComboBox.h"

namespace {

// How far the list drops below the box: room for every letter of the alphabet would be
// more than a screen, so it scrolls past this.
constexpr int DroppedHeight = 200;

class TWin32DriveComboBoxView : public TNativeView {
  public:
    explicit TWin32DriveComboBoxView(TDriveComboBox &driveBox)
        : TNativeView(driveBox), box_(driveBox) {}

    void Command(int code) override {
        if (code != CBN_SELCHANGE) return;
        box_.Choose(int(SendMessageW(window_, CB_GETCURSEL, 0, 0)));
    }

  protected:
    HWND MakeWindow(HWND parent) override {
        HWND window = MakeNative(parent, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        for (const os::Drive &drive : box_.Items()) {
            const std::wstring text = Widen(TDriveComboBox::ItemText(drive));
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return window;
    }
    // The window's height is the box with its dropped list.
    int WindowHeight(int height) const override { return height + DroppedHeight; }
    // The box itself keeps the control's height: the system adds a frame of three pixels
    // around the field.
    void SyncLook() override {
        SyncFont(box_.EffectiveFont());
        if (Changed(fieldHeight_, box_.Height - 6))
            SendMessageW(window_, CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(fieldHeight_));
        // Only a change of the form's choice is brought over: while the list is dropped, the
        // entry under the mouse is the box's current one until the click, and setting it
        // back would undo the user's choice before it is made.
        if (Changed(shownIndex_, box_.ItemIndex()))
            SendMessageW(window_, CB_SETCURSEL, WPARAM(shownIndex_), 0);
    }

  private:
    TDriveComboBox &box_;
    int fieldHeight_ = -1;
    int shownIndex_ = -2; // the form's choice last brought over; -1 is no choice
};

} // namespace

TWin32View MakeDriveComboBoxView(TControl &control) {
    return ViewOfKind<TWin32DriveComboBoxView, TDriveComboBox>(control);
}
