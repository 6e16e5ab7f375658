/*
 * Implements the inspect commands that load one content file through the game's own loaders and
 * return it as JSON: a level, a world, an element, a character, a munition or a font. Each command
 * takes its file name from the first word, reduced to a bare name and converted to Windows-1252
 * before the game sees it. The font command can also measure a text, optionally with a wrap width,
 * using the game's text measurement.
 */
#include "tools/inspect/ContentCommands.h"

#include "game/base/Divers.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"
#include "tools/inspect/ContentJson.h"

#include <charconv>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The file name argument, as the game holds names (Windows-1252).
std::string NameArgument(const TCommandLine& line) {
    return platform::Utf8ToWindows1252(BareFileName(line.Words.at(0)));
}

// The measured text: UTF-8 to Windows-1252, with the two characters \r and \n standing for a
// carriage return and a line feed.
std::string MeasuredText(const std::string& utf8) {
    std::string text;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // The escapes are decoded before the conversion, and any other backslash is kept: a, \, n,
        // b becomes a, line feed, b.
        if (utf8[i] == '\\' && i + 1 < utf8.size() && (utf8[i + 1] == 'r' || utf8[i + 1] == 'n')) {
            text += utf8[i + 1] == 'r' ? '\r' : '\n';
            ++i;
        } else {
            text += utf8[i];
        }
    }
    return platform::Utf8ToWindows1252(text);
}

int WrapWidth(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must use up the whole text, so empty text, trailing characters like "12px",
    // negatives and overflow are all refused.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0) {
        throw InspectError("--wrap takes a whole number of pixels, 0 or more: " + text);
    }
    return value;
}

} // namespace

json LevelCommand(const TCommandLine& line) {
    std::string error;
    // StartLevel loads the level into the game's global state, which LevelJson then reads.
    if (!StartLevel(NameArgument(line), &error)) {
        throw InspectError(platform::Windows1252ToUtf8(error));
    }
    return LevelJson();
}

json WorldCommand(const TCommandLine& line) {
    const TWorld world(DataPath("wrd", NameArgument(line)), false);
    return WorldJson(world);
}

json ElementCommand(const TCommandLine& line) {
    return ElementJson(*LoadElement(NameArgument(line)));
}

json CharacterCommand(const TCommandLine& line) {
    const std::string name = NameArgument(line);
    // The extension picks the loader, and the file is looked for under the matching data type; any
    // other extension is refused.
    if (EndsWith(name, ".prs")) {
        return CharacterJson(*LoadPlayerSource(DataPath("prs", name)));
    }
    if (EndsWith(name, ".enm")) {
        return CharacterJson(*LoadEnemySource(DataPath("enm", name)));
    }
    throw InspectError("a character file name ends in .prs or .enm: " + line.Words.at(0));
}

json MunitionCommand(const TCommandLine& line) {
    return MunitionJson(LoadMunition(NameArgument(line)));
}

json FontCommand(const TCommandLine& line) {
    const auto measure = line.Options.find("--measure");
    const auto wrap = line.Options.find("--wrap");
    // --wrap alone is refused; without --wrap the width passed to MeasureText is 0.
    if (measure == line.Options.end() && wrap != line.Options.end()) {
        throw InspectError("--wrap goes with --measure");
    }
    const int width = wrap != line.Options.end() ? WrapWidth(wrap->second) : 0;
    const std::string name = NameArgument(line);
    TWobFont font;
    // Drops the last four characters, so "big.bft" gives the name "big"; a name of four characters
    // or fewer is kept whole.
    font.Name = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    LoadFont(&font, DataPath("bft", name), DataPath("bft", ""));
    json object = FontJson(font);
    if (measure != line.Options.end()) {
        // Measurement runs on the loaded font, so its size reflects the glyph widths read from the
        // .bft file.
        const TTextSize size = MeasureText(&font, width, MeasuredText(measure->second));
        object["Measure"] = {{"Width", size.Width}, {"Height", size.Height}};
    }
    return object;
}

} // namespace inspect
