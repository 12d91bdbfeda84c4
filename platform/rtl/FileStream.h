#pragma once
// TFileStream: a file opened by name for the programs' byte-for-byte copies.
#include "platform/os/FileHandles.h"
#include <cstdint>
#include <string>

// Open modes, as the programs combine them.
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmCreate = 0xFF00;

class TFileStream {
  public:
    // fmOpenRead | fmShareExclusive: an existing file, read only, shared with nobody; throws
    // "Cannot open file <path>" when it is missing, a folder, or open elsewhere.
    // fmCreate: a new or emptied file, read and write, shared with nobody; throws
    // "Cannot create file <path>" when it cannot be made or someone else holds it.
    TFileStream(const std::string &path, uint16_t mode);
    ~TFileStream();
    TFileStream(const TFileStream &) = delete;
    TFileStream &operator=(const TFileStream &) = delete;

    int64_t Size() const;
    int64_t Position() const;
    void SetPosition(int64_t position);

    // Bytes actually moved: fewer than asked only at the end of the file or on an error.
    int64_t Read(void *buffer, int64_t count);
    int64_t Write(const void *buffer, int64_t count);

    // Exactly `count` bytes, or "Stream read error" / "Stream write error".
    void ReadBuffer(void *buffer, int64_t count);
    void WriteBuffer(const void *buffer, int64_t count);

    // Copies `count` bytes from the source's position; a count of 0 or less copies the whole
    // source from its start. Throws "Stream read error" when the source runs short, "Stream write
    // error" when this file takes fewer bytes. Returns the bytes copied.
    int64_t CopyFrom(TFileStream &source, int64_t count);

    // Gives this file a second name on the same drive, where nothing lies yet, without copying;
    // false where that cannot be done.
    bool AddName(const std::string &path);

  private:
    os::FileHandle file_;
};

// Gives Dest exactly the bytes of Source, which is held shared with nobody meanwhile (so a file
// still being written elsewhere is refused with "Cannot open file"): a second name for the same
// file where the drive allows it, otherwise a copy through a new or emptied Dest, with the
// errors of TFileStream and CopyFrom. Source keeps its name either way.
void PlaceFile(const std::string &source, const std::string &dest);
