// Writes the suite's own pictures into an install-layout folder: the front end's title and
// button pictures and the viewer's logo. With --icons, writes instead the icon file of each
// program with a window into a folder, for the Windows builds' resources.
#include "platform/graphics/Bmp.h"
#include "platform/graphics/Ico.h"
#include "suite/artwork/ProgramIcons.h"
#include "suite/artwork/SuitePictures.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

bool Write(const std::filesystem::path &path, const std::vector<uint8_t> &bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (out) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

bool WritePictures(const std::filesystem::path &root) {
    const std::pair<const char *, TBitmap> pictures[] = {
        {"Frontend/kvtitle.bmp", Title()},
        {"Frontend/btnpeg.bmp", Pegs()},
        {"Frontend/btnview.bmp", ViewerPicture()},
        {"Frontend/btnread.bmp", Page(clBlue)},
        {"Frontend/btnorder.bmp", Page(clGreen)},
        {"Frontend/btnexit.bmp", ExitDoor()},
        {"Viewer/vwlogo.bmp", Eye()},
    };
    for (const auto &[name, picture] : pictures)
        if (!Write(root / name, EncodeBmp(picture))) return false;
    return true;
}

bool WriteIcons(const std::filesystem::path &folder) {
    for (const TProgramIcon &icon : ProgramIcons())
        if (!Write(folder / icon.FileName, EncodeIco(icon.Pictures, clSilver))) return false;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 2) return WritePictures(argv[1]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s <install-layout-folder>\n       %s --icons <folder>\n", argv[0],
                 argv[0]);
    return 2;
}
