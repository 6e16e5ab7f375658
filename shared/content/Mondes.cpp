/*
 * Reads and writes the binary world catalogue: a fixed header followed by fixed-size level
 * records. Read opens only a regular file, checks that the header and each record are complete,
 * decodes fields in file order with FieldReader, and checks each level's file name. Save encodes
 * the same fields in the same order with the Append helpers and then replaces the file through a
 * flushed temporary. The field order in Read and Save must match byte for byte. It also formats
 * and creates 16-byte identifiers, seen as eight 16-bit words.
 */
#include "shared/content/Mondes.h"

#include "shared/content/ContentError.h"
#include "shared/content/ContentText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// File layout: a header, then one record per level. All integers little-endian; strings sit in
// fixed-size fields, cut at the field size and padded with zero bytes.
constexpr std::size_t HeaderSize = 1042;
// A record is 16 + 256 × 3 + 512 + 2 flag bytes + 64 × 16 + 1 flag byte + 1 padding byte = 2324
// bytes; the header is 2 + 256 + 512 + 256 + 16 = 1042.
constexpr std::size_t RecordSize = 2324;
constexpr std::size_t GuidSize = 16;
constexpr std::size_t NameField = 256;
constexpr std::size_t ImageField = 256;
constexpr std::size_t DescriptionField = 512;
constexpr std::size_t FileNameField = 256;
// Every record holds exactly this many prerequisite slots; unused slots are null identifiers.
constexpr std::size_t RequiredSlots = 64;

using Bytes = std::vector<std::uint8_t>;

// Little-endian: the byte at 2 × word is the low half, so bytes 0x2B, 0x1A read as 0x1A2B.
unsigned GuidWord(const TGuid& guid, int word) {
    return guid.Bytes[2 * word] | (guid.Bytes[2 * word + 1] << 8);
}

void SetGuidWord(TGuid& guid, int word, unsigned value) {
    guid.Bytes[2 * word] = static_cast<std::uint8_t>(value & 0xFF);
    guid.Bytes[2 * word + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Appends four digits from the most significant nibble down, so 0x1A2B becomes "1A2B" and 0x00FF
// becomes "00FF".
void AppendHexWord(std::string& text, unsigned value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += Digits[(value >> shift) & 0xF];
    }
}

// Walks a block of bytes already known to be long enough.
class FieldReader {
  public:
    explicit FieldReader(const std::uint8_t* bytes) : Next(bytes) {}

    unsigned Word() {
        const unsigned value = Next[0] | (Next[1] << 8);
        Next += 2;
        return value;
    }

    // Any non-zero byte reads as true.
    bool Flag() { return *Next++ != 0; }

    TGuid Guid() {
        TGuid guid;
        std::copy_n(Next, GuidSize, guid.Bytes.begin());
        Next += GuidSize;
        return guid;
    }

    // Every non-zero byte of the field, in order: a zero byte ends nothing.
    std::string Text(std::size_t fieldSize) {
        std::string text;
        for (std::size_t i = 0; i < fieldSize; ++i) {
            if (Next[i] != 0) {
                text += static_cast<char>(Next[i]);
            }
        }
        Next += fieldSize;
        return text;
    }

  private:
    const std::uint8_t* Next;
};

void AppendWord(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void AppendFlag(Bytes& out, bool flag) {
    out.push_back(flag ? 1 : 0);
}

void AppendGuid(Bytes& out, const TGuid& guid) {
    out.insert(out.end(), guid.Bytes.begin(), guid.Bytes.end());
}

// Longer text is cut at fieldSize bytes and shorter text padded with zeros, so each field takes
// exactly fieldSize bytes. Because Text drops zero bytes, text without zero bytes and at most
// fieldSize long reads back unchanged.
void AppendText(Bytes& out, const std::string& text, std::size_t fieldSize) {
    const std::size_t kept = std::min(text.size(), fieldSize);
    for (std::size_t i = 0; i < kept; ++i) {
        out.push_back(static_cast<std::uint8_t>(text[i]));
    }
    out.insert(out.end(), fieldSize - kept, 0);
}

// Lets unique_ptr close the stream on every exit from Read, a throw included.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading, refused (ContentError) when it is not a regular file: opening
// never waits on a pipe or a device.
std::FILE* OpenRegularFile(const std::string& path) {
    // O_NONBLOCK keeps open from waiting on a FIFO, and the fstat check below refuses anything
    // that is not a regular file before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        throw ContentError(path, 0,
                           std::string("cannot open the world file: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw ContentError(path, 0, "cannot open the world file: not a regular file");
    }
    // Once fdopen succeeds the stream owns fd, so only the failure paths close it by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        // errno is saved before close can change it.
        const int error = errno;
        ::close(fd);
        throw ContentError(path, 0,
                           std::string("cannot open the world file: ") + std::strerror(error));
    }
    return file;
}

// Reads up to count bytes; fewer only at the end of the file.
std::size_t ReadUpTo(std::FILE* file, const std::string& path, std::uint8_t* into,
                     std::size_t count) {
    const std::size_t got = std::fread(into, 1, count, file);
    // A short count alone means end of file; only the stream's error flag turns it into an
    // exception.
    if (got < count && std::ferror(file)) {
        throw ContentError(path, 0, std::string("read error: ") + std::strerror(errno));
    }
    return got;
}

// Negative and past-the-end indexes both raise std::out_of_range.
std::size_t CheckedIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("level index " + std::to_string(index) + " out of range (" +
                                std::to_string(count) + " levels)");
    }
    return static_cast<std::size_t>(index);
}

