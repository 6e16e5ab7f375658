#include "game/content/Elts.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/content/ContentKeys.h"
#include "game/content/MunitionLoader.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "platform/Files.h"
#include "shared/ContentError.h"

#include <filesystem>

namespace {

// The element's munition; one that cannot be read gives no weapon.
TMunition* LoadLinkedWeapon(const std::string& fileName, const std::string& elementFile) {
    try {
        return LoadMunition(fileName);
    } catch (const ContentError& error) {
        WriteLog("PANIC MODE : Could not load munition " + fileName + " for element " +
                 elementFile + " : " + error.what());
        return nullptr;
    }
}

void ReadElementLine(TWobElement& element, const std::string& line, const std::string& path,
                     int lineNo) {
    std::string value;
    const auto has = [&](const char* name) {
        value = ValueOfName(line, name);
        return !value.empty();
    };
    const auto number = [&](TContentRange range) {
        return ParseContentInt(value, path, lineNo, range);
    };
    const auto flag = [&]() { return value == "True"; };

    struct TIntKey {
        const char* Name;
        std::int32_t TWobElement::*Field;
        TContentRange Range;
    };
    static constexpr TIntKey kIntKeys[] = {
        {"PictureWidth", &TWobElement::PictureWidth, kSizeRange},
        {"PictureHeight", &TWobElement::PictureHeight, kSizeRange},
        {"TransX", &TWobElement::TransX, kOffsetRange},
        {"TransY", &TWobElement::TransY, kOffsetRange},
        {"FramesCount", &TWobElement::FramesCount, kFrameCountRange},
        {"FrameWidth", &TWobElement::FrameWidth, kSizeRange},
        {"FrameHeight", &TWobElement::FrameHeight, kSizeRange},
        {"FrameSeparator", &TWobElement::FrameSeparator, kSizeRange},
        {"FPS", &TWobElement::FPS, kRateRange},
        {"LifeGiven", &TWobElement::LifeGiven, kAmountRange},
        {"ContinueGiven", &TWobElement::ContinueGiven, kAmountRange},
        {"ExtraLifeGiven", &TWobElement::ExtraLifeGiven, kAmountRange},
        {"MsgTime", &TWobElement::MsgTime, kSecondsRange},
        {"MunitionsAmount", &TWobElement::MunitionsAmount, kAmountRange},
    };
    struct TFlagKey {
        const char* Name;
        bool TWobElement::*Field;
    };
    static constexpr TFlagKey kFlagKeys[] = {
        {"UsesTransparency", &TWobElement::UsesTransparency},
        {"Animated", &TWobElement::Animated},
        {"DisappearsAfterUse", &TWobElement::DisappearsAfterUse},
        {"Teleporter", &TWobElement::Teleporter},
        {"SaveZone", &TWobElement::SaveZone},
        {"SecretPlace", &TWobElement::SecretPlace},
        {"EndLevel", &TWobElement::EndLevel},
        {"ShowMessage", &TWobElement::ShowMessage},
        {"GivesWeapon", &TWobElement::GivesWeapon},
    };

    for (const TIntKey& key : kIntKeys) {
        if (has(key.Name)) {
            element.*key.Field = number(key.Range);
            return;
        }
    }
    for (const TFlagKey& key : kFlagKeys) {
        if (has(key.Name)) {
            element.*key.Field = flag();
            return;
        }
    }
    if (has("BitmapFile")) {
        element.BitmapFile = value;
    } else if (has("MsgText")) {
        element.MsgText = value;
    } else if (has("LinkedWeapon")) {
        element.LinkedWeapon = LoadLinkedWeapon(value, element.FileName);
    } else if (has("SoundFile")) {
        element.SoundSample = LoadSample(DataPath("snd", value));
        element.HasSound = true;
    } else if (has("ActivationType")) {
        if (value == "WalkOn") {
            element.ActivationType = atWalkOn;
        } else if (value == "ActionButton") {
            element.ActivationType = atActionButton;
        }
    }
}

} // namespace

std::vector<std::unique_ptr<TWobElement>> Elements;

TWobElement* NewElement() {
    Elements.push_back(std::make_unique<TWobElement>());
    TWobElement* element = Elements.back().get();
    element->Index = static_cast<std::int32_t>(Elements.size()) - 1;
    return element;
}

TWobElement* LoadElement(const std::string& fileName) {
    const std::string path = DataPath("elt", fileName);
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(platform::ResolveContentPath(path), ignored)) {
        WriteLog("PANIC MODE : Could not find element " + fileName);
    }
    const std::vector<std::string> lines = ReadContentLines(path);

    TWobElement* element = NewElement();
    element->FileName = fileName;
    for (size_t index = 0; index < lines.size(); ++index) {
        ReadElementLine(*element, lines[index], path, LineNumber(index));
    }
    element->Surface = LoadSurface(DataPath("bmp", element->BitmapFile));
    SetColorKeyFromPixel(element->Surface, element->TransX, element->TransY);
    return element;
}
