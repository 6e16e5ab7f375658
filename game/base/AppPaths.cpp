/*
 * Keeps the program folder and builds content paths beneath it.
 */
#include "game/base/AppPaths.h"

std::string AppDir;

std::string DataPath(const std::string& kind, const std::string& fileName) {
    return AppDir + "data/" + kind + "/" + fileName;
}
