#pragma once
// Which archive names may be written into the destination folder.
#include <string>

namespace suite {

// The file whose presence tells the installer that every other file is complete.
inline constexpr const char *kMarkerName = "viewer.exe";
// The marker is written under this name and renamed only once everything else is done.
inline constexpr const char *kPartialMarkerName = ".viewer.exe.part";

// True for a relative name of components joined by '/', each a name the target system keeps
// as written (os/Names.h): no empty, "." or ".." component, no leading '/', no '\\' or ':'
// (which the target system reads as separators and drives), no control characters, no
// device names and no trailing dots or spaces, so the name stays inside the folder, as
// written, on either system. The partial marker's name is reserved.
bool IsSafeEntryName(const std::string &name);

// True for the top-level marker, whatever its letter case: the installer's file lookup
// ignores case, so a differently cased marker would end its wait just as early.
bool IsMarkerName(const std::string &name);

// The name as it may be quoted in a sentence: control characters shown as '?', and long
// names shortened.
std::string PrintableName(const std::string &name);

// PrintableName between double quotes, as the messages about one entry show it.
std::string QuotedName(const std::string &name);

} // namespace suite
