// The parts of the demo content, each written into the output data folder.
#pragma once

#include <string>

namespace wobble::contentgen {

struct Folders {
    std::string out;    // the data folder beside the programs
    std::string source; // the repository's data folder (committed text content)
    std::string work;   // scratch folder for intermediate files
    std::string lame;   // the MP3 encoder
};

void MakeSoundEffects(const Folders& folders);
void MakeMusic(const Folders& folders);
void MakeMenuPictures(const Folders& folders);
void MakeHudPictures(const Folders& folders);
void MakeCharacters(const Folders& folders);
void MakeMunitionPictures(const Folders& folders);
void MakeScenery(const Folders& folders);
void MakeBackgrounds(const Folders& folders);
void MakeBoundPictures(const Folders& folders);
void MakeWorlds(const Folders& folders);

} // namespace wobble::contentgen
