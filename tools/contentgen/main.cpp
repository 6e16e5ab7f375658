// wobble-contentgen: draws, synthesizes and assembles the demo content into the data folder
// beside the programs.
#include "Canvas.h"
#include "Generators.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

// Options come in --name value pairs; --out, --source, --work and --lame are required and --fonts
// is optional. An unknown option exits with status 1 through the catch, while missing options
// print usage and exit with 2.
int main(int argc, char** argv) {
    using namespace wobble::contentgen;
    Folders folders;
    std::string fonts;
    try {
        for (int i = 1; i + 1 < argc; i += 2) {
            const std::string option = argv[i];
            const std::string value = argv[i + 1];
            if (option == "--out") {
                folders.out = value;
            } else if (option == "--source") {
                folders.source = value;
            } else if (option == "--work") {
                folders.work = value;
            } else if (option == "--lame") {
                folders.lame = value;
            } else if (option == "--fonts") {
                fonts = value;
            } else {
                throw std::invalid_argument("unknown option " + option);
            }
        }
        // argc % 2 == 0 means the last option was left without its value, which the pair loop
        // skipped.
        if (folders.out.empty() || folders.source.empty() || folders.work.empty() ||
            folders.lame.empty() || argc % 2 == 0) {
            std::fputs("usage: wobble-contentgen --out DATA_DIR --source REPO_DATA_DIR --work DIR "
                       "--lame LAME [--fonts TTF_DIR]\n",
                       stderr);
            return 2;
        }
        if (!fonts.empty()) {
            SetFontDirectory(fonts);
        }
        // Output folders are created before any generator writes into them.
        for (const char* kind : {"mnu", "bmp", "snd", "back", "bnd", "wrd"}) {
            std::filesystem::create_directories(folders.out + "/" + kind);
        }
        std::filesystem::create_directories(folders.work);
        // MakeWorlds runs last because its level snapshots load pictures from out/bmp and
        // out/back, which must already exist.
        MakeSoundEffects(folders);
        MakeMusic(folders);
        MakeMenuPictures(folders);
        MakeHudPictures(folders);
        MakeCharacters(folders);
        MakeMunitionPictures(folders);
        MakeScenery(folders);
        MakeBackgrounds(folders);
        MakeBoundPictures(folders);
        MakeWorlds(folders);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wobble-contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
