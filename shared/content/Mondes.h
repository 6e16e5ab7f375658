#pragma once

// Worlds: an ordered catalogue of levels with a name, a picture and a description, kept in one
// binary ".wrd" file in data/wrd/. The game reads worlds; the world editor also writes them.
// Strings are Windows-1252 bytes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A 16-byte identifier of a world or a level. Seen as eight little-endian 16-bit words, word i at
// byte 2i. All zero bytes is the null identifier.
struct TGuid {
    std::array<std::uint8_t, 16> Bytes{};

    bool operator==(const TGuid&) const = default;
};

bool IsNullGuid(const TGuid& guid);
bool SameGuid(const TGuid& a, const TGuid& b);
// "{w0w1-w2-w3-w4-w5w6w7}", each word as four upper-case hexadecimal digits (38 characters).
std::string GuidToText(const TGuid& guid);
// A fresh identifier: each word drawn from 0 to 65534 by the system's random source.
TGuid NewGuid();

class TLevel {
  public:
    TGuid Guid;
    std::string Name;
    std::string Description;
    std::string FileName; // level file name in data/lev/, with its extension
    std::string Image;    // picture file name in data/bmp/
    bool Available = false;
    bool VisibleIfNotAvailable = false;
    std::vector<TGuid> Required; // levels to finish before this one opens
    bool MultiPlayer = false;
    bool PeerHasLevel = false; // set by the network setup; never stored
};

class TWorld {
  public:
    // The largest catalogue the file's 16-bit level count can describe.
    static constexpr int MaxLevels = 65535;

    // Stores the path. A new world starts with an empty catalogue and reads nothing; otherwise
    // the file is read, and a missing or truncated file raises ContentError.
    TWorld(std::string fileName, bool isNew);

    std::uint16_t Count() const;
    // The level at index; defaultLevel for a negative index; std::out_of_range past the end.
    TLevel* Level(int index, TLevel* defaultLevel = nullptr);
    const TLevel* Level(int index, const TLevel* defaultLevel = nullptr) const;

    // Writes the file through a temporary file in the same folder renamed over the old one, so
    // a failed save (std::system_error) leaves the old file as it was.
    void Save() const;
    // Appends an empty level (std::length_error once MaxLevels are held).
    TLevel& AddLevel();
    // Removes the level at index; the following levels move down one place.
    void DeleteLevel(int index);

    std::vector<std::unique_ptr<TLevel>> Levels;
    std::string FileName;
    std::string Name;
    std::string Description;
    std::string Image;
    TGuid Guid;

  private:
    void Read();
};
