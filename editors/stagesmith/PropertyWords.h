#pragma once

// How the level editor shows an object's properties to the author: each key of the level file
// under a French label, and a flag as "Oui" or "Non". The file keeps its own keys and values.

#include "editors/stagesmith/DevEnv.h"

#include <QString>

namespace stagesmith {

// "Gauche" for "Left"; a key with no label of its own is shown as it is.
QString PropertyLabel(const QString& key);

// What the value field shows: "Oui" or "Non" for a flag, the value itself otherwise.
QString ShownValue(TPropertyType type, const QString& value);

// The flag words the value field offers, "Oui" first, and the value each stands for in the
// file.
inline const QString YesWord = QStringLiteral("Oui");
inline const QString NoWord = QStringLiteral("Non");
QString StoredFlag(bool on);

} // namespace stagesmith
