#include "fuzz/Readers.h"

#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/network/HandleMsg.h"
#include "game/network/NetGame.h"
#include "game/network/Reseau.h"
#include "game/presentation/WobFonts.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/WobObject.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shared/content/BoundFile.h"
#include "shared/content/CharacterFile.h"
#include "shared/content/ContentError.h"
#include "shared/content/ElementFile.h"
#include "shared/content/LevelFile.h"
#include "shared/content/Mondes.h"
#include "shared/content/MunitionFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

fs::path folder;

void WriteData(const std::string& kind, const std::string& name, const std::string& bytes) {
    std::ofstream out(folder / "data" / kind / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the game takes from a level's sections: every section it places, without the lines
// they were read from.
std::vector<TLevelSection> PlacedSections(std::vector<TLevelSection> sections) {
    std::erase_if(sections, [](const TLevelSection& section) {
        return section.Kind == TLevelSectionKind::Skipped;
    });
    for (TLevelSection& section : sections) {
        section.HeaderLine = 0;
        section.SourceLine = 0;
        section.Placement.TeleportXLine = 0;
        section.Placement.TeleportYLine = 0;
        for (TLevelProperty& property : section.Properties) {
            property.Line = 0;
        }
    }
    return sections;
}

// A level file, loaded by the game and, as the level editor reads it, written back without the
// sections the game skips: what the writer makes must read back to the same placed sections.
// The bytes after the first NUL, when there is one, become the bound file fuzz.bnd that the
// level may place.
void FeedLevel(const std::string& bytes) {
    const size_t split = bytes.find('\0');
    WriteData("lev", "fuzz.lev", bytes.substr(0, split));
    WriteData("bnd", "fuzz.bnd", split == std::string::npos ? "" : bytes.substr(split + 1));
    StartLevel("fuzz.lev");
    ClearLevel();
    ClearFatalError();
    std::vector<TLevelSection> placed;
    try {
        placed = PlacedSections(ReadLevelFile((folder / "data/lev/fuzz.lev").string()));
    } catch (const ContentError&) {
        return;
    }
    // A file that ends inside a header leaves a section without a source, which no editor
    // document holds.
    if (std::any_of(placed.begin(), placed.end(),
                    [](const TLevelSection& section) { return section.Source.empty(); })) {
        return;
    }
    if (!(PlacedSections(ReadLevel(WriteLevel(placed), "written.lev")) == placed)) {
        throw std::logic_error("a level written back reads as other sections");
    }
}

// A bound file, read by the game and written back: the vertices must read back the same.
void FeedBound(const std::string& bytes) {
    WriteData("bnd", "fuzz.bnd", bytes);
    std::vector<TBoundPoint> points;
    try {
        LoadBound("fuzz");
        points = ReadBoundFile((folder / "data/bnd/fuzz.bnd").string());
    } catch (const ContentError&) {
        return;
    }
    if (!(ReadBound(WriteBound(points), "written.bnd") == points)) {
        throw std::logic_error("a bound written back reads as other vertices");
    }
}

// An element file, read by the game and, as the element editor reads it, written back: what the
// writer makes must read back to the same record.
void FeedElement(const std::string& bytes) {
    WriteData("elt", "fuzz.elt", bytes);
    try {
        LoadElement("fuzz.elt");
        const TElementRecord record = ReadElementFile((folder / "data/elt/fuzz.elt").string());
        if (!(ReadElement(WriteElement(record), "written.elt") == record)) {
            throw std::logic_error("an element written back reads as another record");
        }
    } catch (const ContentError&) {
    }
    ClearLevel();
}

// A character file, read by the game as a player and as an enemy and, as the character editor
// reads it, written back: what the writer makes must read back to the same record.
void FeedCharacter(const std::string& bytes) {
    WriteData("prs", "fuzz.prs", bytes);
    WriteData("enm", "fuzz.enm", bytes);
    try {
        LoadPlayerSource(DataPath("prs", "fuzz.prs"));
    } catch (const ContentError&) {
    }
    try {
        LoadEnemySource(DataPath("enm", "fuzz.enm"));
    } catch (const ContentError&) {
    }
    for (const TCharacterKind kind : {TCharacterKind::Player, TCharacterKind::Enemy}) {
        try {
            TCharacterRecord record =
                ReadCharacterFile((folder / "data/prs/fuzz.prs").string(), kind);
            // Only the sprites the movements show are named again by the written file.
            record.SpritesNamed.clear();
            for (const TCharacterMovement& movement : record.Movements) {
                if (!movement.Sprite.empty()) {
                    record.SpritesNamed.push_back(movement.Sprite);
                }
            }
            if (!(ReadCharacter(WriteCharacter(record), "written", kind) == record)) {
                throw std::logic_error("a character written back reads as another record");
            }
        } catch (const ContentError&) {
        }
    }
}

// A munition file, read by the game and, when the writer can lay it out, written back: what
// the writer makes must then read back to the same record.
void FeedMunition(const std::string& bytes) {
    WriteData("mnt", "fuzz.mnt", bytes);
    try {
        LoadMunition("fuzz.mnt");
        TMunitionRecord record = ReadMunitionFile((folder / "data/mnt/fuzz.mnt").string());
        // Keys as the writer's layout gives them.
        for (TMunitionPicture& picture : record.Pictures) {
            picture.Keyed = !picture.FileName.empty() &&
                            (picture.Keyed || picture.TransX != 0 || picture.TransY != 0);
            picture.KeyX = picture.TransX;
        }
        record.PreviewKeyed = !record.PreviewFileName.empty() && record.PreviewUsesTransparency;
        record.PreviewKeyX = record.PreviewUsesTransparency ? record.PreviewTransX : 0;
        record.PreviewKeyY = record.PreviewUsesTransparency ? record.PreviewTransY : 0;
        if (!MunitionWritesBack(record)) {
            throw std::logic_error("a munition written back reads as another record");
        }
    } catch (const ContentError&) {
    }
}

void FeedWorld(const std::string& bytes) {
    WriteData("wrd", "fuzz.wrd", bytes);
    try {
        const TWorld world(DataPath("wrd", "fuzz.wrd"), false);
    } catch (const ContentError&) {
    }
}

// A font file; its text is measured and written too.
void FeedFont(const std::string& bytes) {
    WriteData("bft", "fuzz.bft", bytes);
    TWobFont font;
    try {
        LoadFont(&font, DataPath("bft", "fuzz.bft"), DataPath("bft", ""));
    } catch (const ContentError&) {
        return;
    }
    const std::string text = "Bonjour\r" + bytes.substr(0, 64);
    MeasureText(&font, 0, text);
    MeasureText(&font, 100, text);
    WriteText(&font, 10, 10, 100, text);
}

void FeedBmp(const std::string& bytes) {
    std::string problem;
    platform::DecodeBmp565(bytes, problem);
}

// The game under test as the client of a server over loopback, so that what only a server may
// send reaches its checks; false when no connection could be had.
bool ConnectAsClient(TClientServer& server) {
    server.Port = 0;
    server.StartServer();
    ClientServer->Host = "127.0.0.1";
    ClientServer->Port = server.ListeningPort();
    ClientServer->StartClient();
    for (int i = 0; i < 2000; ++i) {
        server.Poll();
        ClientServer->Poll();
        if (server.State() == nsServerConnected && ClientServer->State() == nsClientConnected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// What the server sends: the bytes, cut at each message terminator, handed one by one to the
// message handler of a client playing player 2 in a network level (two players, two enemies, an
// object in every layer), as the connection hands them over. After each message the local player
// must still be one of the level's players.
void FeedMessages(const std::string& bytes) {
    static const std::string terminator = "\r\n.\r\n";
    TClientServer server;
    if (!ConnectAsClient(server)) {
        throw std::runtime_error("no loopback connection for the message reader");
    }
    TPlayfield& field = *Playfield;
    field.Player1 = std::make_unique<TPlayer>();
    field.Player2 = std::make_unique<TPlayer>();
    field.Player2->Number = 2;
    field.LocalPlayer = field.Player2.get();
    field.NetworkGame = true;
    for (int i = 0; i < 2; ++i) {
        field.Ennemies.push_back(std::make_unique<TEnnemy>());
    }
    for (int layer = 1; layer <= 4; ++layer) {
        NewObject(layer);
    }
    BeginNetworkLevel();
    size_t start = 0;
    while (start <= bytes.size()) {
        const size_t end = bytes.find(terminator, start);
        HandleMessage(
            bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        const TPlayer* local = field.LocalPlayer;
        if (local != nullptr && local != field.Player1.get() && local != field.Player2.get()) {
            std::abort(); // the local player was freed under the game
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + terminator.size();
    }
    ClearLevel();
    field.LocalPlayer = nullptr;
    ClearFatalError();
    RemoveNetwork();
    InstallNetwork();
}

} // namespace

const std::vector<TReaderTarget>& ReaderTargets() {
    static const std::vector<TReaderTarget> targets = {
        {"level", FeedLevel},         {"bound", FeedBound},       {"element", FeedElement},
        {"character", FeedCharacter}, {"munition", FeedMunition}, {"world", FeedWorld},
        {"font", FeedFont},           {"bmp", FeedBmp},           {"message", FeedMessages},
    };
    return targets;
}

const TReaderTarget* FindReaderTarget(const std::string& name) {
    for (const TReaderTarget& target : ReaderTargets()) {
        if (name == target.Name) {
            return &target;
        }
    }
    return nullptr;
}

void StartReaders(const std::string& contentDir) {
    folder = fs::temp_directory_path() / ("wobble-readers-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::copy(contentDir, folder / "data", fs::copy_options::recursive);
    for (const char* kind : {"lev", "elt", "bnd", "prs", "enm", "mnt", "wrd", "bft", "bmp"}) {
        fs::create_directories(folder / "data" / kind);
    }
    platform::SetMessageBoxHandler(
        [](const std::string&, const std::string&, platform::MessageIcon) {});
    platform::DriveClockManually(1'000'000);
    if (!StartGame(folder.string() + "/", HeadlessWithoutScreens())) {
        throw std::runtime_error("the headless game did not start");
    }
    // The readers' complaints are not kept: the log would grow with every input.
    Debug = nullptr;
}

void StopReaders() {
    ShutdownGame();
    platform::UseRealClock();
    platform::SetMessageBoxHandler(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace fuzz
