#pragma once

// Files as the editors see them: the program's folder and data/ beside it (found as the game
// finds its content, with the same case-insensitive fallback), and content text, which is
// Windows-1252 with CR LF line ends on disk and QString in the editors.
//
// Reading accepts CR LF and LF alone and never keeps a stray CR at the end of a line. Writing
// ends every line with CR LF and goes through a temporary file in the same folder renamed over
// the old one: a failed save leaves the old file whole and returns a French message that the
// caller shows. Decoding and encoding are exact inverses for every byte, so a file read and
// written again is the same byte for byte.

#include <QString>
#include <QStringList>
#include <string>

class ContentError;

namespace editors {

// Folder of the running program, ending with '/'.
QString ProgramDir();

// The last component of a path ("data/mnt/Fleche.mnt" gives "Fleche.mnt"); both '/' and '\'
// separate components, since content made on Windows names files with either.
QString FileNameOf(const QString& path);

// The content folder: data/ beside the program, ending with '/'.
QString DataDir();

// The path to open for a content file: the path itself when it exists, otherwise the entry of
// its folder whose name matches case-insensitively, otherwise the path unchanged.
QString ResolveContentPath(const QString& path);

// The file named on an editor's command line: the path as given when it exists (relative to the
// working folder), otherwise the same relative path below the program's folder (so that
// "ammosmith data/mnt/x.mnt" works from anywhere), with the case-insensitive fallback. Absolute.
QString CommandLineFile(const QString& argument);

// Windows-1252 bytes to text and back. The five bytes the code page leaves undefined map to the
// control characters of the same value, so that any byte survives the round trip; a character
// with no Windows-1252 form is written as '?'.
QString FromWindows1252(const std::string& bytes);
std::string ToWindows1252(const QString& text);

// The lines of a text file, decoded. False, with a French message naming the file, when the
// file cannot be read.
bool ReadTextLines(const QString& path, QStringList& lines, QString& error);

// Writes lines, each followed by CR LF, through a temporary file and a rename. False, with a
// French message naming the file and the old file untouched, when the save fails.
bool WriteTextLines(const QString& path, const QStringList& lines, QString& error);

// Why the game could not open a content file saved under path, in French, or an empty string
// when it can. The game names its content files in Windows-1252 and opens them by those bytes,
// so only a name of printable ASCII characters is the same file for both; and a name is kept
// in the game's content lines, which hold at most MaxContentNameBytes bytes.
constexpr int MaxContentNameBytes = 255;
QString GameFileNameProblem(const QString& path);

// "Erreur dans le fichier « NAME », ligne N : what" (without the line when it is 0), for the
// message box an editor shows when it cannot read a content file.
QString ContentErrorMessage(const QString& path, int line, const QString& what);
QString ContentErrorMessage(const ContentError& error);

// A content reader's message in French: "\"abc\" is not an integer" gives "\"abc\" n'est pas
// un nombre entier", "cannot read the file: No such file or directory" gives "impossible de lire
// le fichier (fichier introuvable)", "the file ends at byte 90, inside level record 1 of 2; the
// header says 5690 bytes" gives "fichier incomplet : ...". A message it does not know is given
// as it is.
QString ContentErrorText(const std::string& message);

// Why a file operation failed, in French, from its errno value ("accès refusé", "disque plein").
QString SystemErrorText(int error);

} // namespace editors
