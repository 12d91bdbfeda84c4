#pragma once
// A folder held open, into which a program writes many files by names relative to it, as the
// suite archive program writes the files it extracts. The folder and every name below it are
// reached without following a link (Files.h), so neither a name nor a link already lying in
// the folder can lead a write outside it.
#include "platform/os/FileHandles.h"
#include <string>

namespace os {

class Folder {
  public:
    Folder() = default;
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Opens the folder, named as in Paths.h, making it and the folders above it where they are
    // missing. False on failure, with the reason in LastErrorText (Files.h).
    bool Open(const std::string &path);

    // The names below are relative to the folder, with '/' between folders; the folders above a
    // name are made where they are missing. Each returns false (or NoFile) on failure, with the
    // reason in LastErrorText.
    bool MakeFolder(const std::string &name);
    // Creates the file, or empties an existing one once it is locked; held exclusively as
    // CreateExclusive holds it, with the execute bits set when asked.
    FileHandle CreateFile(const std::string &name, bool executable);
    // Gives a file another name, replacing a file of that name.
    bool Rename(const std::string &from, const std::string &to);
    // Deletes a file if there is one; never a folder.
    bool DeleteFile(const std::string &name);

  private:
    intptr_t handle_ = -1;
};

} // namespace os
