/*
 * Turns stored property keys and flag values into the French words the editor shows, and writes
 * flags back in their stored form.
 */
#include "editors/stagesmith/PropertyWords.h"

#include <utility>

namespace stagesmith {

QString PropertyLabel(const QString& key) {
    static const std::pair<const char*, const char*> labels[] = {
        {"Picture", "Image de fond"},
        {"LevelWidth", "Largeur du niveau"},
        {"LevelHeight", "Hauteur du niveau"},
        {"LevelName", "Nom du niveau"},
        {"Left", "Gauche"},
        {"Top", "Haut"},
        {"Width", "Largeur"},
        {"Height", "Hauteur"},
        {"DownInf", "Répété jusqu'en bas"},
        {"Down", "Copies en dessous"},
        {"ZOrder", "Plan"},
        {"TeleportX", "Destinations X"},
        {"TeleportY", "Destinations Y"},
    };
    // The match is exact and case-sensitive; a key missing from the table is shown as it is
    // stored.
    for (const auto& [file, shown] : labels) {
        if (key == QLatin1String(file)) {
            return QString::fromUtf8(shown);
        }
    }
    return key;
}

QString ShownValue(TPropertyType type, const QString& value) {
    if (type != TypeBoolean) {
        return value;
    }
    // Only the exact text "True" reads as yes; "true" or "1" shows NoWord.
    return value == StoredFlag(true) ? YesWord : NoWord;
}

QString StoredFlag(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace stagesmith
