/*
 * TWorld reads and writes a binary world file. The file is a 1042-byte header (a little-endian
 * 16-bit level count, three fixed-width text fields and a 16-byte GUID) followed by one 2324-byte
 * record per level. The tests build file images by hand at fixed offsets and check that each field
 * is read from its place. They check that Save writes the same bytes through a temporary file and
 * cuts text that is too long, and that a truncated file is refused with its position. They also
 * cover AddLevel, DeleteLevel and Level, the refusal of non-regular files and of level file names
 * that leave the level folder, and the GUID helpers GuidToText, IsNullGuid, SameGuid and NewGuid.
 */
#include "shared/content/Mondes.h"

#include "shared/content/ContentError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

// gtest uses this to show a TGuid in its text form in failure messages, instead of as raw bytes.
void PrintTo(const TGuid& guid, std::ostream* out) {
    *out << GuidToText(guid);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2 count bytes + 256 name + 512 description + 256 image + 16 GUID = 1042.
constexpr std::size_t HeaderSize = 1042;
// 16 GUID + 256 name + 256 image + 256 file name + 512 description + 2 flags + 64 × 16 required
// slots + 2 = 2324.
constexpr std::size_t RecordSize = 2324;

// Each 16-bit word is stored low byte first in bytes 2i and 2i+1, so 0xABCD becomes CD then AB.
TGuid GuidOfWords(const std::array<std::uint16_t, 8>& words) {
    TGuid guid;
    for (std::size_t i = 0; i < words.size(); ++i) {
        guid.Bytes[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
        guid.Bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    return guid;
}

const TGuid WorldId = GuidOfWords({0x0123, 0xABCD, 0x0001, 0xFFFE, 0x0000, 0x00FF, 0x0001, 0x0002});
const TGuid FirstId = GuidOfWords({1, 2, 3, 4, 5, 6, 7, 8});
const TGuid SecondId = GuidOfWords({0xFFFF, 0, 0, 0, 0, 0, 0, 0x8000});
const TGuid OtherId = GuidOfWords({9, 9, 9, 9, 9, 9, 9, 9});

// A file image written byte by byte at the documented offsets, independent of the module.
void Put(Bytes& bytes, std::size_t offset, std::string_view text) {
    // No terminator is written. The zero-filled buffer provides the zeros after a shorter text,
    // and offset plus the text's size must stay inside bytes.
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutGuid(Bytes& bytes, std::size_t offset, const TGuid& guid) {
    std::copy(guid.Bytes.begin(), guid.Bytes.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The count is at bytes 0–1, the name at 2, the description at 258, the image at 770 and the GUID
// at 1026, each field running up to the next.
Bytes Header(std::uint16_t levelCount, std::string_view name, std::string_view description,
             std::string_view image, const TGuid& guid) {
    Bytes header(HeaderSize, 0);
    header[0] = static_cast<std::uint8_t>(levelCount & 0xFF);
    header[1] = static_cast<std::uint8_t>(levelCount >> 8);
    Put(header, 2, name);
    Put(header, 258, description);
    Put(header, 770, image);
    PutGuid(header, 1026, guid);
    return header;
}

// RawLevel holds the raw bytes of one record. The flags and multiPlayer are bytes as stored, and
// padding is the last byte of the record.
struct RawLevel {
    TGuid guid;
    std::string_view name, image, fileName, description;
    std::uint8_t available, visible;
    std::vector<TGuid> slots;
    std::uint8_t multiPlayer, padding;
};

// Unused slots and text tails stay zero, because the record starts out zero-filled.
void AppendRecord(Bytes& bytes, const RawLevel& level) {
    Bytes record(RecordSize, 0);
    PutGuid(record, 0, level.guid);
    Put(record, 16, level.name);
    Put(record, 272, level.image);
    Put(record, 528, level.fileName);
    Put(record, 784, level.description);
    record[1296] = level.available;
    record[1297] = level.visible;
    for (std::size_t slot = 0; slot < level.slots.size(); ++slot) {
        // Slot i starts at 1298 + 16i, so the 64 slots end at 2322, where the multiPlayer byte
        // sits.
        PutGuid(record, 1298 + 16 * slot, level.slots[slot]);
    }
    record[2322] = level.multiPlayer;
    record[2323] = level.padding;
    bytes.insert(bytes.end(), record.begin(), record.end());
}

// Two levels, Windows-1252 text, the first requiring the second.
Bytes TwoLevelFile() {
    Bytes bytes = Header(2, "Monde \xE9t\xE9", "Deux niveaux", "monde.bmp", WorldId);
    AppendRecord(bytes,
                 {FirstId, "Premier", "un.bmp", "un.lev", "La for\xEAt", 1, 0, {SecondId}, 1, 0});
    AppendRecord(bytes, {SecondId, "Second", "deux.bmp", "deux.lev", "", 0, 1, {}, 0, 0});
    return bytes;
}

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The ifstream is opened in binary mode so that the bytes are read exactly as stored.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Every field is compared except PeerHasLevel, which the tests check on its own where it matters.
void ExpectSameLevel(const TLevel& actual, const TLevel& expected) {
    EXPECT_EQ(actual.Guid, expected.Guid);
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Description, expected.Description);
    EXPECT_EQ(actual.FileName, expected.FileName);
    EXPECT_EQ(actual.Image, expected.Image);
    EXPECT_EQ(actual.Available, expected.Available);
    EXPECT_EQ(actual.VisibleIfNotAvailable, expected.VisibleIfNotAvailable);
    EXPECT_EQ(actual.Required, expected.Required);
    EXPECT_EQ(actual.MultiPlayer, expected.MultiPlayer);
}

// Each test gets a fresh temporary folder. Dir is declared after Temp because members are built in
// declaration order, so Temp already exists when Dir reads its path.
class MondesTest : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return Temp.Path() + name; }

    TempDir Temp;
    const fs::path Dir = Temp.Path();
};

TEST(GuidTest, TextFormIsBracedUpperCaseWords) {
    const struct {
        TGuid guid;
        const char* text;
    } cases[] = {
        {WorldId, "{0123ABCD-0001-FFFE-0000-00FF00010002}"},
        {GuidOfWords({1, 0, 0, 0, 0, 0, 0, 0}), "{00010000-0000-0000-0000-000000000000}"},
        {TGuid{}, "{00000000-0000-0000-0000-000000000000}"},
        {SecondId, "{FFFF0000-0000-0000-0000-000000008000}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuidToText(c.guid), c.text);
    }
}

TEST(GuidTest, NullAndSameLookAtAllSixteenBytes) {
    TGuid lastByte;
    lastByte.Bytes[15] = 1;
    EXPECT_TRUE(IsNullGuid(TGuid{}));
    // A GUID whose only non-zero byte is the last one must not count as null, so the check must
    // cover all 16 bytes.
    EXPECT_FALSE(IsNullGuid(lastByte));
    EXPECT_TRUE(SameGuid(FirstId, GuidOfWords({1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_FALSE(SameGuid(TGuid{}, lastByte));
}

TEST(GuidTest, NewGuidsAreFresh) {
    std::vector<TGuid> seen;
    for (int i = 0; i < 200; ++i) {
        const TGuid guid = NewGuid();
        EXPECT_FALSE(IsNullGuid(guid));
        // None of 200 new GUIDs may be null or repeat one seen before.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), guid), 0);
        seen.push_back(guid);
    }
}

TEST_F(MondesTest, ReadsEveryFieldFromItsOffset) {
    // The name field holds A, a zero byte and B, and reads as "AB", so zero bytes are dropped
    // rather than taken as the end of the text.
    Bytes bytes = Header(2, std::string_view("A\0B", 3), "Deux niveaux", "monde.bmp", WorldId);
    AppendRecord(bytes, {FirstId,
                         "Premier",
                         "un.bmp",
                         "un.lev",
                         "La for\xEAt",
                         1,
                         0,
                         {TGuid{}, SecondId, TGuid{}, OtherId},
                         1,
                         0xFF});
    AppendRecord(bytes, {SecondId, "Second", "deux.bmp", "deux.lev", "", 0, 1, {}, 0, 0});
    WriteAll(PathOf("a.wrd"), bytes);

    // false means that the existing file is read. With true, as used below, no file is read.
    const TWorld world(PathOf("a.wrd"), false);

    EXPECT_EQ(world.FileName, PathOf("a.wrd"));
    EXPECT_EQ(world.Name, "AB");
    EXPECT_EQ(world.Description, "Deux niveaux");
    EXPECT_EQ(world.Image, "monde.bmp");
    EXPECT_EQ(world.Guid, WorldId);
    ASSERT_EQ(world.Count(), 2);
    TLevel first;
    first.Guid = FirstId;
    first.Name = "Premier";
    first.Image = "un.bmp";
    first.FileName = "un.lev";
    first.Description = "La for\xEAt";
    first.Available = true;
    first.Required = {SecondId, OtherId};
    first.MultiPlayer = true;
    ExpectSameLevel(*world.Level(0), first);
    TLevel second;
    second.Guid = SecondId;
    second.Name = "Second";
    second.Image = "deux.bmp";
    second.FileName = "deux.lev";
    second.VisibleIfNotAvailable = true;
    ExpectSameLevel(*world.Level(1), second);
    // PeerHasLevel is never read from the file and starts out false.
    EXPECT_FALSE(world.Level(0)->PeerHasLevel);
}

TEST_F(MondesTest, SaveWritesTheLayoutAndReadsBackTheSameWorld) {
    const std::string path = PathOf("b.wrd");
    // With true the 10-byte file is not read; read as a world it would be refused as truncated.
    WriteAll(path, Bytes(10, 0xAA));
    TWorld world(path, true);
    world.Name = "Monde \xE9t\xE9";
    world.Description = "Deux niveaux";
    world.Image = "monde.bmp";
    world.Guid = WorldId;
    TLevel& first = world.AddLevel();
    first.Guid = FirstId;
    first.Name = "Premier";
    first.Image = "un.bmp";
    first.FileName = "un.lev";
    first.Description = "La for\xEAt";
    first.Available = true;
    first.Required = {SecondId};
    first.MultiPlayer = true;
    first.PeerHasLevel = true;
    TLevel& second = world.AddLevel();
    second.Guid = SecondId;
    second.Name = "Second";
    second.Image = "deux.bmp";
    second.FileName = "deux.lev";
    second.VisibleIfNotAvailable = true;

    world.Save();

    // The saved bytes must match the hand-built image exactly, so PeerHasLevel = true on the first
    // level leaves no trace in the file.
    EXPECT_EQ(ReadAll(path), TwoLevelFile());
    // Only b.wrd may remain, which shows that Save's temporary file is gone afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1)
        << "the temporary file is left behind";
    const TWorld reread(path, false);
    EXPECT_EQ(reread.Name, world.Name);
    EXPECT_EQ(reread.Description, world.Description);
    EXPECT_EQ(reread.Image, world.Image);
    EXPECT_EQ(reread.Guid, world.Guid);
    ASSERT_EQ(reread.Count(), 2);
    ExpectSameLevel(*reread.Level(0), first);
    ExpectSameLevel(*reread.Level(1), second);
    EXPECT_FALSE(reread.Level(0)->PeerHasLevel);
}

TEST_F(MondesTest, SaveKeepsOnlyWhatTheFieldsHold) {
    const std::string path = PathOf("c.wrd");
    TWorld world(path, true);
    // A 300-byte name must come back cut to the 256 bytes of its field.
    world.Name = std::string(300, 'n');
    TLevel& level = world.AddLevel();
    level.Name = std::string(300, 'x');
    level.FileName = "c.lev";
    level.Description = std::string(600, 'd');
    for (std::uint16_t i = 1; i <= 70; ++i) {
        // Of 70 GUIDs only the first 64 fit in the slots. The null one at index 1 is written but
        // skipped on reading, so 63 come back.
        level.Required.push_back(i == 2 ? TGuid{} : GuidOfWords({i, 0, 0, 0, 0, 0, 0, 0}));
    }

    world.Save();
    const TWorld reread(path, false);

    // One level gives exactly 1042 + 2324 bytes, whatever lengths were set.
    EXPECT_EQ(fs::file_size(path), HeaderSize + RecordSize);
    EXPECT_EQ(reread.Name, std::string(256, 'n'));
    EXPECT_EQ(reread.Level(0)->Name, std::string(256, 'x'));
    EXPECT_EQ(reread.Level(0)->Description, std::string(512, 'd'));
    std::vector<TGuid> kept(level.Required.begin(), level.Required.begin() + 64);
    kept.erase(kept.begin() + 1);
    EXPECT_EQ(reread.Level(0)->Required, kept);
}

TEST_F(MondesTest, EmptyNewWorldIsJustTheHeader) {
    const std::string path = PathOf("empty.wrd");
    TWorld world(path, true);
    // A new world creates no file until Save is called.
    EXPECT_FALSE(fs::exists(path));
    world.Guid = NewGuid();

    world.Save();

    // A world with no levels is written as the header alone, with count 0 and empty text fields.
    EXPECT_EQ(ReadAll(path), Header(0, "", "", "", world.Guid));
    EXPECT_EQ(TWorld(path, false).Count(), 0);
}

TEST_F(MondesTest, TruncatedFileIsRefusedWithItsNameAndPosition) {
    const Bytes full = TwoLevelFile();
    const struct {
        std::size_t size;
        const char* says;
    } cuts[] = {
        {0, "holds 0 bytes"},
        {1, "holds 1 bytes"},
        {HeaderSize - 1, "holds 1041 bytes"},
        {HeaderSize, "ends at byte 1042, inside level record 1 of 2"},
        {HeaderSize + 1, "ends at byte 1043, inside level record 1 of 2"},
        {HeaderSize + RecordSize, "ends at byte 3366, inside level record 2 of 2"},
        {full.size() - 1, "ends at byte 5689, inside level record 2 of 2"},
    };
    const std::string path = PathOf("cut.wrd");
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.size);
        WriteAll(path, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut.size)));
        try {
            TWorld world(path, false);
            ADD_FAILURE() << "a truncated world was read";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file, path);
            EXPECT_EQ(error.line, 0);
            EXPECT_NE(error.message.find(cut.says), std::string::npos) << error.what();
        }
    }
    WriteAll(path, full);
    EXPECT_EQ(TWorld(path, false).Count(), 2);
}

TEST_F(MondesTest, MissingFileIsRefusedWithItsName) {
    const std::string path = PathOf("absent.wrd");
    try {
        TWorld world(path, false);
        ADD_FAILURE() << "a missing world was read";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file, path);
        // rfind with position 0 tests whether what() begins with the path and the reason.
        EXPECT_EQ(std::string(error.what()).rfind(path + ": cannot open the world file", 0), 0)
            << error.what();
    }
}

TEST_F(MondesTest, AddAndDeleteKeepCatalogueOrder) {
    TWorld world(PathOf("d.wrd"), true);
    for (const char* name : {"un", "deux", "trois"}) {
        TLevel& level = world.AddLevel();
        EXPECT_TRUE(level.Name.empty());
        EXPECT_TRUE(IsNullGuid(level.Guid));
        EXPECT_FALSE(level.Available);
        level.Name = name;
        level.Guid = NewGuid();
    }
    // The third level requires the second one, which is then deleted.
    world.Level(2)->Required = {world.Level(1)->Guid};
    const TLevel* third = world.Level(2);

    world.DeleteLevel(1);

    ASSERT_EQ(world.Count(), 2);
    EXPECT_EQ(world.Level(0)->Name, "un");
    // The third level keeps its address after the delete, and its requirement on the deleted level
    // stays in place.
    EXPECT_EQ(world.Level(1), third);
    EXPECT_EQ(third->Required.size(), 1u) << "other levels keep their requirements";
    // Indexes past the end and negative ones throw and leave the count unchanged.
    EXPECT_THROW(world.DeleteLevel(2), std::out_of_range);
    EXPECT_THROW(world.DeleteLevel(-1), std::out_of_range);
    EXPECT_EQ(world.Count(), 2);
}

TEST_F(MondesTest, LevelGivesTheDefaultForANegativeIndex) {
    TWorld world(PathOf("e.wrd"), true);
    world.AddLevel();
    TLevel fallback;
    // A negative index gives the default that was passed in, or nullptr when none is passed. An
    // index past the end throws instead.
    EXPECT_EQ(world.Level(-1, &fallback), &fallback);
    EXPECT_EQ(world.Level(-1), nullptr);
    EXPECT_EQ(world.Level(0), world.Levels[0].get());
    EXPECT_THROW(world.Level(1), std::out_of_range);
}

TEST_F(MondesTest, FailedSaveLeavesTheOldFileAlone) {
    const struct {
        const char* name;
        const char* fileName;
        bool blockTemporary;
    } cases[] = {
        {"folder missing", "missing/f.wrd", false},
        {"temporary file cannot be created", "f.wrd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.fileName);
        const Bytes old = TwoLevelFile();
        if (fs::exists(fs::path(path).parent_path())) {
            WriteAll(path, old);
        }
        if (c.blockTemporary) {
            // Save writes path + ".tmp" first, so a folder of that name makes this step fail
            // before the real file is touched.
            fs::create_directory(path + ".tmp");
        }
        TWorld world(path, true);
        world.AddLevel().Name = "nouveau";

        // In both cases Save throws std::system_error. The old file stays byte for byte as it was,
        // or no file appears when its folder is missing.
        EXPECT_THROW(world.Save(), std::system_error);

        if (fs::exists(fs::path(path).parent_path())) {
            EXPECT_EQ(ReadAll(path), old);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

TEST_F(MondesTest, SaveRefusesMoreLevelsThanTheCountHolds) {
    const std::string path = PathOf("g.wrd");
    const Bytes old = TwoLevelFile();
    WriteAll(path, old);
    TWorld world(path, true);
    // This adds TWorld::MaxLevels + 1 levels, one more than Save accepts. It throws
    // std::length_error and writes nothing.
    for (int i = 0; i <= TWorld::MaxLevels; ++i) {
        world.AddLevel();
    }

    EXPECT_THROW(world.Save(), std::length_error);
    EXPECT_EQ(ReadAll(path), old);
}

TEST_F(MondesTest, OnlyARegularFileIsOpened) {
    fs::create_directory(Dir / "folder.wrd");
    // A read that opened the pipe would wait for a writer, so the test relies on TWorld refusing a
    // non-regular file without reading it.
    ASSERT_EQ(::mkfifo(PathOf("pipe.wrd").c_str(), 0600), 0);
    for (const char* name : {"folder.wrd", "pipe.wrd"}) {
        SCOPED_TRACE(name);
        try {
            TWorld world(PathOf(name), false);
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            EXPECT_NE(error.message.find("not a regular file"), std::string::npos) << error.what();
        }
    }
}

TEST_F(MondesTest, ALevelFileOutsideTheLevelFolderIsRefused) {
    const std::string path = PathOf("ailleurs.wrd");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "level 1 has no file name"},          {"../..", "level 1 names its file"},
        {"/etc/passwd", "level 1 names its file"}, {"..\\secret.lev", "level 1 names its file"},
        {"sous/", "level 1 names its file"},       {"sous/un.lev", "level 1 names its file"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        Bytes bytes = Header(1, "Monde", "", "", WorldId);
        AppendRecord(bytes, {FirstId, "Premier", "un.bmp", name, "", 1, 0, {}, 0, 0});
        WriteAll(path, bytes);
        try {
            TWorld world(path, false);
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            EXPECT_NE(error.message.find(message), std::string::npos) << error.what();
        }
    }
}

} // namespace
