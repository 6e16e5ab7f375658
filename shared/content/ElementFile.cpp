#include "shared/content/ElementFile.h"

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

constexpr TTextKey<TElementRecord> kTextKeys[] = {
    {"BitmapFile", &TElementRecord::BitmapFile},
    {"OriginalFileName", &TElementRecord::OriginalFileName},
    {"Type", &TElementRecord::Type},
    {"MsgText", &TElementRecord::MsgText},
    {"LinkedWeapon", &TElementRecord::LinkedWeapon},
    {"SoundFile", &TElementRecord::SoundFile},
};

constexpr const char* kActivationWords[] = {"", "WalkOn", "ActionButton"};

void ReadElementLine(TElementRecord& element, const std::string& line, const std::string& path,
                     int lineNo) {
    std::string value;
    const auto has = [&](const char* name) {
        value = ValueOfName(line, name);
        return !value.empty();
    };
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
    if (has("ActivationType")) {
        if (value == kActivationWords[1]) {
            element.ActivationType = TElementActivation::WalkOn;
        } else if (value == kActivationWords[2]) {
            element.ActivationType = TElementActivation::ActionButton;
        }
    }
}

} // namespace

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
    std::vector<std::string> lines;
    const auto text = [&lines](const char* key, const std::string& value) {
        lines.push_back(std::string(key) + '=' + value);
    };
    const auto number = [&text](const char* key, std::int32_t value) {
        text(key, std::to_string(value));
    };
    const auto flag = [&text](const char* key, bool value) { text(key, value ? "True" : "False"); };

    // The keys of a group that its tick leaves out are written all the same when they hold
    // anything, so that the file reads back to the same record.
    text("BitmapFile", element.BitmapFile);
    text("OriginalFileName", element.OriginalFileName);
    number("PictureWidth", element.PictureWidth);
    number("PictureHeight", element.PictureHeight);
    flag("UsesTransparency", element.UsesTransparency);
    if (element.UsesTransparency || element.TransX != 0 || element.TransY != 0) {
        number("TransX", element.TransX);
        number("TransY", element.TransY);
    }
    text("Type", element.Type);
    flag("Animated", element.Animated);
    if (element.Animated || element.FramesCount != 0 || element.FrameWidth != 0 ||
        element.FrameHeight != 0 || element.FrameSeparator != 0 || element.FPS != 0) {
        number("FramesCount", element.FramesCount);
        number("FrameWidth", element.FrameWidth);
        number("FrameHeight", element.FrameHeight);
        number("FrameSeparator", element.FrameSeparator);
        number("FPS", element.FPS);
    }
    flag("DisappearsAfterUse", element.DisappearsAfterUse);
    flag("Teleporter", element.Teleporter);
    flag("SaveZone", element.SaveZone);
    flag("GivesLife", element.GivesLife);
    if (element.GivesLife || element.LifeGiven != 0) {
        number("LifeGiven", element.LifeGiven);
    }
    if (element.ContinueGiven != 0) {
        number("ContinueGiven", element.ContinueGiven);
    }
    if (element.ExtraLifeGiven != 0) {
        number("ExtraLifeGiven", element.ExtraLifeGiven);
    }
    flag("SecretPlace", element.SecretPlace);
    flag("EndLevel", element.EndLevel);
    if (element.ClosedWhileGuarded) {
        flag("ClosedWhileGuarded", element.ClosedWhileGuarded);
    }
    flag("ShowMessage", element.ShowMessage);
    if (element.ShowMessage || !element.MsgText.empty() || element.MsgTime != 0) {
        text("MsgText", element.MsgText);
        number("MsgTime", element.MsgTime);
    }
    if (!element.LinkedWeapon.empty() || element.GivesWeapon || element.GivesMunitions ||
        element.MunitionsAmount != 0) {
        text("LinkedWeapon", element.LinkedWeapon);
        flag("GivesWeapon", element.GivesWeapon);
        flag("GivesMunitions", element.GivesMunitions);
        if (element.GivesMunitions || element.MunitionsAmount != 0) {
            number("MunitionsAmount", element.MunitionsAmount);
        }
    }
    if (!element.SoundFile.empty()) {
        text("SoundFile", element.SoundFile);
    }
    if (element.ActivationType != TElementActivation::None) {
        text("ActivationType", kActivationWords[static_cast<int>(element.ActivationType)]);
    }
    return lines;
}
