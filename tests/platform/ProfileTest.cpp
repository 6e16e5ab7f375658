/*
 * Tests the settings file layer. LoadProfile reads a sectioned key=value file into a Profile, Get
 * and Set work on it by section and key, and SaveProfile writes it back. The helpers load fresh
 * for each step, so every Set is a whole read-modify-write of the file, and Bytes returns the
 * saved bytes so the exact layout can be checked. The file readers' size and type checks,
 * case-insensitive paths and atomic writes are tested here too.
 */
#include "platform/Profile.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

std::string Get(const std::string& path, const std::string& section, const std::string& key) {
    platform::Profile profile;
    // Expected to succeed even for a file that does not exist.
    EXPECT_TRUE(platform::LoadProfile(path, profile)) << path;
    return profile.Get(section, key);
}

bool Set(const std::string& path, const std::string& section, const std::string& key,
         const std::string& value) {
    platform::Profile profile;
    // A failed load stops the save, so the file is left as it was.
    if (!platform::LoadProfile(path, profile)) {
        return false;
    }
    profile.Set(section, key, value);
    return platform::SaveProfile(path, profile);
}

std::string Bytes(const std::string& path) {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
    return text;
}

TEST(Profile, ReadsCaseInsensitivelyWithEmptyDefault) {
    TempDir dir;
    const std::string ini =
        dir.Write("Engine.ini", "[Controls]\r\nKey0=65\r\n\r\n[Finished Levels]\r\nabc=True\r\n");
    // Sections and keys match whatever their case, and CRLF line ends are stripped from the
    // values.
    EXPECT_EQ(Get(ini, "controls", "KEY0"), "65");
    EXPECT_EQ(Get(ini, "Finished Levels", "abc"), "True");
    EXPECT_EQ(Get(ini, "Controls", "abc"), "");
    EXPECT_EQ(Get(ini, "Missing", "Key0"), "");
    // A missing file loads without error, and every key in it reads as empty.
    EXPECT_EQ(Get(dir.Path() + "none.ini", "Controls", "Key0"), "");
}

TEST(Profile, CutsValuesAt255) {
    TempDir dir;
    const std::string ini = dir.Write("a.ini", "[S]\nK=" + std::string(300, 'x') + "\n");
    // The 300-character value comes back as its first 255 characters.
    EXPECT_EQ(Get(ini, "S", "K").size(), 255u);
}

TEST(Profile, WriteCreatesFileAndSectionAndReplacesValues) {
    TempDir dir;
    const std::string ini = dir.Path() + "Engine.ini";
    ASSERT_TRUE(Set(ini, "Controls", "Key0", "65"));
    ASSERT_TRUE(Set(ini, "Finished Levels", "{A}", "True"));
    // A key given in different case replaces the existing one, and the file keeps the spelling it
    // already had.
    ASSERT_TRUE(Set(ini, "controls", "KEY0", "66"));
    ASSERT_TRUE(Set(ini, "Controls", "Key1", "67"));
    EXPECT_EQ(Get(ini, "Controls", "Key0"), "66");
    EXPECT_EQ(Get(ini, "Controls", "Key1"), "67");
    EXPECT_EQ(Get(ini, "Finished Levels", "{A}"), "True");
    // Saved with CRLF line ends and a blank line before each later section, with a new key placed
    // after the last key of its section.
    EXPECT_EQ(Bytes(ini),
              "[Controls]\r\nKey0=66\r\nKey1=67\r\n\r\n[Finished Levels]\r\n{A}=True\r\n");
}

// A file saved by another editor: its byte-order mark is read as the content files' are, the
// first section is found, and a write keeps every value, once, in Windows-1252.
TEST(Profile, ByteOrderMarksAreReadAndWrittenBackAsPlainText) {
    const std::string plain = "[Controls]\r\nKey0=65\r\n[Finished Levels]\r\n\xE9t\xE9=True\r\n";
    std::string utf16le = "\xFF\xFE"; // every character of plain is below U+0100
    for (const char c : plain) {
        // Each byte is followed by a zero byte, the UTF-16 little-endian form of a character below
        // U+0100.
        utf16le += std::string{c, '\0'};
    }
    const std::pair<const char*, std::string> cases[] = {
        {"UTF-8",
         "\xEF\xBB\xBF[Controls]\r\nKey0=65\r\n[Finished Levels]\r\n\xC3\xA9t\xC3\xA9=True\r\n"},
        {"UTF-16", utf16le},
        {"Windows-1252", plain},
    };
    for (const auto& [name, bytes] : cases) {
        TempDir dir;
        const std::string ini = dir.Write("Engine.ini", bytes);
        EXPECT_EQ(Get(ini, "Controls", "Key0"), "65") << name;
        ASSERT_TRUE(Set(ini, "Controls", "Key1", "66")) << name;
        // All three come back the same: no byte-order mark, Key1 placed after Key0, and no blank
        // line added where the file had none.
        EXPECT_EQ(Bytes(ini),
                  "[Controls]\r\nKey0=65\r\nKey1=66\r\n[Finished Levels]\r\n\xE9t\xE9=True\r\n")
            << name;
    }
}

