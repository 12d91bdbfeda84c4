#pragma once
// libarchive, as the suite archive code includes it. On Windows its entry header brings in
// the system's headers, whose macros would rename functions of ours (CreateFile becomes
// CreateFileA): they are taken back here, so every file sees the same names.
#include <archive.h>
#include <archive_entry.h>
#ifdef _WIN32
#undef CreateFile
#undef DeleteFile
#undef RGB
#endif
