#include "platform/forms/DriveComboBox.h"
#include "platform/os/Paths.h"
#include <cctype>

namespace {

char LowerCase(char letter) { return char(std::tolower(static_cast<unsigned char>(letter))); }

// The letter of a current folder in drive form ("c:\games"); none for a host path, which is
// how the platform gives a folder that lies under no drive.
std::optional<char> CurrentDriveLetter() {
    const std::string current = os::GetCurrentDir();
    if (current.size() >= 2 && current[1] == ':') return LowerCase(current[0]);
    return std::nullopt;
}

} // namespace

TDriveComboBox::TDriveComboBox(TControl *parent) : TControl(parent), items_(os::Drives()) {
    if (const auto letter = CurrentDriveLetter()) SetDrive(*letter);
}

// The letter is what the list is by; the folder is added only where it tells something, as
// where a drive stands for a folder of the host, and not where it is the drive's own root.
std::string TDriveComboBox::ItemText(const os::Drive &drive) {
    const std::string name = std::string(1, drive.letter) + ":";
    std::string folder = drive.folder;
    for (char &c : folder)
        c = LowerCase(c);
    return folder == name + "\\" ? name : name + " " + drive.folder;
}

int TDriveComboBox::ItemIndex() const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (drive_ == items_[i].letter) return int(i);
    return -1;
}

void TDriveComboBox::SetItemIndex(int index) {
    if (index >= 0 && size_t(index) < items_.size())
        drive_ = items_[size_t(index)].letter;
    else
        drive_.reset();
}

void TDriveComboBox::Choose(int index) {
    UserChange([this, index] { SetItemIndex(index); });
}

void TDriveComboBox::SetDrive(char letter) {
    drive_.reset();
    for (const os::Drive &item : items_)
        if (item.letter == LowerCase(letter)) drive_ = item.letter;
}
