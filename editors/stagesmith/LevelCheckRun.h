#pragma once

// The game's own checks of a level (a player start in the ground, a level with no finish, ...)
// run on the editor's document: the level lines go to a scratch content folder that shares the
// real one's elements, bounds and characters, and the inspection tool beside the editor loads
// them the way the game does and lists what it finds.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

namespace stagesmith {

struct TCheckProblem {
    QString Code;
    QPoint Place; // where to look, in level pixels
    QString Text; // for the author, in French
};

// toolDir holds wobble-inspect; appDir the content (data/). False with a French message when the
// check could not be run at all.
bool RunLevelChecks(const QString& toolDir, const QString& appDir, const QStringList& levelLines,
                    std::vector<TCheckProblem>& problems, QString& error);

} // namespace stagesmith
