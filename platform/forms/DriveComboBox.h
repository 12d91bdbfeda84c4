#pragma once
// A drop-down list of the machine's drives, each shown by its letter and the folder it
// stands for, with at most one drive selected.
#include "platform/forms/Controls.h"
#include "platform/os/Drives.h"
#include <optional>
#include <string>
#include <vector>

class TDriveComboBox : public TControl {
  public:
    // Lists the drive table as it is now and selects the drive of the current folder; a
    // current folder under no drive leaves none selected.
    explicit TDriveComboBox(TControl *parent);

    const std::vector<os::Drive> &Items() const { return items_; }
    // An entry as the list shows it: "c: /home/ann" for a drive that stands for a host
    // folder, "c:" for a drive that is its own root ("c:\\").
    static std::string ItemText(const os::Drive &drive);

    // The selected entry, -1 when none is; an index outside the list selects none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Selects a listed drive by its letter in either case; a letter not listed selects none.
    void SetDrive(char letter);
    // The user chose the entry at `index` in the list.
    void Choose(int index);
    // The selected drive's letter in lower case, or none.
    std::optional<char> Drive() const { return drive_; }

  private:
    std::vector<os::Drive> items_;
    std::optional<char> drive_;
};
