/*
 * Loads element descriptions from data/elt into the game's Elements list. LoadElement reads the
 * record, registers a new element and copies the record into it with its munition and sound, then
 * loads its bitmap and sets its colour key. A munition that fails to read is logged and leaves the
 * element without a weapon, and the load goes on.
 */
#include "game/content/Elts.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/content/MunitionLoader.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "platform/Files.h"
#include "shared/content/ContentError.h"
#include "shared/content/ElementFile.h"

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

// The description as the game plays it: the record's numbers and flags, with the munition and
// the sound loaded.
void TakeRecord(TWobElement& element, const TElementRecord& record) {
    element.UsesTransparency = record.UsesTransparency;
    element.BitmapFile = record.BitmapFile;
    element.PictureHeight = record.PictureHeight;
    element.PictureWidth = record.PictureWidth;
    element.Animated = record.Animated;
    element.FramesCount = record.FramesCount;
    element.FrameHeight = record.FrameHeight;
    element.FrameWidth = record.FrameWidth;
    element.FrameSeparator = record.FrameSeparator;
    element.FPS = record.FPS;
    element.DisappearsAfterUse = record.DisappearsAfterUse;
    element.LifeGiven = record.LifeGiven;
    element.ContinueGiven = record.ContinueGiven;
    element.ExtraLifeGiven = record.ExtraLifeGiven;
    element.SaveZone = record.SaveZone;
    element.SecretPlace = record.SecretPlace;
    element.ShowMessage = record.ShowMessage;
    element.MsgText = record.MsgText;
    element.MsgTime = record.MsgTime;
    element.EndLevel = record.EndLevel;
    element.ClosedWhileGuarded = record.ClosedWhileGuarded;
    element.GivesWeapon = record.GivesWeapon;
    element.MunitionsAmount = record.MunitionsAmount;
    // The record's number is taken as the enum value as it is.
    element.ActivationType = static_cast<TActivationType>(record.ActivationType);
    element.Teleporter = record.Teleporter;
    element.TransX = record.TransX;
    element.TransY = record.TransY;
    // An empty name means no weapon, and no munition is read.
    if (!record.LinkedWeapon.empty()) {
        element.LinkedWeapon = LoadLinkedWeapon(record.LinkedWeapon, element.FileName);
    }
    if (!record.SoundFile.empty()) {
        element.SoundSample = LoadSample(DataPath("snd", record.SoundFile));
        // HasSound is set only here, together with a loaded sample.
        element.HasSound = true;
    }
}

} // namespace

std::vector<std::unique_ptr<TWobElement>> Elements;

TWobElement* NewElement() {
    Elements.push_back(std::make_unique<TWobElement>());
    TWobElement* element = Elements.back().get();
    // Index is the element's position in Elements, for example 0 for the first one created.
    element->Index = static_cast<std::int32_t>(Elements.size()) - 1;
    return element;
}

TWobElement* LoadElement(const std::string& fileName) {
    const std::string path = DataPath("elt", fileName);
    std::error_code ignored;
    // A missing file is only logged here; reading still goes ahead.
    if (!std::filesystem::is_regular_file(platform::ResolveContentPath(path), ignored)) {
        WriteLog("PANIC MODE : Could not find element " + fileName);
    }
    const TElementRecord record = ReadElement(ReadContentLines(path), path);

    TWobElement* element = NewElement();
    // FileName is set before TakeRecord because a munition failure names the element in its log
    // line.
    element->FileName = fileName;
    TakeRecord(*element, record);
    element->Surface = LoadSurface(DataPath("bmp", element->BitmapFile));
    // The colour key is set from the pixel at (TransX, TransY), whatever UsesTransparency holds.
    SetColorKeyFromPixel(element->Surface, element->TransX, element->TransY);
    return element;
}