[[noreturn]] void ThrowFileError(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Writes bytes to path through a temporary file beside it, flushed to disk and then renamed over
// the old file: whatever fails, the old file is left as it was.
void ReplaceFile(const std::string& path, const Bytes& bytes) {
    // The temporary sits beside the target, so the rename stays within one folder; an existing
    // file of that name is overwritten.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        ThrowFileError(errno, "cannot create " + temporary);
    }
    // The chain stops at the first failing step. fsync makes the bytes durable before the rename
    // can expose them.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    int error = errno;
    // A close error replaces the saved errno only when the earlier steps succeeded, so the first
    // failure is the one reported.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        ThrowFileError(error, "cannot write " + temporary);
    }
    // Until this rename succeeds the old file is untouched.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        std::remove(temporary.c_str());
        ThrowFileError(error, "cannot replace " + path);
    }
}

} // namespace

bool IsNullGuid(const TGuid& guid) {
    return std::all_of(guid.Bytes.begin(), guid.Bytes.end(),
                       [](std::uint8_t byte) { return byte == 0; });
}

bool SameGuid(const TGuid& a, const TGuid& b) {
    return a == b;
}

std::string GuidToText(const TGuid& guid) {
    std::string text = "{";
    // Dashes go before words 2 through 5, grouping the hex digits 8-4-4-4-12 inside the braces.
    for (int word = 0; word < 8; ++word) {
        if (word >= 2 && word <= 5) {
            text += '-';
        }
        AppendHexWord(text, GuidWord(guid, word));
    }
    text += '}';
    return text;
}

TGuid NewGuid() {
    std::random_device source;
    std::uniform_int_distribution<unsigned> wordValue(0, 65534);
    TGuid guid;
    for (int word = 0; word < 8; ++word) {
        SetGuidWord(guid, word, wordValue(source));
    }
    return guid;
}

TWorld::TWorld(std::string fileName, bool isNew) : FileName(std::move(fileName)) {
    if (!isNew) {
        Read();
    }
}

std::uint16_t TWorld::Count() const {
    return static_cast<std::uint16_t>(Levels.size());
}

// A negative index returns defaultLevel without looking at Levels; any other index is
// range-checked.
TLevel* TWorld::Level(int index, TLevel* defaultLevel) {
    if (index < 0) {
        return defaultLevel;
    }
    return Levels[CheckedIndex(index, Levels.size())].get();
}

const TLevel* TWorld::Level(int index, const TLevel* defaultLevel) const {
    if (index < 0) {
        return defaultLevel;
    }
    return Levels[CheckedIndex(index, Levels.size())].get();
}

TLevel& TWorld::AddLevel() {
    Levels.push_back(std::make_unique<TLevel>());
    return *Levels.back();
}

// Unlike Level, a negative index here throws instead of falling back.
void TWorld::DeleteLevel(int index) {
    Levels.erase(Levels.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, Levels.size())));
}

