/*
 * Reads and writes munition files, which are lines of "Name=value" grouped into bracketed
 * sections. ReadMunition passes each line, numbered from 1, to a TMunitionReader that fills one
 * TMunitionRecord. Besides the record, the reader keeps which projectile section is open and what
 * earlier lines left, because colour keys and the collision rectangle are fixed at the moment
 * certain lines are read. WriteMunition walks the record in the fixed key order of the tables
 * below and leaves out lines the reader does not need to rebuild it. MunitionWritesBack chains
 * writer and reader and compares, and MunitionKeyRange exposes the tables' ranges to callers.
 */
#include "shared/content/MunitionFile.h"

#include "shared/content/ContentError.h"
#include "shared/content/ContentKeys.h"
#include "shared/content/ContentLines.h"

#include <charconv>

namespace {

// The munition's number keys, in the order the writer puts them.
constexpr TIntKey<TMunitionRecord> kMunitionInts[] = {
    {"Velocity", &TMunitionRecord::Velocity, kSpeedRange},
    {"Damage", &TMunitionRecord::Damage, kAmountRange},
    {"Weight", &TMunitionRecord::Weight, kSpeedRange},
    {"Delay", &TMunitionRecord::Delay, kAmountRange},
    {"Range", &TMunitionRecord::Range, kPositionRange},
    {"RSLose", &TMunitionRecord::RSLose, kAmountRange},
    {"VitInitX", &TMunitionRecord::VitInitX, kSpeedRange},
    {"VitInitY", &TMunitionRecord::VitInitY, kSpeedRange},
    {"PrevWidth", &TMunitionRecord::PrevWidth, kSizeRange},
    {"PrevHeight", &TMunitionRecord::PrevHeight, kSizeRange},
    {"PreviewTransX", &TMunitionRecord::PreviewTransX, kOffsetRange},
    {"PreviewTransY", &TMunitionRecord::PreviewTransY, kOffsetRange},
    {"ConsistantTop", &TMunitionRecord::ConsistantTop, kOffsetRange},
    {"ConsistantBottom", &TMunitionRecord::ConsistantBottom, kOffsetRange},
    {"ConsistantLeft", &TMunitionRecord::ConsistantLeft, kOffsetRange},
    {"ConsistantRight", &TMunitionRecord::ConsistantRight, kOffsetRange},
};

// Keys read only inside a "[Projectile" section; each names its field of the current
// TMunitionPicture and the range ParseContentInt checks.
constexpr TIntKey<TMunitionPicture> kPictureInts[] = {
    {"Width", &TMunitionPicture::Width, kSizeRange},
    {"Height", &TMunitionPicture::Height, kSizeRange},
    {"TransX", &TMunitionPicture::TransX, kOffsetRange},
    {"TransY", &TMunitionPicture::TransY, kOffsetRange},
};

// A shoot-style code and the direction it stands for, X and Y from -1 to +1, stored as
// ShootStyles[X + 1][Y + 1]: "DG" is (1, 0) and sets ShootStyles[2][1], "NONE" sets the centre
// cell [1][1].
struct TShootStyleCode {
    const char* Code;
    int X;
    int Y;
};

// In the order the writer puts them, the demo content's.
constexpr TShootStyleCode kShootStyles[] = {
    {"DG", 1, 0},    {"GD", -1, 0},   {"BH", 0, -1},    {"HB", 0, 1},   {"HGBD", 1, 1},
    {"HDBG", -1, 1}, {"BGHD", 1, -1}, {"BDHG", -1, -1}, {"NONE", 0, 0},
};

// A word's position is the enum value it reads as, and the writer indexes back with the enum, so
// each order must follow its enum's numbering.
constexpr const char* kCollisionWords[] = {"rebound", "explode", "stop", "disappear"};
constexpr const char* kLaunchWords[] = {"lsHorizontal", "lsVertUp", "lsVertDown"};

// Only these three spellings are true; any other text, "yes" or "1" for instance, reads as false.
bool IsTrueText(const std::string& text) {
    return text == "TRUE" || text == "true" || text == "True";
}

// A real number written with a decimal point or a decimal comma, from 0 to the largest frequency.
float ParseFrequency(const std::string& text, const std::string& file, int line) {
    // std::from_chars reads only a decimal point, so commas become points: "0,5" turns into "0.5"
    // and parses as 0.5.
    std::string normalised = text;
    for (char& c : normalised) {
        if (c == ',') {
            c = '.';
        }
    }
    const char* first = normalised.data();
    const char* last = first + normalised.size();
    // std::from_chars refuses a leading '+', so one is skipped here; a '-' is kept, and a negative
    // value then fails the range check below.
    if (first != last && *first == '+') {
        ++first;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Refuses text from_chars cannot read, trailing characters as in "1.5x", and text that was
    // empty or only "+".
    if (ec != std::errc() || end != last || first == last) {
        throw ContentError(file, line, QuotedValue(text) + " is not a number");
    }
    // Written as a negation so that NaN, which compares false both ways, is refused too; an
    // infinity fails the upper bound.
    if (!(value >= 0 && value <= kMaxMunitionFrequency)) {
        throw ContentError(file, line,
                           QuotedValue(text) + " is outside 0.." +
                               std::to_string(static_cast<int>(kMaxMunitionFrequency)));
    }
    return value;
}

// The reading state besides the record: the lines that act when read depend on it.
struct TMunitionReader {
    // Both are references to ReadMunition's locals, so the reader lives only as long as that call;
    // Path appears only in error messages.
    TMunitionRecord& Munition;
    const std::string& Path;
    // The picture of the last "[Projectile" section, or null before the first, while picture keys
    // are dropped.
    TMunitionPicture* Picture = nullptr;
    // Whether the current projectile had a "FileName" line since its section began; copied into
    // Keyed at its "TransY" line.
    bool PictureNamed = false;
    // Set by any "PreviewFileName" line and never cleared, so it holds for every later
    // "PreviewTransY" line.
    bool PreviewNamed = false;
    // Kept across sections: a projectile with no "TransX" line of its own takes the last one read
    // in an earlier section.
    std::int32_t LastTransX = 0;

    // Tries the record's number keys first, then the other property keys, then a section start,
    // and only then picture keys; the first match ends the line, so a line is never read as two
    // keys.
    void Line(const std::string& line, int lineNo) {
        std::string value;
        // Refills value as a side effect; PictureLine reads value through its reference right
        // after calling has, so both must share this variable. An empty value counts as no match.
        const auto has = [&](const char* name) {
            value = ValueOfName(line, name);
            return !value.empty();
        };
        const auto number = [&](const auto& key) {
            return ParseContentInt(value, Path, lineNo, key.Range);
        };
        for (const auto& key : kMunitionInts) {
            if (has(key.Name)) {
                Munition.*key.Field = number(key);
                // The preview's colour key is taken at this line only when
                // "PreviewUsesTransparency" was already true, and it is keyed only if a preview
                // file was named before.
                if (key.Field == &TMunitionRecord::PreviewTransY &&
                    Munition.PreviewUsesTransparency) {
                    Munition.PreviewKeyed = PreviewNamed;
                    Munition.PreviewKeyX = Munition.PreviewTransX;
                    Munition.PreviewKeyY = Munition.PreviewTransY;
                }
                return;
            }
        }
        if (has("Frequency")) {
            Munition.Frequency = ParseFrequency(value, Path, lineNo);
        } else if (has("UsesGravity")) {
            Munition.UsesGravity = IsTrueText(value);
        } else if (has("OnCollision")) {
            // An unknown word matches nothing and leaves the earlier choice, so "OnCollision=fly"
            // after "OnCollision=stop" keeps Stop.
            for (size_t i = 0; i < std::size(kCollisionWords); ++i) {
                if (value == kCollisionWords[i]) {
                    Munition.OnCollision = static_cast<TMunitionCollision>(i);
                }
            }
        } else if (has("LaunchStyle")) {
            for (size_t i = 0; i < std::size(kLaunchWords); ++i) {
                if (value == kLaunchWords[i]) {
                    Munition.LaunchStyle = static_cast<TMunitionLaunch>(i);
                }
            }
        } else if (has("SndOnShoot")) {
            Munition.SndOnShoot = value;
        } else if (has("SndOnExplosion")) {
            Munition.SndOnExplosion = value;
        } else if (has("SndOnRebounce")) {
            Munition.SndOnRebounce = value;
        } else if (has("PreviewFileName")) {
            Munition.PreviewFileName = value;
            Munition.PreviewKeyed = false; // a new picture, not keyed yet
            PreviewNamed = true;
        } else if (has("PreviewUsesTransparency")) {
            Munition.PreviewUsesTransparency = IsTrueText(value);
        } else if (line.rfind("[Projectile", 0) == 0) {
            Picture = &Munition.Pictures.emplace_back();
            PictureNamed = false;
        } else if (Picture != nullptr) {
            PictureLine(line, lineNo, has, value);
        }
    }

    // has is Line's lambda; each call refills the string this function sees as value.
    template <typename Has>
    void PictureLine(const std::string& line, int lineNo, Has& has, const std::string& value) {
        TMunitionPicture& picture = *Picture;
        for (const auto& key : kPictureInts) {
            if (has(key.Name)) {
                picture.*key.Field = ParseContentInt(value, Path, lineNo, key.Range);
                // TransX is only remembered here; the key is fixed at TransY. "TransX=2", then
                // "[Projectile1]", then "TransY=5" gives the second picture KeyX 2 while its own
                // TransX stays 0.
                if (key.Field == &TMunitionPicture::TransX) {
                    LastTransX = picture.TransX;
                } else if (key.Field == &TMunitionPicture::TransY) {
                    picture.Keyed = PictureNamed;
                    picture.KeyX = LastTransX;
                }
                return;
            }
        }
        if (has("FileName")) {
            picture.FileName = value;
            picture.Keyed = false; // a new picture, not keyed yet
            PictureNamed = true;
        } else if (has("UsesTransparency")) {
            picture.UsesTransparency = IsTrueText(value);
        } else if (has("FullyConsistant")) {
            // Any value but exactly "False" is true, lower-case "false" included. The rectangle
            // takes this picture's size as it stands at this line, so a "Width" line after it does
            // not change it.
            picture.FullyConsistant = value != "False";
            if (picture.FullyConsistant) {
                Munition.ConsistantLeft = 0;
                Munition.ConsistantTop = 0;
                Munition.ConsistantRight = picture.Width;
                Munition.ConsistantBottom = picture.Height;
            }
        } else if (line.rfind("ShootStyle", 0) == 0) {
            // "ShootStyle0=" is 12 characters long, so the code after a one-digit index is
            // compared: "ShootStyle3=BGHD" gives "BGHD". A repeated code sets the same cell again.
            const std::string code = line.size() > 12 ? line.substr(12) : std::string();
            for (const TShootStyleCode& style : kShootStyles) {
                if (code == style.Code) {
                    picture.ShootStyles[style.X + 1][style.Y + 1] = true;
                }
            }
        }
    }
};

} // namespace

// With no format given, std::to_chars writes the shortest text that reads back to the same float:
// 0.2f gives "0.2", returned as "0,2". If it fails, the text is empty.
std::string MunitionFrequencyText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == '.') {
            c = ','; // the decimal comma of the demo content
        }
    }
    return text;
}

