// Writes the game's files into the folder given: the seven peg pictures and the four help
// files, the two pictures drawn here and the two texts copied from the sources.
#include "game/Artwork.h"
#include "game/help/HelpPictures.h"
#include "platform/graphics/Bmp.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef KV_HELP_TEXT_DIR
#error "KV_HELP_TEXT_DIR must name the folder of the help texts"
#endif

namespace {

bool WriteFile(const std::filesystem::path &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool WritePicture(const std::filesystem::path &path, const TBitmap &picture) {
    if (WriteFile(path, EncodeBmp4(picture, PictureColours()))) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

// Copies a help text byte for byte: it is the file the game reads.
bool CopyHelpText(const std::string &name, const std::filesystem::path &folder) {
    const std::filesystem::path source = std::filesystem::path(KV_HELP_TEXT_DIR) / name;
    std::ifstream in(source, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad() || !in.is_open() || !WriteFile(folder / name, bytes)) {
        std::fprintf(stderr, "cannot copy %s\n", source.c_str());
        return false;
    }
    return true;
}

bool WritePegPictures(const std::filesystem::path &folder) {
    for (int colour = 1; colour <= 7; ++colour)
        if (!WritePicture(folder / ("col" + std::to_string(colour) + ".bmp"), PegPicture(colour)))
            return false;
    return true;
}

bool WriteHelpFiles(const std::filesystem::path &folder) {
    return WritePicture(folder / "pgwtite.bmp", HelpTitlePicture()) &&
           CopyHelpText("pgwntxt1.txt", folder) &&
           WritePicture(folder / "pgwhlp1.bmp", ScoredRowPicture()) &&
           CopyHelpText("pgwntxt2.txt", folder);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    return WritePegPictures(folder) && WriteHelpFiles(folder) ? 0 : 1;
}