void TWorld::Read() {
    const FileHandle file(OpenRegularFile(FileName));

    std::uint8_t header[HeaderSize];
    const std::size_t headerRead = ReadUpTo(file.get(), FileName, header, HeaderSize);
    // A file shorter than the header is refused before any field is decoded.
    if (headerRead < HeaderSize) {
        throw ContentError(FileName, 0,
                           "the file holds " + std::to_string(headerRead) +
                               " bytes, less than the " + std::to_string(HeaderSize) +
                               "-byte world header");
    }
    FieldReader head(header);
    // The count is 16 bits, so at most 65535 records are read; bytes after the last record are
    // ignored.
    const unsigned levelCount = head.Word();
    Name = head.Text(NameField);
    Description = head.Text(DescriptionField);
    Image = head.Text(ImageField);
    Guid = head.Guid();

    Levels.reserve(levelCount);
    std::uint8_t record[RecordSize];
    for (unsigned index = 0; index < levelCount; ++index) {
        const std::size_t recordRead = ReadUpTo(file.get(), FileName, record, RecordSize);
        if (recordRead < RecordSize) {
            // Reports the offset where data ran out. With 2 levels and 100 bytes of record 2: 1042
            // + 2324 + 100 = 3466, against 1042 + 2 × 2324 = 5690 needed.
            const std::size_t end = HeaderSize + index * RecordSize + recordRead;
            const std::size_t needed = HeaderSize + levelCount * RecordSize;
            throw ContentError(FileName, 0,
                               "the file ends at byte " + std::to_string(end) +
                                   ", inside level record " + std::to_string(index + 1) + " of " +
                                   std::to_string(levelCount) + "; the header says " +
                                   std::to_string(needed) + " bytes");
        }
        FieldReader fields(record);
        auto level = std::make_unique<TLevel>();
        // Fields are decoded in file order, the order Save writes them.
        level->Guid = fields.Guid();
        level->Name = fields.Text(NameField);
        level->Image = fields.Text(ImageField);
        level->FileName = fields.Text(FileNameField);
        level->Description = fields.Text(DescriptionField);
        level->Available = fields.Flag();
        level->VisibleIfNotAvailable = fields.Flag();
        for (std::size_t slot = 0; slot < RequiredSlots; ++slot) {
            const TGuid required = fields.Guid();
            // Null slots are dropped, so Required holds only set identifiers, and a null
            // identifier placed in Required does not survive a save and read.
            if (!IsNullGuid(required)) {
                level->Required.push_back(required);
            }
        }
        // The record's final padding byte is left unread.
        level->MultiPlayer = fields.Flag();
        // A level without a file name, or one naming anything but a bare file name, makes the
        // whole read fail.
        if (level->FileName.empty()) {
            throw ContentError(FileName, 0,
                               "level " + std::to_string(index + 1) + " has no file name");
        }
        if (!IsBareFileName(level->FileName)) {
            throw ContentError(FileName, 0,
                               "level " + std::to_string(index + 1) + " names its file " +
                                   QuotedValue(level->FileName) +
                                   ", not a bare file name in the level folder");
        }
        Levels.push_back(std::move(level));
    }
}

void TWorld::Save() const {
    // Checked first so that the 16-bit count written below cannot wrap.
    if (Levels.size() > MaxLevels) {
        throw std::length_error(FileName + ": a world file holds at most " +
                                std::to_string(MaxLevels) + " levels");
    }
    Bytes bytes;
    bytes.reserve(HeaderSize + Levels.size() * RecordSize);
    AppendWord(bytes, Count());
    AppendText(bytes, Name, NameField);
    AppendText(bytes, Description, DescriptionField);
    AppendText(bytes, Image, ImageField);
    AppendGuid(bytes, Guid);

    for (const auto& level : Levels) {
        AppendGuid(bytes, level->Guid);
        AppendText(bytes, level->Name, NameField);
        AppendText(bytes, level->Image, ImageField);
        AppendText(bytes, level->FileName, FileNameField);
        AppendText(bytes, level->Description, DescriptionField);
        AppendFlag(bytes, level->Available);
        AppendFlag(bytes, level->VisibleIfNotAvailable);
        // Only the first 64 prerequisites are written; the remaining slots get null identifiers.
        const std::size_t kept = std::min(level->Required.size(), RequiredSlots);
        for (std::size_t slot = 0; slot < RequiredSlots; ++slot) {
            AppendGuid(bytes, slot < kept ? level->Required[slot] : TGuid{});
        }
        AppendFlag(bytes, level->MultiPlayer);
        // Brings each record to RecordSize bytes; Read skips this byte.
        bytes.push_back(0); // padding
    }
    // The disk is touched only after the whole image is built.
    ReplaceFile(FileName, bytes);
}
