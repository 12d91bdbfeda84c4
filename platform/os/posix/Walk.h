#pragma once
// The one way from a name to a file or folder on this side. A name takes one route (RouteOf):
// from a start the user chose (a drive's folder, or the current folder) down its names, each
// matched ignoring case where nothing lies under it exactly (MatchIn). What this layer changes,
// reads or starts goes down that route one folder at a time, never through a link, so a link
// planted anywhere below a drive's folder cannot turn it toward a place outside; the drive's
// folder itself may be reached through links, as the user named it. A host path (HostPath,
// Paths.h) is the same route, matched the same way, through links as the host follows them.
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace os::posix {

// A file descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor &&other) noexcept : fd_(other.Release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();

  private:
    int fd_;
};

// A name as the host folder it starts from, taken as it is, and the names below it:
//   "c:\a\b", "c:/a/b", "c:"  from drive c's folder (Drives.h); ".." stops at its root
//   "\a"                      from the current folder's drive ("/" under no drive)
//   "/tmp/x"                  from the drive that holds it, or "/"
//   "a\b"                     from the current folder, ".", or from its drive when it climbs
// A drive letter missing from the table starts under /dev/null, where nothing can exist.
struct Route {
    std::string start;
    std::vector<std::string> names;
};
Route RouteOf(const std::string &path);

// The current folder's host path; empty when it no longer exists.
std::string CurrentHostFolder();

// The folder that holds a name's last component, and that component as it lies there: each
// name is matched ignoring case where it is missing under its exact name (MatchIn). "." stands
// for the start itself. The folder is either held by the place, opened on the way down, or
// borrowed from what outlives the place: the start it was given, the current folder, a folder
// kept for this thread (os::KeptFolders).
struct Place {
    Descriptor held; // the folder, when the place opened it; invalid when borrowed
    int folder = -1; // the folder's descriptor: held's, or a borrowed one, or AT_FDCWD
    std::string name;
};

// The rule of case: the entry of the open folder that is the same name as `name` on the target
// system (SameName, Names.h), where nothing lies under `name` itself; otherwise, and when none
// is, `name`.
std::string MatchIn(int folder, const std::string &name);

// Folders missing on the way are made when `create` is set. Nothing on failure, with errno
// set: ELOOP when a link lies on the way. `start` (AT_FDCWD for the current folder) is
// borrowed, not closed. The last name is matched ignoring case (MatchIn), or left as given
// for a caller that tries it first and asks OtherCase only when nothing lies under it.
// PlaceOf takes the name's route; while an os::KeptFolders lives on this thread, a name from a
// drive (not to be made) finds its folder among the kept ones, and its last name is matched
// against the entries read there once (Files.h says what that changes).
enum class LastName { Matched, AsGiven };
std::optional<Place> PlaceOf(const std::string &path, bool create,
                             LastName last = LastName::Matched);
std::optional<Place> PlaceBelow(int start, const std::vector<std::string> &names, bool create,
                                LastName last = LastName::Matched);

// The entry that matches the place's name ignoring case, where the name as given found
// nothing (errno ENOENT) and another entry matches; nothing otherwise, errno left as it was.
std::optional<std::string> OtherCase(const Place &place);

// The folder itself, open, reached without following a link on the way or at its own name.
Descriptor OpenFolder(const std::string &path, bool create);
Descriptor OpenFolderBelow(int start, const std::vector<std::string> &names, bool create);

// Called once this layer has removed a folder: a folder kept for this thread may have been it
// or lain inside it, so none is found again through what was kept.
void ForgetKeptFolders();

// Deletes a file of a folder, under the place's name or, where nothing lies there, under the
// entry that matches it ignoring case; never a folder. A link in its place is deleted itself.
bool DeleteIn(const Place &place);

// Opens a file of a folder without following a link in its place.
Descriptor OpenIn(const Place &place, int flags, int mode = 0666);

// What a read or a program start finds under a name, reached as a change reaches it: no link
// followed on the way nor at the name itself (errno ELOOP). A host path ("/proc/self/exe") is
// the exception, resolved as the host resolves it: it names what the host gives a program,
// such as its own file or a file it holds open, not a place on a drive that others can write.
Descriptor OpenExisting(const std::string &path, int flags);
// The entry itself that the name finds, the same way; a link there is reported as a link.
bool StatExisting(const std::string &path, struct stat &info);

} // namespace os::posix