// Whatever is not a regular file of a sensible size is refused, promptly, and never replaced.
TEST(Profile, AFileThatCannotBeReadIsNeverReplaced) {
    // The last case is kMaxProfileBytes of padding plus a 21-byte header, so it is just over the
    // limit.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"100 GB sparse file",
         [](const std::string& p) {
             std::ofstream{p};
             // Sets the size to 100 << 30 bytes without writing them.
             std::filesystem::resize_file(p, std::uintmax_t{100} << 30);
         }},
        {"just over the limit",
         [](const std::string& p) {
             std::ofstream{p} << "[Controls]\r\nKey0=65\r\n"
                              << std::string(platform::kMaxProfileBytes, ';');
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string ini = dir.Path() + "Engine.ini";
        c.make(ini);
        // Kept so the test can show that the failed Set neither removed the entry nor put a
        // regular file in its place.
        const auto before = std::filesystem::status(ini).type();
        platform::Profile profile;
        std::string reason;
        EXPECT_FALSE(platform::LoadProfile(ini, profile, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_FALSE(Set(ini, "Controls", "Key1", "66")) << c.name;
        EXPECT_EQ(std::filesystem::status(ini).type(), before) << c.name;
    }
}

TEST(Files, CaseInsensitiveFallbackAndSortedListing) {
    TempDir dir;
    dir.Write("data/mnu/OK.bmp", "x");
    dir.Write("data/mnu/b.BMP", "x");
    dir.Write("data/mnu/a.txt", "x");
    // With no exact match, the name that matches when case is ignored is returned.
    EXPECT_EQ(platform::ResolveContentPath(dir.Path() + "data/mnu/Ok.bmp"),
              dir.Path() + "data/mnu/OK.bmp");
    // With no match at all, the path comes back unchanged.
    EXPECT_EQ(platform::ResolveContentPath(dir.Path() + "data/mnu/none.bmp"),
              dir.Path() + "data/mnu/none.bmp");
    // Extensions match in any case, and other extensions are left out. Names sort by byte value,
    // so the upper-case "OK.bmp" comes before "b.BMP".
    EXPECT_EQ(platform::ListFiles(dir.Path() + "data/mnu", ".bmp"),
              (std::vector<std::string>{"OK.bmp", "b.BMP"}));
}

TEST(Profile, AWriteKeepsTheFilesPermissions) {
    TempDir dir;
    const std::string ini = dir.Write("Engine.ini", "[Controls]\r\nKey0=65\r\n");
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write);
    ASSERT_TRUE(Set(ini, "Controls", "Key1", "66"));
    // The rewritten file keeps mode 0600.
    EXPECT_EQ(std::filesystem::status(ini).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The earlier value survives the rewrite.
    EXPECT_EQ(Get(ini, "Controls", "Key0"), "65");
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.Write("keep.txt", "old");
    // The target folder does not exist, so the write fails.
    EXPECT_FALSE(platform::WriteFileAtomically(dir.Path() + "missing/keep.txt", "new"));
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    EXPECT_EQ(text, "old");
}

} // namespace

namespace {

// Every reader opens its file here: the size is checked on the opened file before anything is
// read, and only regular files are read.
TEST(Files, ReadWholeFileRefusesWhatItCannotHold) {
    TempDir dir;
    const std::string sparse = dir.Path() + "huge.elt";
    std::ofstream{sparse};
    std::filesystem::resize_file(sparse, std::uintmax_t{100} << 30);
    const std::string fifo = dir.Path() + "pipe.elt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string atLimit = dir.Write("ten.elt", std::string(10, 'x'));
    const std::string link = dir.Path() + "link.elt";
    std::filesystem::create_symlink(atLimit, link);
    // The limit is inclusive: 10 bytes are read with a limit of 10 and refused at 9. A symbolic
    // link is followed to its target, while pipes, devices and folders are refused by what they
    // are.
    const struct {
        std::string path;
        size_t maxBytes;
        bool read;
        std::string reason;
    } cases[] = {
        {sparse, platform::kMaxReadBytes, false, platform::TooLargeReason(platform::kMaxReadBytes)},
        {atLimit, 9, false, platform::TooLargeReason(9)},
        {atLimit, 10, true, ""},
        {link, 10, true, ""},
        {fifo, platform::kMaxReadBytes, false, "is not a regular file"},
        {"/dev/zero", platform::kMaxReadBytes, false, "is not a regular file"},
        {dir.Path(), platform::kMaxReadBytes, false, "is a folder"},
    };
    for (const auto& c : cases) {
        // On any refusal, the output string keeps what it already held.
        std::string bytes = "unchanged";
        std::string reason;
        EXPECT_EQ(platform::ReadWholeFile(c.path, bytes, &reason, c.maxBytes), c.read) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_EQ(bytes, c.read ? std::string(10, 'x') : "unchanged") << c.path;
    }
    // 64 << 20 bytes is 64 megabytes, the number the message gives.
    EXPECT_EQ(platform::TooLargeReason(std::size_t{64} << 20),
              "fichier trop volumineux (plus de 64 Mo)");
}

} // namespace
