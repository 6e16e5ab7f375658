// wobble-fontbaker: bakes a TrueType font into a .bft bitmap font and its glyph sheet.
#include "FontBaker.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using wobble::tools::FontStyle;
using wobble::tools::Rgb;

void PrintUsage() {
    std::fputs("usage: wobble-fontbaker --font FILE.ttf --name NAME --out DIR [options]\n"
               "  --size N            pixel size of the font (16)\n"
               "  --fill R,G,B        fill colour (255,255,255)\n"
               "  --fill2 R,G,B       fill colour at the bottom of the glyphs (same as --fill)\n"
               "  --outline R,G,B     outline colour (0,0,0)\n"
               "  --outline-width N   outline thickness in pixels, 0 for none (1)\n"
               "  --shadow R,G,B      drop shadow colour (0,0,0)\n"
               "  --shadow-offset N   drop shadow offset in pixels, 0 for none (0)\n"
               "  --key R,G,B         transparent background colour (255,0,255)\n",
               stderr);
}

// The whole text must be read as a non-negative int: "12" gives 12, while "12px", "-3" or an
// out-of-range number throws invalid_argument naming the option.
int ParseInt(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // std::stoi's own failures fall through to the same message as partial reads.
        used = 0;
    }
    if (used != text.size() || value < 0) {
        throw std::invalid_argument(option + " needs a whole number, got \"" + text + "\"");
    }
    return value;
}

Rgb ParseColour(const std::string& option, const std::string& text) {
    const std::size_t a = text.find(',');
    // The second comma is looked for only after the first, and text with fewer than two commas is
    // refused; a third comma stays in the blue part, which ParseInt then refuses.
    const std::size_t b = a == std::string::npos ? a : text.find(',', a + 1);
    if (b == std::string::npos) {
        throw std::invalid_argument(option + " needs R,G,B, got \"" + text + "\"");
    }
    const int r = ParseInt(option, text.substr(0, a));
    const int g = ParseInt(option, text.substr(a + 1, b - a - 1));
    const int bl = ParseInt(option, text.substr(b + 1));
    // ParseInt already refuses negatives, so only the upper bound is left.
    if (r > 255 || g > 255 || bl > 255) {
        throw std::invalid_argument(option + " channels run from 0 to 255");
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(bl)};
}

} // namespace

int main(int argc, char** argv) {
    FontStyle style;
    std::string name;
    std::string outDir;
    bool fill2Given = false;
    try {
        // Every option takes exactly one value, consumed by advancing i; a last option without a
        // value is an error.
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (i + 1 >= argc) {
                throw std::invalid_argument(option + " needs a value");
            }
            const std::string value = argv[++i];
            if (option == "--font") {
                style.fontPath = value;
            } else if (option == "--name") {
                name = value;
            } else if (option == "--out") {
                outDir = value;
            } else if (option == "--size") {
                style.size = ParseInt(option, value);
            } else if (option == "--fill") {
                style.fillTop = ParseColour(option, value);
            } else if (option == "--fill2") {
                style.fillBottom = ParseColour(option, value);
                fill2Given = true;
            } else if (option == "--outline") {
                style.outline = ParseColour(option, value);
            } else if (option == "--outline-width") {
                style.outlineWidth = ParseInt(option, value);
            } else if (option == "--shadow") {
                style.shadow = ParseColour(option, value);
            } else if (option == "--shadow-offset") {
                style.shadowOffset = ParseInt(option, value);
            } else if (option == "--key") {
                style.key = ParseColour(option, value);
            } else {
                throw std::invalid_argument("unknown option " + option);
            }
        }
        // Size 0 gets through ParseInt but is refused here; missing or bad arguments here exit
        // with 2 after the usage text, while exceptions exit with 1.
        if (style.fontPath.empty() || name.empty() || outDir.empty() || style.size <= 0) {
            PrintUsage();
            return 2;
        }
        // Done after the loop, so without --fill2 the bottom colour is the last --fill whatever
        // the order of the options, giving a flat fill.
        if (!fill2Given) {
            style.fillBottom = style.fillTop;
        }
        WriteFont(BakeFont(style), outDir, name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wobble-fontbaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
