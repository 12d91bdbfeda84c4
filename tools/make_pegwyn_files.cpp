// Writes the game's files into the folder given: the seven peg pictures.
#include "game/Artwork.h"
#include "platform/graphics/Bmp.h"
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool WriteFile(const std::filesystem::path &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int colour = 1; colour <= 7; ++colour) {
        const auto name = folder / ("col" + std::to_string(colour) + ".bmp");
        if (!WriteFile(name, EncodeBmp4(PegPicture(colour), PictureColours()))) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
