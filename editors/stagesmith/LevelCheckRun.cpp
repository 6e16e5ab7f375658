/*
 * Runs the external inspection tool on the editor's level lines and turns its JSON answer into
 * problem records. BuildScratch makes a temporary content folder whose data/ subfolders are links
 * to the real ones, except lev/, which holds the level alone under a fixed name. RunLevelChecks
 * then starts the tool on that root, waits up to a minute and parses its standard output. The
 * temporary folder exists only for the call and is removed when scratch goes out of scope. Any
 * failure to build, start, finish or parse gives false with a French message and leaves problems
 * as it was.
 */
#include "editors/stagesmith/LevelCheckRun.h"

#include "editors/common/EditorFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace stagesmith {

namespace {

// The level is written under this one name, which is also the name given to the tool's check
// command.
const QString ScratchLevel = QStringLiteral("verification.lev");
// One minute; a tool still running after that is killed and the check is reported as not run.
const int CheckTimeoutMs = 60000;

// A content folder whose data/ links every folder of the real one but lev/, which holds the
// level to check alone.
bool BuildScratch(const QTemporaryDir& scratch, const QString& appDir, const QStringList& lines,
                  QString& error) {
    const QDir data(appDir + QStringLiteral("data"));
    QDir root(scratch.path());
    // isValid is checked here, after path() was used; mkpath creates data/ and data/lev in one
    // call.
    if (!scratch.isValid() || !root.mkpath(QStringLiteral("data/lev"))) {
        error = QStringLiteral("Impossible de créer un dossier temporaire pour la vérification.");
        return false;
    }
    // Only folders are linked, so files lying directly in data/ are absent from the scratch
    // folder.
    for (const QString& folder : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The real lev/ is left out, so the tool finds only the level being checked there.
        if (folder != QStringLiteral("lev") &&
            !QFile::link(data.filePath(folder), root.filePath(QStringLiteral("data/") + folder))) {
            error = QStringLiteral("Impossible de préparer la vérification (%1).").arg(folder);
            return false;
        }
    }
    return editors::WriteTextLines(root.filePath(QStringLiteral("data/lev/") + ScratchLevel), lines,
                                   error);
}

} // namespace

bool RunLevelChecks(const QString& toolDir, const QString& appDir, const QStringList& levelLines,
                    std::vector<TCheckProblem>& problems, QString& error) {
    const QTemporaryDir scratch;
    if (!BuildScratch(scratch, appDir, levelLines, error)) {
        return false;
    }
    const QString tool = QDir(toolDir).filePath(QStringLiteral("wobble-inspect"));
    QProcess process;
    process.start(
        tool, {QStringLiteral("--root"), scratch.path(), QStringLiteral("check"), ScratchLevel});
    // A timeout and a crash both land here; kill and the second wait make sure the process has
    // ended before QProcess is destroyed.
    if (!process.waitForFinished(CheckTimeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        error = QStringLiteral("Impossible de lancer la vérification : %1").arg(tool);
        return false;
    }
    const QJsonDocument answer = QJsonDocument::fromJson(process.readAllStandardOutput());
    // Exit codes 0 and 1 with a JSON array are both accepted; a higher code or output that is not
    // an array is a failure.
    if (process.exitCode() > 1 || !answer.isArray()) {
        error = QStringLiteral("La vérification a échoué : %1")
                    .arg(QString::fromUtf8(process.readAllStandardError()).trimmed());
        return false;
    }
    problems.clear();
    // Each entry gives Code from "Problem", Place from "X" and "Y", and Text; a missing key
    // becomes an empty string or 0.
    for (const QJsonValue& value : answer.array()) {
        const QJsonObject problem = value.toObject();
        problems.push_back({problem.value(QStringLiteral("Problem")).toString(),
                            QPoint(problem.value(QStringLiteral("X")).toInt(),
                                   problem.value(QStringLiteral("Y")).toInt()),
                            problem.value(QStringLiteral("Text")).toString()});
    }
    return true;
}

} // namespace stagesmith
