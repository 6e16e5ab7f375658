#pragma once

// Level files (.lev in data/lev/): sections that place the background, elements, bounds,
// players and enemies. One reader and one writer, shared by the game, the level editor and the
// inspect tool.
//
// A section begins at a line starting with "[". Its header follows: "Name=", "Style=" and
// "Source=" lines with non-empty values, ending after the Source line; any other line there
// makes the file invalid. The kind comes from Source and Style (the Style of an earlier section
// stands when a header has none). Then come the numbered properties: a "PropkName=N" line, k
// counting from 0, whose value the next line "PropkValue=" gives when N is one of the names the
// kind reads, up to a header, an empty line or the end of the file. A kind that is not placed
// is skipped to the next header. Numbers are decimal within their ranges; booleans are true only
// when written "True"; Left, Top, Height, Down, DownInf and ZOrder keep an earlier section's
// values when a section does not give them.

#include "shared/content/ContentText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TLevelSectionKind : std::uint8_t { Background, Element, Bound, Player, Enemy, Skipped };

// The kind of a section with that source and style.
TLevelSectionKind LevelSectionKind(const std::string& source, const std::string& style);

// One numbered property as the file writes it. The game reads the value of a name its kind
// knows from the line after the name; the value and the type word of any other name are what the
// two lines after it hold when they are that property's ("PropkValue=", "PropkStyle=").
struct TLevelProperty {
    std::string Name;
    std::string Value;
    std::string Type; // "Integer", "Boolean", "String", "File", "Path" or empty
    int Line = 0;     // the line of the name

    bool operator==(const TLevelProperty&) const = default;
};

// Where the section places its thing, with the values carried over from earlier sections.
struct TLevelPlacement {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Height = 0;
    std::int32_t Down = 0; // copies below the first, 50 pixels apart (bounds)
    bool DownInf = false;
    std::int32_t ZOrder = 0; // layer 1 to 4
    // A teleporter's targets as written: comma lists of x and of y, with their lines.
    std::string TeleportX;
    std::string TeleportY;
    int TeleportXLine = 0;
    int TeleportYLine = 0;
    std::int32_t Champ = 0; // an enemy's range
    bool Guardian = false;  // the enemy holds the guarded elements closed

    bool operator==(const TLevelPlacement&) const = default;
};

// What a background section sets; a value it does not give is left as it was.
struct TLevelBackground {
    std::optional<std::string> Picture; // bare name in data/back/
    std::optional<std::int32_t> LevelWidth;
    std::optional<std::int32_t> LevelHeight;
    std::optional<std::int32_t> TerminalSpeed; // pixels per second
    std::optional<std::string> Musique;        // bare name in data/snd/, empty for silence

    bool operator==(const TLevelBackground&) const = default;
};

struct TLevelSection {
    TLevelSectionKind Kind = TLevelSectionKind::Skipped;
    std::string Style; // as the game decided the kind: this header's or an earlier one's
    std::string Name;
    std::string Source;
    int HeaderLine = 0;                     // the "[" line
    int SourceLine = 0;                     // 0 when the file ends before it
    std::vector<TLevelProperty> Properties; // none for a skipped section
    TLevelPlacement Placement;
    TLevelBackground Background;

    bool operator==(const TLevelSection&) const = default;
};

// Reads a level section by section, as the game loads it: each section is complete before the
// next one is read. The lines are not copied: they must outlive the reader.
class TLevelReader {
  public:
    enum class TStep { Section, End, BadHeader };

    TLevelReader(const std::vector<std::string>& lines, std::string path);

    // The next section into section; BadHeader when a header holds another line (its line is
    // then BadHeaderLine()). Throws ContentError naming the path and line when a number is not an
    // integer or lies outside its range, or a background file is not a bare name.
    TStep Next(TLevelSection& section);
    int BadHeaderLine() const { return static_cast<int>(index_) + 1; }
    const std::string& Path() const { return path_; }

  private:
    bool AtEnd() const { return index_ >= lines_.size(); }
    const std::string& Current() const;
    bool ReadHeader(TLevelSection& section);
    void ReadBody(TLevelSection& section);
    void Store(TLevelSection& section, const std::string& name, const std::string& value);

    const std::vector<std::string>& lines_;
    std::string path_;
    std::size_t index_ = 0;
    std::string style_;         // carried from header to header
    TLevelPlacement placement_; // carried from section to section
};

// The message of a level whose header holds a line other than Name, Style or Source.
std::string BadLevelHeaderText();

// Every section of the level, skipped ones included. Throws ContentError as the reader does,
// and with BadLevelHeaderText() at the line of a malformed header.
std::vector<TLevelSection> ReadLevel(const std::vector<std::string>& lines,
                                     const std::string& path);

// Reads the file at path (see ReadContentText for what is refused).
std::vector<TLevelSection> ReadLevelFile(const std::string& path);

// A teleporter's targets: the i-th item of each list gives the i-th target's x and y, an empty
// item is skipped, a missing coordinate is 0. Stops once there are more than maxTargets.
// Throws ContentError at the list's line when an item is not a number in level range.
struct TLevelPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const TLevelPoint&) const = default;
};
std::vector<TLevelPoint> TeleportTargets(const TLevelPlacement& placement, const std::string& path,
                                         std::int64_t maxTargets);

// The lines of a level with these sections, as the level editor writes it: "[Objectn]", Style,
// Name and Source, then the name, value and type lines of each property.
std::vector<std::string> WriteLevel(const std::vector<TLevelSection>& sections);
