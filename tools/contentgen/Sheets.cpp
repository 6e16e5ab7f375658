/*
 * Runs a caller's draw callback on a fresh Canvas for each picture, turns the result into a Bitmap
 * keyed with kKey (outlined in kInk when asked) and writes it as BMP; SaveSheet pastes each frame
 * into one strip between key-coloured gaps.
 */
#include "Sheets.h"

#include "Art.h"

namespace wobble::contentgen {

void SaveSheet(const std::string& path, int frameWidth, int frameHeight, int count,
               const std::function<void(Canvas&, int)>& draw, bool outlined) {
    Bitmap sheet(count * (frameWidth + kFrameSep) + kFrameSep, frameHeight + 2 * kFrameSep, kKey);
    const Rgb ink = kInk;
    for (int i = 0; i < count; ++i) {
        Canvas frame(frameWidth, frameHeight);
        draw(frame, i);
        sheet.Paste(frame.ToKeyed(kKey, outlined ? &ink : nullptr),
                    kFrameSep + i * (frameWidth + kFrameSep), kFrameSep);
    }
    sheet.SaveBmp(path);
}

void SaveKeyed(const std::string& path, int width, int height,
               const std::function<void(Canvas&)>& draw, bool outlined) {
    Canvas c(width, height);
    draw(c);
    const Rgb ink = kInk;
    Bitmap b = c.ToKeyed(kKey, outlined ? &ink : nullptr);
    // Forces the top-left pixel to the key, so a reader that takes the key from pixel (0, 0) still
    // finds it when the drawing covers that corner.
    b.Set(0, 0, kKey);
    b.SaveBmp(path);
}

} // namespace wobble::contentgen
