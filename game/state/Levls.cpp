/*
 * Reads a level file into Playfield and the shared content lists, one section at a time.
 * TLevelLoader takes each section from TLevelReader and starts it, which makes the background or
 * resolves the element. It then applies any background values, and completes the section by kind:
 * a placed object, a bound placement, a player or an enemy. Every placement counts against one
 * level-wide cap. After the last section it adds the border bars, lifts the players out of the
 * ground, starts the frame clock and makes an empty projectile list. StartLevel clears the level
 * before loading and clears it again when loading fails.
 */
#include "game/state/Levls.h"

#include "game/base/Debugger.h"
#include "game/content/Bnd.h"
#include "game/content/ContentKeys.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/Players.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/state/LevelBounds.h"
#include "game/state/MovementChoice.h"
#include "platform/Text.h"
#include "shared/content/ContentError.h"
#include "shared/content/LevelFile.h"

#include <algorithm>
#include <new>

namespace {

// More placements than this in one level (placed objects, characters, bound placements and
// teleport targets together) are refused rather than filling memory.
constexpr std::int64_t kMaxLevelPlacements = 200000;

// The text of the fatal error box for a malformed section header (Windows-1252).
std::string FatalHeaderText(const std::string& fileName) {
    // The fixed text is converted to Windows-1252 and the file name is appended unchanged.
    return platform::Utf8ToWindows1252("Erreur : fichier non valide [Création nouvel objet] : ") +
           fileName;
}

// Puts the sections of one level file into the environment, one by one as they are read.
class TLevelLoader {
  public:
    // reader_ is built from the member path_, which is declared before it and so is already set
    // when reader_ is made.
    TLevelLoader(std::string fileName, std::string path, const std::vector<std::string>& lines)
        : fileName_(std::move(fileName)), path_(std::move(path)), reader_(lines, path_) {}

    bool Load();

  private:
    // Counts n more placements against the level's total; refuses the section past it.
    void Place(std::int64_t n);
    // Runs a step that reads another file; its failure is told with the line that named it.
    template <typename Step> void ReadNamedFile(Step step);

    void StartSection();
    void ApplyBackground();
    void CompleteSection();
    void CompleteElement();
    void CompletePlayer();
    void CompleteEnemy();

