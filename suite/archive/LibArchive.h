#pragma once
// libarchive, as the build's packer includes it: the one place that names its headers.
#include <archive.h>
#include <archive_entry.h>
