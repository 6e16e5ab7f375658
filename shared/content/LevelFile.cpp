/*
 * Parses level text into sections and writes sections back as lines. TLevelReader walks the lines
 * with one index: Next finds a "[" line, ReadHeader takes the Name, Style and Source lines,
 * LevelSectionKind picks the kind, ReadBody collects the numbered properties, and Store parses the
 * values the kind reads into the section's background or the carried placement_. The tables below
 * tie each property name to the member it fills and to the kinds that read it, and KindReads and
 * Store both consult them. ReadLevel calls Next until End. TeleportTargets splits a placement's
 * raw teleport lists afterwards, and WriteLevel emits the editor's layout.
 */
#include "shared/content/LevelFile.h"

#include "shared/content/ContentError.h"
#include "shared/content/ContentKeys.h"

#include <algorithm>

namespace {

// Maps a kind to its own bit by enumerator position, so Element gives 2, Bound 4, Player 8 and
// Enemy 16; the tables OR these into masks.
constexpr unsigned Bit(TLevelSectionKind kind) {
    return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kElement = Bit(TLevelSectionKind::Element);
constexpr unsigned kBound = Bit(TLevelSectionKind::Bound);
constexpr unsigned kPlayer = Bit(TLevelSectionKind::Player);
constexpr unsigned kEnemy = Bit(TLevelSectionKind::Enemy);

// The properties each placed kind reads, every one once.
struct TPlacementInt {
    TIntKey<TLevelPlacement> Key;
    // Mask of the kinds that read this name; KindReads tests a section's kind bit against it.
    unsigned Kinds;
};
// Each row pairs a name with the placement member it fills and that member's range. Height carries
// only kElement, so a Bound section's Height is kept as a raw property and never parsed.
constexpr TPlacementInt kPlacementInts[] = {
    {{"Left", &TLevelPlacement::Left, kPositionRange}, kElement | kBound | kPlayer | kEnemy},
    {{"Top", &TLevelPlacement::Top, kPositionRange}, kElement | kBound | kPlayer | kEnemy},
    {{"Height", &TLevelPlacement::Height, kPositionRange}, kElement},
    {{"Down", &TLevelPlacement::Down, kRepeatRange}, kElement | kBound},
    {{"ZOrder", &TLevelPlacement::ZOrder, kAnyInt}, kElement},
    {{"Champ", &TLevelPlacement::Champ, kPositionRange}, kEnemy},
};

struct TPlacementFlag {
    TFlagKey<TLevelPlacement> Key;
    unsigned Kinds;
};
// Store sets these true only for the exact text "True"; any other value clears them.
constexpr TPlacementFlag kPlacementFlags[] = {
    {{"DownInf", &TLevelPlacement::DownInf}, kElement | kBound},
    {{"Gardien", &TLevelPlacement::Guardian}, kEnemy},
};

struct TTeleportKey {
    const char* Name;
    std::string TLevelPlacement::*Text;
    int TLevelPlacement::*Line;
};
// Only Element sections read these. Store keeps the raw list text and its line, so TeleportTargets
// can later report errors at that line.
constexpr TTeleportKey kTeleportKeys[] = {
    {"TeleportX", &TLevelPlacement::TeleportX, &TLevelPlacement::TeleportXLine},
    {"TeleportY", &TLevelPlacement::TeleportY, &TLevelPlacement::TeleportYLine},
};

// The background's properties: numbers, and names of files in data/back/ and data/snd/.
struct TBackgroundInt {
    const char* Name;
    std::optional<std::int32_t> TLevelBackground::*Field;
    TContentRange Range;
};
// Store parses these with ParseContentInt against Range; TerminalSpeed must lie from 1 to 1000000.
constexpr TBackgroundInt kBackgroundInts[] = {
    {"LevelWidth", &TLevelBackground::LevelWidth, kLevelSizeRange},
    {"LevelHeight", &TLevelBackground::LevelHeight, kLevelSizeRange},
    {"TerminalSpeed", &TLevelBackground::TerminalSpeed, {1, 1000000}},
};

struct TBackgroundFile {
    const char* Name;
    std::optional<std::string> TLevelBackground::*Field;
};
// Store accepts an empty value here, but throws for any other value that is not a bare file name.
constexpr TBackgroundFile kBackgroundFiles[] = {
    {"Picture", &TLevelBackground::Picture},
    {"Musique", &TLevelBackground::Musique},
};

// An empty prefix always matches; a line shorter than prefix never does.
bool StartsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// True, with the value, when the line holds key (its "=" included) with a non-empty value.
bool KeyValue(const std::string& line, const std::string& key, std::string& value) {
    value = ValueOfKey(line, key);
    return !value.empty();
}

// True when a section of this kind parses the named property. Background reads only the background
// tables; other kinds read a placement name only when its mask holds their bit, and the teleport
// names only as Element. ReadBody consumes the value line only when this is true.
bool KindReads(TLevelSectionKind kind, const std::string& name) {
    if (kind == TLevelSectionKind::Background) {
        return std::any_of(std::begin(kBackgroundInts), std::end(kBackgroundInts),
                           [&](const TBackgroundInt& key) { return name == key.Name; }) ||
               std::any_of(std::begin(kBackgroundFiles), std::end(kBackgroundFiles),
                           [&](const TBackgroundFile& key) { return name == key.Name; });
    }
    const unsigned bit = Bit(kind);
    return std::any_of(std::begin(kPlacementInts), std::end(kPlacementInts),
                       [&](const TPlacementInt& key) {
                           return (key.Kinds & bit) != 0 && name == key.Key.Name;
                       }) ||
           std::any_of(std::begin(kPlacementFlags), std::end(kPlacementFlags),
                       [&](const TPlacementFlag& key) {
                           return (key.Kinds & bit) != 0 && name == key.Key.Name;
                       }) ||
           (kind == TLevelSectionKind::Element &&
            std::any_of(std::begin(kTeleportKeys), std::end(kTeleportKeys),
                        [&](const TTeleportKey& key) { return name == key.Name; }));
}

// What the line holds after prefix when it begins with it, else the empty string.
std::string After(const std::string& line, const std::string& prefix) {
    return StartsWith(line, prefix) ? line.substr(prefix.size()) : std::string();
}

// One coordinate list of a teleporter: numbers separated by commas.
struct TTeleportList {
    // A reference to the placement's string, so the placement must outlive the list.
    const std::string& Text;
    int Line;
    std::size_t Count = 0; // numbers taken so far
    std::size_t Next = 0;  // where the items not taken yet begin

    bool Remains() const { return Next < Text.size(); }
};

// Takes the next item of the list into the targets; a leading comma is dropped instead.
void TakeTeleportItem(TTeleportList& list, bool isX, std::vector<TLevelPoint>& targets,
                      const std::string& path) {
    // An exhausted list adds nothing, which lets the other list keep filling targets alone.
    if (!list.Remains()) {
        return;
    }
    // A comma at Next is an empty item and is stepped over without raising Count. For example,
    // "10,,20" yields targets 1 and 2 with X 10 and 20.
    if (list.Text[list.Next] == ',') {
        ++list.Next;
        return;
    }
    // find returns npos for the last item, so min clamps the item's end to the text size.
    const std::size_t comma = std::min(list.Text.find(',', list.Next), list.Text.size());
    const int value = ParseContentInt(list.Text.substr(list.Next, comma - list.Next), path,
                                      list.Line, kPositionRange);
    ++list.Count;
    // Whichever list reaches item i first grows targets, and the other coordinate stays 0 until
    // its own list supplies it.
    if (targets.size() < list.Count) {
        targets.resize(list.Count);
    }
    TLevelPoint& target = targets[list.Count - 1];
    (isX ? target.X : target.Y) = value;
    // Next stops on the comma, which the following call drops.
    list.Next = comma;
}

} // namespace

// The tests run in this order. Style "Bound" wins for any source other than "BackGround":
// "door.elt" with style "Bound" is a Bound section, while "hero.prs" with style "Object" is
// Skipped.
TLevelSectionKind LevelSectionKind(const std::string& source, const std::string& style) {
    if (source == "BackGround") {
        return TLevelSectionKind::Background;
    }
    if (EndsWith(source, ".elt") && style == "Object") {
        return TLevelSectionKind::Element;
    }
    if (style == "Bound") {
        return TLevelSectionKind::Bound;
    }
    if (EndsWith(source, ".prs") && style == "Perso") {
        return TLevelSectionKind::Player;
    }
    if (EndsWith(source, ".enm") && style == "Perso") {
        return TLevelSectionKind::Enemy;
    }
    return TLevelSectionKind::Skipped;
}

TLevelReader::TLevelReader(const std::vector<std::string>& lines, std::string path)
    : lines_(lines), path_(std::move(path)) {}

// Past the end this yields an empty string, so loops can test Current() without a bounds check and
// treat the end like an empty line.
const std::string& TLevelReader::Current() const {
    static const std::string kEmpty;
    return AtEnd() ? kEmpty : lines_[index_];
}

TLevelReader::TStep TLevelReader::Next(TLevelSection& section) {
    while (!AtEnd()) {
        // Lines before the first "[" and between sections are passed over.
        if (!StartsWith(Current(), "[")) {
            ++index_;
            continue;
        }
        section = TLevelSection{};
        section.HeaderLine = static_cast<int>(index_) + 1;
        // Teleport lists, Champ and Guardian are reset for each section, while Left, Top, Height,
        // Down, DownInf and ZOrder stay in placement_ from the section before.
        placement_.TeleportX.clear();
        placement_.TeleportY.clear();
        placement_.TeleportXLine = 0;
        placement_.TeleportYLine = 0;
        placement_.Champ = 0;
        placement_.Guardian = false;
        // On failure index_ is left on the offending line, which BadHeaderLine then reports.
        if (!ReadHeader(section)) {
            return TStep::BadHeader;
        }
        section.Style = style_;
        // style_ may still hold an earlier header's Style when this header gave none.
        section.Kind = LevelSectionKind(section.Source, style_);
        if (section.Kind == TLevelSectionKind::Skipped) {
            // A skipped section ends only at the next "[" line. Empty lines do not end it, and no
            // properties are kept.
            while (!AtEnd() && !StartsWith(Current(), "[")) {
                ++index_;
            }
        } else {
            ReadBody(section);
        }
        // Background and skipped sections also receive a copy of the carried placement.
        section.Placement = placement_;
        return TStep::Section;
    }
    return TStep::End;
}

// Name, Style and Source lines after the section's "[" line, up to the Source line included.
// False on any other line.
bool TLevelReader::ReadHeader(TLevelSection& section) {
    // Steps past the "[" line. Name, Style and Source may come in any order, and a key with an
    // empty value counts as some other line and fails.
    ++index_;
    while (!AtEnd()) {
        const std::string& line = Current();
        std::string value;
        if (KeyValue(line, "Name=", value)) {
            section.Name = value;
        } else if (KeyValue(line, "Source=", value)) {
            section.Source = value;
            section.SourceLine = static_cast<int>(index_) + 1;
            // Leaves index_ on the first body line.
            ++index_;
            return true;
        } else if (KeyValue(line, "Style=", value)) {
            style_ = value;
        } else {
            return false;
        }
        ++index_;
    }
    // The file ended before any Source line, so SourceLine stays 0.
    return true;
}

// Property lines up to the next header, an empty line or the end of the file.
void TLevelReader::ReadBody(TLevelSection& section) {
    // k is the number expected next. Only a "Prop<k>Name=" line with the current k starts a
    // property; any other line is stepped over.
    int k = 0;
    while (!AtEnd() && !Current().empty() && !StartsWith(Current(), "[")) {
        const std::string prefix = "Prop" + std::to_string(k);
        std::string value;
        // A Name line in the body replaces the name from the header.
        if (KeyValue(Current(), "Name=", value)) {
            section.Name = value;
        } else if (KeyValue(Current(), prefix + "Name=", value)) {
            TLevelProperty property{value, {}, {}, static_cast<int>(index_) + 1};
            // Taken before index_ may move onto the value line.
            const std::size_t valueIndex = index_ + 1;
            if (KindReads(section.Kind, value)) {
                // The game takes the value from the next line, whatever it holds.
                ++index_;
                property.Value = ValueOfKey(Current(), prefix + "Value=");
                Store(section, property.Name, property.Value);
            } else if (valueIndex < lines_.size()) {
                property.Value = After(lines_[valueIndex], prefix + "Value=");
            }
            // The type is looked for two lines after the name in both cases.
            if (valueIndex + 1 < lines_.size()) {
                property.Type = After(lines_[valueIndex + 1], prefix + "Style=");
            }
            section.Properties.push_back(std::move(property));
            // k grows only on a recognised name line, so numbering must run from 0 without gaps.
            ++k;
        }
        ++index_;
    }
}

void TLevelReader::Store(TLevelSection& section, const std::string& name,
                         const std::string& value) {
    // ReadBody calls this with index_ on the value line, so errors name that line.
    const int line = static_cast<int>(index_) + 1;
    for (const TBackgroundInt& key : kBackgroundInts) {
        if (name == key.Name) {
            section.Background.*key.Field = ParseContentInt(value, path_, line, key.Range);
        }
    }
    for (const TBackgroundFile& key : kBackgroundFiles) {
        if (name == key.Name) {
            // An empty value is stored as given.
            if (!value.empty() && !IsBareFileName(value)) {
                throw ContentError(path_, line,
                                   name + " " + QuotedValue(value) + " is not a bare file name");
            }
            section.Background.*key.Field = value;
        }
    }
    // A background section touches no placement value.
    if (section.Kind == TLevelSectionKind::Background) {
        return;
    }
    for (const TPlacementInt& key : kPlacementInts) {
        if (name == key.Key.Name) {
            placement_.*key.Key.Field = ParseContentInt(value, path_, line, key.Key.Range);
        }
    }
    for (const TPlacementFlag& key : kPlacementFlags) {
        if (name == key.Key.Name) {
            // Any value other than exactly "True", an empty one included, sets the flag false.
            placement_.*key.Key.Field = value == "True";
        }
    }
    for (const TTeleportKey& key : kTeleportKeys) {
        if (name == key.Name) {
            // Kept as text; TeleportTargets splits and checks it later.
            placement_.*key.Text = value;
            placement_.*key.Line = line;
        }
    }
}

std::string BadLevelHeaderText() {
    return "a section header line is not Name=, Style= or Source= with a value";
}

std::vector<TLevelSection> ReadLevel(const std::vector<std::string>& lines,
                                     const std::string& path) {
    TLevelReader reader(lines, path);
    std::vector<TLevelSection> sections;
    // One section object is reused; Next resets it to TLevelSection{} before filling, so the
    // moved-from state never reaches the next entry.
    TLevelSection section;
    for (;;) {
        const TLevelReader::TStep step = reader.Next(section);
        if (step == TLevelReader::TStep::End) {
            return sections;
        }
        if (step == TLevelReader::TStep::BadHeader) {
            // The reader still points at the failing line, so the error names it.
            throw ContentError(path, reader.BadHeaderLine(), BadLevelHeaderText());
        }
        sections.push_back(std::move(section));
    }
}

std::vector<TLevelSection> ReadLevelFile(const std::string& path) {
    return ReadLevel(ReadContentText(path).Lines, path);
}

std::vector<TLevelPoint> TeleportTargets(const TLevelPlacement& placement, const std::string& path,
                                         std::int64_t maxTargets) {
    std::vector<TLevelPoint> targets;
    TTeleportList x{placement.TeleportX, placement.TeleportXLine};
    TTeleportList y{placement.TeleportY, placement.TeleportYLine};
    // Each round takes at most one item from each list, so targets grows by at most one per round.
    // The result can reach maxTargets + 1, which shows the caller an overflow, and a negative
    // maxTargets gives none. For example, TeleportX "1,2" and TeleportY "5" give {1,5} and {2,0}.
    while ((x.Remains() || y.Remains()) &&
           static_cast<std::int64_t>(targets.size()) <= maxTargets) {
        TakeTeleportItem(x, true, targets, path);
        TakeTeleportItem(y, false, targets, path);
    }
    return targets;
}

std::vector<std::string> WriteLevel(const std::vector<TLevelSection>& sections) {
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const TLevelSection& section = sections[n];
        // Sections are renamed by position ("[Object0]", "[Object1]", and so on), with no blank
        // line between them.
        lines.push_back("[Object" + std::to_string(n) + "]");
        lines.push_back("Style=" + section.Style);
        lines.push_back("Name=" + section.Name);
        lines.push_back("Source=" + section.Source);
        // Properties are renumbered from 0 in vector order, the gapless numbering ReadBody
        // expects. All three lines are written even when Type is empty.
        for (std::size_t k = 0; k < section.Properties.size(); ++k) {
            const TLevelProperty& property = section.Properties[k];
            const std::string prefix = "Prop" + std::to_string(k);
            lines.push_back(prefix + "Name=" + property.Name);
            lines.push_back(prefix + "Value=" + property.Value);
            lines.push_back(prefix + "Style=" + property.Type);
        }
    }
    return lines;
}
