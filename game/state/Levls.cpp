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

#include <algorithm>
#include <initializer_list>
#include <new>

namespace {

constexpr TContentRange kTerminalSpeedRange{1, 1000000}; // pixels per second

enum class TSectionKind { Background, Element, Bound, Player, Enemy, Skipped };

// More placements than this in one level (placed objects, characters, bound placements and
// teleport targets together) are refused rather than filling memory.
constexpr std::int64_t kMaxLevelPlacements = 200000;

// The text of the fatal error box for a malformed section header (Windows-1252).
std::string FatalHeaderText(const std::string& fileName) {
    return platform::Utf8ToWindows1252("Erreur : fichier non valide [Création nouvel objet] : ") +
           fileName;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TSectionKind DecideKind(const TObjProps& props) {
    if (props.Source == "BackGround") {
        return TSectionKind::Background;
    }
    if (EndsWith(props.Source, ".elt") && props.Style == "Object") {
        return TSectionKind::Element;
    }
    if (props.Style == "Bound") {
        return TSectionKind::Bound;
    }
    if (EndsWith(props.Source, ".prs") && props.Style == "Perso") {
        return TSectionKind::Player;
    }
    if (EndsWith(props.Source, ".enm") && props.Style == "Perso") {
        return TSectionKind::Enemy;
    }
    return TSectionKind::Skipped;
}

// A teleport coordinate list: numbers separated by commas, empty items skipped.
struct TTeleportText {
    std::string Text;
    int LineNo = 0;  // where the value was read, for errors
    int Count = 0;   // numbers taken so far
    size_t Next = 0; // where the items not taken yet begin

    bool Remains() const { return Next < Text.size(); }
};

// Takes the next item of the text into the targets; a leading comma is dropped instead.
void TakeTeleportItem(TTeleportText& list, bool isX, std::vector<TPoint>& targets,
                      const std::string& path) {
    if (!list.Remains()) {
        return;
    }
    if (list.Text[list.Next] == ',') {
        ++list.Next;
        return;
    }
    const size_t comma = std::min(list.Text.find(',', list.Next), list.Text.size());
    const int value = ParseContentInt(list.Text.substr(list.Next, comma - list.Next), path,
                                      list.LineNo, kPositionRange);
    ++list.Count;
    if (targets.size() < static_cast<size_t>(list.Count)) {
        targets.resize(static_cast<size_t>(list.Count));
    }
    TPoint& target = targets[static_cast<size_t>(list.Count) - 1];
    (isX ? target.x : target.y) = value;
    list.Next = comma;
}

// Reads one level file into the environment.
class TLevelReader {
  public:
    TLevelReader(std::string fileName, std::string path, std::vector<std::string> lines)
        : fileName_(std::move(fileName)), path_(std::move(path)), lines_(std::move(lines)) {}

    bool Read();

  private:
    bool AtEnd() const { return index_ >= lines_.size(); }
    // The current line; the end of the file reads as an empty line.
    const std::string& Current() const { return AtEnd() ? empty_ : lines_[index_]; }
    int CurrentLineNo() const { return LineNumber(index_); }
    int Number(const std::string& value, TContentRange range) const {
        return ParseContentInt(value, path_, CurrentLineNo(), range);
    }
    // Counts n more placements against the level's total; refuses the section past it.
    void Place(std::int64_t n);
    // Runs a step that reads another file; its failure is told with the line that named it.
    template <typename Step> void ReadNamedFile(Step step);

    bool ReadHeader();
    void ReadBody(TSectionKind kind);
    void StoreProperty(TSectionKind kind, const std::string& name, const std::string& value);
    void StartSection(TSectionKind kind);
    void CompleteSection(TSectionKind kind);
    void CompleteElement();
    void CompletePlayer();
    void CompleteEnemy();

    std::string fileName_;
    std::string path_;
    std::vector<std::string> lines_;
    std::string empty_;
    size_t index_ = 0;
    size_t sectionIndex_ = 0; // the line that began the current section
    size_t sourceIndex_ = 0;  // the section's Source line
    std::int64_t placed_ = 0;
    TObjProps props_;
    TTeleportText teleportX_;
    TTeleportText teleportY_;
    std::int32_t champ_ = 0;
    bool guardian_ = false; // the enemy section's Gardien property
};

bool TLevelReader::Read() {
    while (!AtEnd()) {
        props_.Name.clear();
        props_.Source.clear();
        teleportX_ = {};
        teleportY_ = {};
        if (!StartsWith(Current(), "[")) {
            ++index_;
            continue;
        }
        sectionIndex_ = index_;
        if (!ReadHeader()) {
            FatalError(FatalHeaderText(fileName_));
            return false;
        }
        const TSectionKind kind = DecideKind(props_);
        if (kind == TSectionKind::Skipped) {
            while (!AtEnd() && !StartsWith(Current(), "[")) {
                ++index_;
            }
            continue;
        }
        ReadNamedFile([&] { StartSection(kind); });
        ReadBody(kind);
        ReadNamedFile([&] { CompleteSection(kind); });
    }
    AddBorderBars(Playfield->LevelWidth, Playfield->LevelHeight);
    for (TPlayer* player : {Playfield->Player1.get(), Playfield->Player2.get()}) {
        if (player != nullptr) {
            LiftOutOfGround(*player);
        }
    }
    Playfield->LastFrameTime = Now();
    Playfield->Balls = std::make_unique<TBalls>();
    return true;
}

// Reads Name, Style and Source lines after the section's "[" line, up to the Source line
// included. False on any other line.
bool TLevelReader::ReadHeader() {
    ++index_;
    while (!AtEnd()) {
        const std::string& line = Current();
        std::string value;
        if (KeyValue(line, "Name=", value)) {
            props_.Name = value;
        } else if (KeyValue(line, "Source=", value)) {
            props_.Source = value;
            sourceIndex_ = index_;
            ++index_;
            return true;
        } else if (KeyValue(line, "Style=", value)) {
            props_.Style = value;
        } else {
            return false;
        }
        ++index_;
    }
    return true;
}

// Property lines up to the next header, an empty line or the end of the file.
void TLevelReader::ReadBody(TSectionKind kind) {
    static const std::initializer_list<const char*> kBackground = {
        "Picture", "LevelWidth", "LevelHeight", "Musique", "TerminalSpeed"};
    static const std::initializer_list<const char*> kElement = {
        "Left", "Top", "Height", "Down", "DownInf", "ZOrder", "TeleportX", "TeleportY"};
    static const std::initializer_list<const char*> kBound = {"Left", "Down", "DownInf", "Top"};
    static const std::initializer_list<const char*> kPlayer = {"Left", "Top"};
    static const std::initializer_list<const char*> kEnemy = {"Left", "Top", "Champ", "Gardien"};
    const std::initializer_list<const char*>* names = &kEnemy;
    switch (kind) {
    case TSectionKind::Background:
        names = &kBackground;
        break;
    case TSectionKind::Element:
        names = &kElement;
        break;
    case TSectionKind::Bound:
        names = &kBound;
        break;
    case TSectionKind::Player:
        names = &kPlayer;
        break;
    default:
        break;
    }

    int k = 0;
    while (!AtEnd() && !Current().empty() && !StartsWith(Current(), "[")) {
        std::string value;
        if (KeyValue(Current(), "Name=", value)) {
            props_.Name = value;
        } else if (KeyValue(Current(), "Prop" + std::to_string(k) + "Name=", value)) {
            bool known = false;
            for (const char* name : *names) {
                known = known || value == name;
            }
            if (known) {
                ++index_;
                StoreProperty(kind, value,
                              ValueOfKey(Current(), "Prop" + std::to_string(k) + "Value="));
            }
            ++k;
        }
        ++index_;
    }
}

void TLevelReader::StoreProperty(TSectionKind kind, const std::string& name,
                                 const std::string& value) {
    if (kind == TSectionKind::Background) {
        TBackGround& background = *Playfield->Background;
        if ((name == "Picture" || name == "Musique") && !value.empty() && !IsBareFileName(value)) {
            throw ContentError(path_, CurrentLineNo(),
                               name + " " + QuotedValue(value) + " is not a bare file name");
        }
        if (name == "Picture") {
            background.Picture = LoadSurface(DataPath("back", value));
            background.Width = background.Picture != nullptr ? background.Picture->Width() : 0;
            background.Height = background.Picture != nullptr ? background.Picture->Height() : 0;
        } else if (name == "LevelWidth") {
            Playfield->LevelWidth = Number(value, kLevelSizeRange);
        } else if (name == "LevelHeight") {
            Playfield->LevelHeight = Number(value, kLevelSizeRange);
        } else if (name == "TerminalSpeed") {
            Playfield->TerminalSpeed = Number(value, kTerminalSpeedRange);
        } else if (name == "Musique") {
            if (Playfield->Music) {
                CloseStream(Playfield->Music.get());
                Playfield->Music.reset();
            }
            Playfield->HasMusic = !value.empty();
            if (Playfield->HasMusic) {
                Playfield->Music = std::make_unique<TWobStream>();
                OpenStream(Playfield->Music.get(), DataPath("snd", value));
                PlayStream(Playfield->Music.get(), true);
            }
        }
        return;
    }
    if (name == "Left") {
        props_.Left = Number(value, kPositionRange);
    } else if (name == "Top") {
        props_.Top = Number(value, kPositionRange);
    } else if (name == "Height") {
        props_.Height = Number(value, kPositionRange);
    } else if (name == "Down") {
        props_.Down = Number(value, kRepeatRange);
    } else if (name == "DownInf") {
        props_.DownInf = value == "True";
    } else if (name == "ZOrder") {
        props_.ZOrder = Number(value, kAnyInt);
    } else if (name == "TeleportX") {
        teleportX_ = {value, CurrentLineNo(), 0, 0};
    } else if (name == "TeleportY") {
        teleportY_ = {value, CurrentLineNo(), 0, 0};
    } else if (name == "Champ") {
        champ_ = Number(value, kPositionRange);
    } else if (name == "Gardien") {
        guardian_ = value == "True";
    }
}

void TLevelReader::StartSection(TSectionKind kind) {
    switch (kind) {
    case TSectionKind::Background:
        Playfield->Background = std::make_unique<TBackGround>();
        break;
    case TSectionKind::Element: {
        const TWobElement* element = nullptr;
        for (const std::unique_ptr<TWobElement>& known : Elements) {
            if (known->FileName == props_.Source) {
                element = known.get();
                break;
            }
        }
        if (element == nullptr) {
            element = LoadElement(props_.Source);
        }
        props_.EltIndex = element->Index;
        break;
    }
    case TSectionKind::Enemy:
        champ_ = 0;
        guardian_ = false;
        break;
    default:
        break;
    }
}

void TLevelReader::CompleteSection(TSectionKind kind) {
    switch (kind) {
    case TSectionKind::Element:
        CompleteElement();
        break;
    case TSectionKind::Bound:
        Place(std::int64_t{std::max(props_.Down, -1)} + 1);
        PlaceBound(props_.Source, props_.Left, props_.Top, props_.Down);
        break;
    case TSectionKind::Player:
        CompletePlayer();
        break;
    case TSectionKind::Enemy:
        CompleteEnemy();
        break;
    default:
        break;
    }
}

void TLevelReader::Place(std::int64_t n) {
    placed_ += n;
    if (placed_ > kMaxLevelPlacements) {
        throw ContentError(path_, LineNumber(sectionIndex_),
                           "the level places more than " + std::to_string(kMaxLevelPlacements) +
                               " objects, characters, bounds and teleport targets");
    }
}

template <typename Step> void TLevelReader::ReadNamedFile(Step step) {
    try {
        step();
    } catch (const ContentError& failure) {
        if (failure.file == path_) {
            throw;
        }
        throw ContentError(path_, LineNumber(sourceIndex_),
                           "Source=" + QuotedValue(props_.Source) +
                               " names a file that failed: " + failure.what());
    }
}

void TLevelReader::CompleteElement() {
    Place(1);
    TWobObject* object = NewObject(props_.ZOrder);
    object->Name = props_.Name;
    object->Source = props_.Source;
    object->EltIndex = props_.EltIndex;
    object->X = props_.Left;
    object->Y = props_.Top;
    object->DownInf = props_.DownInf;
    object->Down = props_.Down;
    object->Active = true;
    object->AnimStart = Now();
    if (Elements[static_cast<size_t>(props_.EltIndex)]->Teleporter) {
        while (teleportX_.Remains() || teleportY_.Remains()) {
            const size_t before = object->Teleports.size();
            TakeTeleportItem(teleportX_, true, object->Teleports, path_);
            TakeTeleportItem(teleportY_, false, object->Teleports, path_);
            Place(static_cast<std::int64_t>(object->Teleports.size() - before));
        }
    }
}

void TLevelReader::CompletePlayer() {
    Place(1);
    std::unique_ptr<TPlayer>* slot = nullptr;
    if (!Playfield->Player1) {
        slot = &Playfield->Player1;
    } else if (!Playfield->Player2) {
        slot = &Playfield->Player2;
    } else {
        return;
    }
    const std::string path = DataPath("prs", props_.Source);
    auto player = std::make_unique<TPlayer>();
    if (slot == &Playfield->Player2 && Playfield->Player1->Source &&
        Playfield->Player1->Source->FileName == path) {
        player->Source = Playfield->Player1->Source;
    } else {
        player->Source = LoadPlayerSource(path);
    }
    player->X = static_cast<float>(props_.Left);
    player->Y = static_cast<float>(props_.Top);
    player->RespawnX = props_.Left;
    player->RespawnY = props_.Top;
    player->Number = slot == &Playfield->Player1 ? 1 : 2;
    player->Life = player->Source->Life;
    FirstMovement(*player);
    RestartAnimation(player->Movement != nullptr ? player->Movement->Sprite : nullptr);
    player->Lives = 2;
    player->LivesShown = 2;
    player->WeaponIndex = -1;
    *slot = std::move(player);
}

void TLevelReader::CompleteEnemy() {
    Place(1);
    const std::string path = DataPath("enm", props_.Source);
    TSrcEnnemy* source = nullptr;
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
    enemy->X = static_cast<float>(props_.Left);
    enemy->Y = static_cast<float>(props_.Top);
    enemy->HomeX = props_.Left;
    enemy->HomeY = props_.Top;
    enemy->Range = champ_;
    enemy->Guardian = guardian_;
    enemy->Source = source;
    enemy->Life = StartingLife(*source);
    enemy->Walk = 0;
    Playfield->Ennemies.push_back(std::move(enemy));
}

} // namespace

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
    TLevelReader reader(fileName, path, ReadContentLines(path));
    try {
        return reader.Read();
    } catch (const std::bad_alloc&) {
        throw ContentError(path, 0, "not enough memory to load the level");
    }
}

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