// The first malformed or out-of-range number throws ContentError with its line number, and no
// record is returned.
TMunitionRecord ReadMunition(const std::vector<std::string>& lines, const std::string& path) {
    TMunitionRecord munition;
    TMunitionReader reader{munition, path};
    for (size_t index = 0; index < lines.size(); ++index) {
        reader.Line(lines[index], static_cast<int>(index) + 1);
    }
    return munition;
}

TMunitionRecord ReadMunitionFile(const std::string& path) {
    return ReadMunition(ReadContentText(path).Lines, path);
}

// Looks in the record's table, then the pictures'; "Frequency", a real number, is in neither and
// gets kAnyInt.
TContentRange MunitionKeyRange(const std::string& key) {
    for (const auto& entry : kMunitionInts) {
        if (key == entry.Name) {
            return entry.Range;
        }
    }
    for (const auto& entry : kPictureInts) {
        if (key == entry.Name) {
            return entry.Range;
        }
    }
    return kAnyInt;
}

// Writes the properties, the preview, one section per picture, and then the collision rectangle
// only when the pictures' lines would not leave it already.
std::vector<std::string> WriteMunition(const TMunitionRecord& munition) {
    TContentLines out;

    out.Section("PROPERTIES");
    out.Number("Velocity", munition.Velocity);
    out.Text("Frequency", MunitionFrequencyText(munition.Frequency));
    out.Number("Damage", munition.Damage);
    out.Number("Weight", munition.Weight);
    out.Number("Delay", munition.Delay);
    out.Number("Range", munition.Range);
    out.Number("RSLose", munition.RSLose);
    out.Flag("UsesGravity", munition.UsesGravity);
    out.Number("VitInitX", munition.VitInitX);
    out.Number("VitInitY", munition.VitInitY);
    out.Text("OnCollision", kCollisionWords[static_cast<int>(munition.OnCollision)]);
    out.Text("LaunchStyle", kLaunchWords[static_cast<int>(munition.LaunchStyle)]);
    out.Text("SndOnShoot", munition.SndOnShoot);
    out.Text("SndOnExplosion", munition.SndOnExplosion);
    out.Text("SndOnRebounce", munition.SndOnRebounce);
    out.Section("PREVIEW PICTURE");
    out.Text("PreviewFileName", munition.PreviewFileName);
    // A munition without a preview has only its name line.
    if (!munition.PreviewFileName.empty() || munition.PrevWidth != 0 || munition.PrevHeight != 0 ||
        munition.PreviewUsesTransparency || munition.PreviewTransX != 0 ||
        munition.PreviewTransY != 0) {
        out.Number("PrevWidth", munition.PrevWidth);
        out.Number("PrevHeight", munition.PrevHeight);
        out.Flag("PreviewUsesTransparency", munition.PreviewUsesTransparency);
        out.Number("PreviewTransX", munition.PreviewTransX);
        out.Number("PreviewTransY", munition.PreviewTransY);
    }

    // The collision rectangle the pictures' "FullyConsistant" lines leave.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    // Mirrors the reader: each "FullyConsistant=True" resets the rectangle to that picture's size,
    // so the last such picture decides what the reader ends with.
    for (size_t i = 0; i < munition.Pictures.size(); ++i) {
        const TMunitionPicture& picture = munition.Pictures[i];
        out.Section("Projectile" + std::to_string(i));
        out.Text("FileName", picture.FileName);
        out.Number("Width", picture.Width);
        out.Number("Height", picture.Height);
        out.Flag("UsesTransparency", picture.UsesTransparency);
        // FileName is always written first, so reading these lines back sets Keyed and KeyX to
        // TransX; without them the reader leaves Keyed false.
        if (picture.Keyed || picture.TransX != 0 || picture.TransY != 0) {
            out.Number("TransX", picture.TransX);
            out.Number("TransY", picture.TransY);
        }
        out.Flag("FullyConsistant", picture.FullyConsistant);
        if (picture.FullyConsistant) {
            left = top = 0;
            right = picture.Width;
            bottom = picture.Height;
        }
        // The index counts only the styles that are set, in kShootStyles order, so styles GD and
        // DG come out as "ShootStyle0=DG" and "ShootStyle1=GD".
        int written = 0;
        for (const TShootStyleCode& style : kShootStyles) {
            if (picture.ShootStyles[style.X + 1][style.Y + 1]) {
                out.Text("ShootStyle" + std::to_string(written++), style.Code);
            }
        }
    }
    // These lines come after every section, so they override what the "FullyConsistant" lines
    // left, as the reader keeps the last line of a key. With a last fully consistent picture of 16
    // x 8 and a record rectangle of 0, 0, 16, 8, none are written.
    if (left != munition.ConsistantLeft || top != munition.ConsistantTop ||
        right != munition.ConsistantRight || bottom != munition.ConsistantBottom) {
        out.Number("ConsistantTop", munition.ConsistantTop);
        out.Number("ConsistantBottom", munition.ConsistantBottom);
        out.Number("ConsistantLeft", munition.ConsistantLeft);
        out.Number("ConsistantRight", munition.ConsistantRight);
    }
    return std::move(out.Lines);
}

// A number outside its range throws while reading back, which counts as not writing back; the
// empty path only appears in such messages.
bool MunitionWritesBack(const TMunitionRecord& munition) {
    try {
        return ReadMunition(WriteMunition(munition), std::string()) == munition;
    } catch (const ContentError&) {
        return false;
    }
}
