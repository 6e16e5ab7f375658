/*
 * Reads and writes element description files through three key tables, one for each kind of value,
 * each row pairing a key with the record field it fills. ReadElement passes every line and its
 * 1-based number to ReadElementLine, which tries number keys, then flags, then text keys, then
 * ActivationType, and stops at the first key the line holds, so later lines overwrite earlier
 * ones. WriteElement writes keys in a fixed order and leaves a key out only when the reader would
 * restore the same default.
 */
#include "shared/content/ElementFile.h"

#include "shared/content/ContentLines.h"

namespace {

// Every key once, in the order the writer puts them.
constexpr TElementIntKey kIntKeys[] = {
    {"PictureWidth", &TElementRecord::PictureWidth, kSizeRange},
    {"PictureHeight", &TElementRecord::PictureHeight, kSizeRange},
    {"TransX", &TElementRecord::TransX, kOffsetRange},
    {"TransY", &TElementRecord::TransY, kOffsetRange},
    {"FramesCount", &TElementRecord::FramesCount, kFrameCountRange},
    {"FrameWidth", &TElementRecord::FrameWidth, kSizeRange},
    {"FrameHeight", &TElementRecord::FrameHeight, kSizeRange},
    {"FrameSeparator", &TElementRecord::FrameSeparator, kSizeRange},
    {"FPS", &TElementRecord::FPS, kRateRange},
    {"LifeGiven", &TElementRecord::LifeGiven, kAmountRange},
    {"ContinueGiven", &TElementRecord::ContinueGiven, kAmountRange},
    {"ExtraLifeGiven", &TElementRecord::ExtraLifeGiven, kAmountRange},
    {"MsgTime", &TElementRecord::MsgTime, kSecondsRange},
    {"MunitionsAmount", &TElementRecord::MunitionsAmount, kAmountRange},
};

// Any value other than exactly "True" stores false, so "true" or "1" read as false.
constexpr TFlagKey<TElementRecord> kFlagKeys[] = {
    {"UsesTransparency", &TElementRecord::UsesTransparency},
    {"Animated", &TElementRecord::Animated},
    {"DisappearsAfterUse", &TElementRecord::DisappearsAfterUse},
    {"Teleporter", &TElementRecord::Teleporter},
    {"SaveZone", &TElementRecord::SaveZone},
    {"GivesLife", &TElementRecord::GivesLife},
    {"SecretPlace", &TElementRecord::SecretPlace},
    {"EndLevel", &TElementRecord::EndLevel},
    {"ClosedWhileGuarded", &TElementRecord::ClosedWhileGuarded},
    {"ShowMessage", &TElementRecord::ShowMessage},
    {"GivesWeapon", &TElementRecord::GivesWeapon},
    {"GivesMunitions", &TElementRecord::GivesMunitions},
};

// Text values are stored exactly as written after the "=", untrimmed and unchecked.
constexpr TTextKey<TElementRecord> kTextKeys[] = {
    {"BitmapFile", &TElementRecord::BitmapFile},
    {"OriginalFileName", &TElementRecord::OriginalFileName},
    {"Type", &TElementRecord::Type},
    {"MsgText", &TElementRecord::MsgText},
    {"LinkedWeapon", &TElementRecord::LinkedWeapon},
    {"SoundFile", &TElementRecord::SoundFile},
};

// Indexed by the TElementActivation value; the empty word at 0 never matches, since an empty value
// counts as absent.
constexpr const char* kActivationWords[] = {"", "WalkOn", "ActionButton"};

void ReadElementLine(TElementRecord& element, const std::string& line, const std::string& path,
                     int lineNo) {
    std::string value;
    // Sets value so the matching branch can use it; a line such as "FPS=" gives an empty value,
    // matches no key and leaves the field as it was.
    const auto has = [&](const char* name) {
        value = ValueOfName(line, name);
        return !value.empty();
    };
    // ValueOfName adds "=", so "ActivationType=..." does not match "Type=". Example: "FPS=25"
    // stores 25, while "FPS=2000" throws, naming the path and line.
    for (const TElementIntKey& key : kIntKeys) {
        if (has(key.Name)) {
            element.*key.Field = ParseContentInt(value, path, lineNo, key.Range);
            return;
        }
    }
    for (const auto& key : kFlagKeys) {
        if (has(key.Name)) {
            element.*key.Field = value == "True";
            return;
        }
    }
    for (const auto& key : kTextKeys) {
        if (has(key.Name)) {
            element.*key.Field = value;
            return;
        }
    }
    // An unknown word leaves ActivationType as an earlier line set it, or None.
    if (has("ActivationType")) {
        if (value == kActivationWords[1]) {
            element.ActivationType = TElementActivation::WalkOn;
        } else if (value == kActivationWords[2]) {
            element.ActivationType = TElementActivation::ActionButton;
        }
    }
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const TElementIntKey> ElementIntKeys() {
    return kIntKeys;
}

TElementRecord ReadElement(const std::vector<std::string>& lines, const std::string& path) {
    TElementRecord element;
    for (size_t index = 0; index < lines.size(); ++index) {
        ReadElementLine(element, lines[index], path, static_cast<int>(index) + 1);
    }
    return element;
}

TElementRecord ReadElementFile(const std::string& path) {
    return ReadElement(ReadContentText(path).Lines, path);
}

std::vector<std::string> WriteElement(const TElementRecord& element) {
    TContentLines out;

    // The keys of a group that its tick leaves out are written all the same when they hold
    // anything, so that the file reads back to the same record.
    out.Text("BitmapFile", element.BitmapFile);
    // Empty texts are still written as "Key="; the reader treats them as absent and restores the
    // empty default.
    out.Text("OriginalFileName", element.OriginalFileName);
    out.Number("PictureWidth", element.PictureWidth);
    out.Number("PictureHeight", element.PictureHeight);
    out.Flag("UsesTransparency", element.UsesTransparency);
    // Example: transparency off with TransX 3 still writes TransX and TransY, since leaving them
    // out would read back as 0.
    if (element.UsesTransparency || element.TransX != 0 || element.TransY != 0) {
        out.Number("TransX", element.TransX);
        out.Number("TransY", element.TransY);
    }
    out.Text("Type", element.Type);
    out.Flag("Animated", element.Animated);
    if (element.Animated || element.FramesCount != 0 || element.FrameWidth != 0 ||
        element.FrameHeight != 0 || element.FrameSeparator != 0 || element.FPS != 0) {
        out.Number("FramesCount", element.FramesCount);
        out.Number("FrameWidth", element.FrameWidth);
        out.Number("FrameHeight", element.FrameHeight);
        out.Number("FrameSeparator", element.FrameSeparator);
        out.Number("FPS", element.FPS);
    }
    out.Flag("DisappearsAfterUse", element.DisappearsAfterUse);
    out.Flag("Teleporter", element.Teleporter);
    out.Flag("SaveZone", element.SaveZone);
    out.Flag("GivesLife", element.GivesLife);
    if (element.GivesLife || element.LifeGiven != 0) {
        out.Number("LifeGiven", element.LifeGiven);
    }
    // ContinueGiven and ExtraLifeGiven have no tick and are written only when non-zero, since a
    // missing key reads back as 0.
    if (element.ContinueGiven != 0) {
        out.Number("ContinueGiven", element.ContinueGiven);
    }
    if (element.ExtraLifeGiven != 0) {
        out.Number("ExtraLifeGiven", element.ExtraLifeGiven);
    }
    out.Flag("SecretPlace", element.SecretPlace);
    out.Flag("EndLevel", element.EndLevel);
    if (element.ClosedWhileGuarded) {
        out.Flag("ClosedWhileGuarded", element.ClosedWhileGuarded);
    }
    out.Flag("ShowMessage", element.ShowMessage);
    if (element.ShowMessage || !element.MsgText.empty() || element.MsgTime != 0) {
        out.Text("MsgText", element.MsgText);
        out.Number("MsgTime", element.MsgTime);
    }
    // MunitionsAmount inside this group also needs the munitions tick or a non-zero amount, since
    // its absence reads back as 0.
    if (!element.LinkedWeapon.empty() || element.GivesWeapon || element.GivesMunitions ||
        element.MunitionsAmount != 0) {
        out.Text("LinkedWeapon", element.LinkedWeapon);
        out.Flag("GivesWeapon", element.GivesWeapon);
        out.Flag("GivesMunitions", element.GivesMunitions);
        if (element.GivesMunitions || element.MunitionsAmount != 0) {
            out.Number("MunitionsAmount", element.MunitionsAmount);
        }
    }
    if (!element.SoundFile.empty()) {
        out.Text("SoundFile", element.SoundFile);
    }
    // The enum's value indexes kActivationWords, so WalkOn writes "WalkOn"; None writes nothing
    // and reads back as None.
    if (element.ActivationType != TElementActivation::None) {
        out.Text("ActivationType", kActivationWords[static_cast<int>(element.ActivationType)]);
    }
    // std::move moves the vector out of the local TContentLines; returning the member without it
    // would copy.
    return std::move(out.Lines);
}