    std::string fileName_;
    std::string path_;
    TLevelReader reader_;
    TLevelSection section_;
    int sourceLine_ = 0; // the last Source line read
    // Set by StartSection for an element section and read by CompleteElement for the same section.
    std::int32_t eltIndex_ = 0;
    // The running total checked by Place.
    std::int64_t placed_ = 0;
};

// Returns true once the reader reaches End. Returns false only on a bad header, after the fatal
// box. A ContentError propagates to the caller.
bool TLevelLoader::Load() {
    for (;;) {
        const TLevelReader::TStep step = reader_.Next(section_);
        if (step == TLevelReader::TStep::End) {
            break;
        }
        if (step == TLevelReader::TStep::BadHeader) {
            FatalError(FatalHeaderText(fileName_));
            return false;
        }
        // A section without a Source line reports 0, so the last Source line read stays the one
        // used in error messages.
        if (section_.SourceLine != 0) {
            sourceLine_ = section_.SourceLine;
        }
        if (section_.Kind == TLevelSectionKind::Skipped) {
            continue;
        }
        // Starting comes first because CompleteElement needs eltIndex_. ApplyBackground runs for
        // every section but acts only on the values present.
        ReadNamedFile([&] { StartSection(); });
        ApplyBackground();
        ReadNamedFile([&] { CompleteSection(); });
    }
    // This runs after every section, so the bars use the final level size.
    AddBorderBars(Playfield->LevelWidth, Playfield->LevelHeight);
    // The lift needs every bound section already placed, so it waits until all sections are read.
    for (TPlayer* player : {Playfield->Player1.get(), Playfield->Player2.get()}) {
        if (player != nullptr) {
            LiftOutOfGround(*player);
        }
    }
    // Starting the clock here keeps the loading time out of the first frame.
    Playfield->LastFrameTime = Now();
    Playfield->Balls = std::make_unique<TBalls>();
    return true;
}

void TLevelLoader::StartSection() {
    if (section_.Kind == TLevelSectionKind::Background) {
        Playfield->Background = std::make_unique<TBackGround>();
    } else if (section_.Kind == TLevelSectionKind::Element) {
        const TWobElement* element = nullptr;
        for (const std::unique_ptr<TWobElement>& known : Elements) {
            if (known->FileName == section_.Source) {
                element = known.get();
                break;
            }
        }
        if (element == nullptr) {
            element = LoadElement(section_.Source);
        }
        eltIndex_ = element->Index;
    }
}

// What a background section gives: its picture, the level's size, the fall speed, the music.
void TLevelLoader::ApplyBackground() {
    const TLevelBackground& values = section_.Background;
    if (values.Picture) {
        TBackGround& background = *Playfield->Background;
        background.Picture = LoadSurface(DataPath("back", *values.Picture));
        // A picture that failed to load gives a 0 by 0 background.
        background.Width = background.Picture != nullptr ? background.Picture->Width() : 0;
        background.Height = background.Picture != nullptr ? background.Picture->Height() : 0;
    }
    if (values.LevelWidth) {
        Playfield->LevelWidth = *values.LevelWidth;
    }
    if (values.LevelHeight) {
        Playfield->LevelHeight = *values.LevelHeight;
    }
    if (values.TerminalSpeed) {
        Playfield->TerminalSpeed = *values.TerminalSpeed;
    }
    // Any earlier stream is closed first. An empty name means no music: HasMusic becomes false and
    // no stream is made.
    if (values.Musique) {
        if (Playfield->Music) {
            CloseStream(Playfield->Music.get());
            Playfield->Music.reset();
        }
        Playfield->HasMusic = !values.Musique->empty();
        if (Playfield->HasMusic) {
            Playfield->Music = std::make_unique<TWobStream>();
            OpenStream(Playfield->Music.get(), DataPath("snd", *values.Musique));
            PlayStream(Playfield->Music.get(), true);
        }
    }
}

void TLevelLoader::CompleteSection() {
    switch (section_.Kind) {
    case TLevelSectionKind::Element:
        CompleteElement();
        break;
    case TLevelSectionKind::Bound:
        // A bound counts as Down + 1 placements, and a Down below -1 counts as 0. For example,
        // Down 3 counts 4, and Down -5 is raised to -1 and counts 0. Widening to 64 bits keeps
        // Down + 1 from overflowing when Down is the largest int32.
        Place(std::int64_t{std::max(section_.Placement.Down, -1)} + 1);
        PlaceBound(section_.Source, section_.Placement.Left, section_.Placement.Top,
                   section_.Placement.Down);
        break;
    case TLevelSectionKind::Player:
        CompletePlayer();
        break;
    case TLevelSectionKind::Enemy:
        CompleteEnemy();
        break;
    default:
        break;
    }
}

void TLevelLoader::Place(std::int64_t n) {
    placed_ += n;
    if (placed_ > kMaxLevelPlacements) {
        // The error points at the header of the section that went past the cap.
        throw ContentError(path_, section_.HeaderLine,
                           "the level places more than " + std::to_string(kMaxLevelPlacements) +
                               " objects, characters, bounds and teleport targets");
    }
}

template <typename Step> void TLevelLoader::ReadNamedFile(Step step) {
    try {
        step();
    } catch (const ContentError& failure) {
        // An error from the level file itself is rethrown as it is. An error raised by another
        // file is wrapped with the line of the Source that named it.
        if (failure.file == path_) {
            throw;
        }
        throw ContentError(path_, sourceLine_,
                           "Source=" + QuotedValue(section_.Source) +
                               " names a file that failed: " + failure.what());
    }
}

void TLevelLoader::CompleteElement() {
    Place(1);
    const TLevelPlacement& placement = section_.Placement;
    TWobObject* object = NewObject(placement.ZOrder);
    object->Name = section_.Name;
    object->Source = section_.Source;
    object->EltIndex = eltIndex_;
    object->X = placement.Left;
    object->Y = placement.Top;
    object->DownInf = placement.DownInf;
    object->Down = placement.Down;
    object->Active = true;
    object->AnimStart = Now();
    if (Elements[static_cast<size_t>(eltIndex_)]->Teleporter) {
        for (const TLevelPoint& target :
             TeleportTargets(placement, path_, kMaxLevelPlacements - placed_)) {
            object->Teleports.push_back({target.X, target.Y});
        }
        Place(static_cast<std::int64_t>(object->Teleports.size()));
    }
}

void TLevelLoader::CompletePlayer() {
    Place(1);
    // A third or later player section is ignored, though Place has already counted it.
    std::unique_ptr<TPlayer>* slot = nullptr;
    if (!Playfield->Player1) {
        slot = &Playfield->Player1;
    } else if (!Playfield->Player2) {
        slot = &Playfield->Player2;
    } else {
        return;
    }
    const std::string path = DataPath("prs", section_.Source);
    auto player = std::make_unique<TPlayer>();
    // When player 2 uses player 1's file, both share one description instead of loading it again.
    if (slot == &Playfield->Player2 && Playfield->Player1->Source &&
        Playfield->Player1->Source->FileName == path) {
        player->Source = Playfield->Player1->Source;
    } else {
        player->Source = LoadPlayerSource(path);
    }
    player->X = static_cast<float>(section_.Placement.Left);
    player->Y = static_cast<float>(section_.Placement.Top);
    player->RespawnX = section_.Placement.Left;
    player->RespawnY = section_.Placement.Top;
    player->Number = slot == &Playfield->Player1 ? 1 : 2;
    player->Life = player->Source->Life;
    // The first movement is chosen before its sprite's animation restarts.
    FirstMovement(*player);
    RestartAnimation(player->Movement != nullptr ? player->Movement->Sprite : nullptr);
    player->Lives = 2;
    player->LivesShown = 2;
    player->WeaponIndex = -1;
    *slot = std::move(player);
}

void TLevelLoader::CompleteEnemy() {
    Place(1);
    const std::string path = DataPath("enm", section_.Source);
    TSrcEnnemy* source = nullptr;
    // Each enemy file is loaded once per level. Enemies placed from the same file point to the
    // same description.
    for (const std::unique_ptr<TSrcEnnemy>& known : Playfield->SrcEnnemies) {
        if (known->FileName == path) {
            source = known.get();
            break;
        }
    }
    if (source == nullptr) {
        Playfield->SrcEnnemies.push_back(LoadEnemySource(path));
        source = Playfield->SrcEnnemies.back().get();
    }
    auto enemy = std::make_unique<TEnnemy>();
    enemy->X = static_cast<float>(section_.Placement.Left);
    enemy->Y = static_cast<float>(section_.Placement.Top);
    enemy->HomeX = section_.Placement.Left;
    enemy->HomeY = section_.Placement.Top;
    enemy->Range = section_.Placement.Champ;
    enemy->Guardian = section_.Placement.Guardian;
    enemy->Source = source;
    enemy->Life = StartingLife(*source);
    enemy->Walk = 0;
    Playfield->Ennemies.push_back(std::move(enemy));
}

} // namespace

// IndexInLayer is the object's position in its layer's vector. For example, NewObject(0) appends
// to layer 1 and gets that layer's old size as its index.
TWobObject* NewObject(int layer) {
    if (layer < 1 || layer > 4) {
        layer = 1;
    }
    auto& objects = Playfield->Layers[static_cast<size_t>(layer) - 1];
    objects.push_back(std::make_unique<TWobObject>());
    TWobObject* object = objects.back().get();
    object->IndexInLayer = static_cast<std::int32_t>(objects.size()) - 1;
    return object;
}

bool LoadLevel(const std::string& fileName) {
    const std::string path = DataPath("lev", fileName);
    const std::vector<std::string> lines = ReadContentLines(path);
    TLevelLoader loader(fileName, path, lines);
    try {
        return loader.Load();
    } catch (const std::bad_alloc&) {
        throw ContentError(path, 0, "not enough memory to load the level");
    }
}

// A false from LoadLevel means the fatal box was already shown, so the reason is rebuilt without
// logging. The second ClearLevel removes whatever part of the level was loaded before the failure.
bool StartLevel(const std::string& fileName, std::string* error) {
    ClearLevel();
    std::string reason;
    try {
        if (LoadLevel(fileName)) {
            return true;
        }
        reason = FatalHeaderText(fileName);
    } catch (const ContentError& failure) {
        reason = failure.what();
        WriteLog("PANIC MODE : Could not load level " + fileName + " : " + reason);
    }
    ClearLevel();
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}
