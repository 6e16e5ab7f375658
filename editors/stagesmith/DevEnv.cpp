/*
 * Holds the level being edited as a list of objects whose first entry is always the background,
 * together with a catalogue of the element, bound, character and enemy files found in the data
 * folders, and converts between that list and the level text used by the shared readers and
 * writers. Reading and pasting first build a separate TDevEnv and copy from it only after the
 * whole text is accepted, so a failed read leaves the current document unchanged. Editing works on
 * the selection, a sorted list of object indices that never contains 0, with selectedIndex as the
 * current object; positions and sizes are stored as text properties and parsed through
 * IntProperty. Element and character objects point by RefIndex into Elements and Characters, and
 * pictures, keyed character frames and bound outlines are cached in mutable maps that NewLevel
 * clears.
 */
#include "editors/stagesmith/DevEnv.h"

#include "editors/common/EditorFiles.h"
#include "editors/stagesmith/PropertyWords.h"
#include "shared/content/CharacterFile.h"
#include "shared/content/ContentError.h"
#include "shared/content/ElementFile.h"
#include "shared/content/LevelFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>
#include <utility>

namespace stagesmith {

namespace {

// The Source given to the background object that NewLevel creates as object 0.
const QString BackgroundSource = QStringLiteral("BackGround");
// Prefix for generated object names; NextName appends the running counter, giving "Elément0", then
// "Elément1", and so on.
const QString DefaultName = QStringLiteral("Elément");

// Where a level's reading failed: its file, or the pasted text when it has no file.
QString ReadingError(const QString& path, int line, const QString& what) {
    // Paste reads with an empty path, so the message names the pasted text instead of a file.
    if (path.isEmpty()) {
        return QStringLiteral("Texte collé, ligne %1 : %2").arg(QString::number(line), what);
    }
    return editors::ContentErrorMessage(path, line, what);
}

// A content file's path as the shared readers open it.
std::string LocalPath(const QString& path) {
    // encodeName turns the path into the local 8-bit file-name encoding, which is what the
    // std::string based readers take.
    return QFile::encodeName(path).toStdString();
}

// The picture with every pixel of the key colour made transparent.
QImage WithColourKey(const QImage& picture, QPoint keyPixel) {
    // A null picture, or a key pixel outside it, returns the picture unchanged, so an out-of-range
    // TransX or TransY simply turns the key off instead of reading past the image.
    if (picture.isNull() || !picture.rect().contains(keyPixel)) {
        return picture;
    }
    // Alpha is masked off, so only red, green and blue decide whether a pixel matches the key.
    const QRgb key = picture.pixel(keyPixel) & RGB_MASK;
    // Premultiplied: the form the painter draws without converting it at every drawing.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((row[x] & RGB_MASK) == key) {
                // In premultiplied form zero is fully transparent, so a matching pixel disappears
                // when drawn.
                row[x] = 0;
            }
        }
    }
    return keyed;
}

QStringList FilesMatching(const QString& folder, const QString& pattern) {
    // Sorting by name with case ignored keeps the catalogue order, and the first background
    // NewLevel picks, independent of letter case.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Reverse of KindWord for a section's Style word. Any other word gives KindOther, which KindWord
// writes back as "Enm", so a style other than the four known words is saved as Enm.
TObjectKind KindOfWord(const QString& word) {
    if (word == QStringLiteral("Object")) {
        return KindElement;
    }
    if (word == QStringLiteral("Bound")) {
        return KindBound;
    }
    if (word == QStringLiteral("Perso")) {
        return KindCharacter;
    }
    return KindOther;
}

// On an unknown word it returns false and leaves type untouched; AddSection relies on this so that
// such a property keeps its TypeInteger default.
bool TypeOfWord(const QString& word, TPropertyType& type) {
    for (const TPropertyType candidate :
         {TypePath, TypeFile, TypeString, TypeBoolean, TypeInteger}) {
        if (word == TypeWord(candidate)) {
            type = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

// KindOther, and any value not covered by a case, falls through to "Enm".
QString KindWord(TObjectKind kind) {
    switch (kind) {
    case KindElement:
        return QStringLiteral("Object");
    case KindBound:
        return QStringLiteral("Bound");
    case KindCharacter:
        return QStringLiteral("Perso");
    case KindOther:
        break;
    }
    return QStringLiteral("Enm");
}

// TypeInteger, and any value not covered by a case, falls through to "Integer".
QString TypeWord(TPropertyType type) {
    switch (type) {
    case TypePath:
        return QStringLiteral("Path");
    case TypeFile:
        return QStringLiteral("File");
    case TypeString:
        return QStringLiteral("String");
    case TypeBoolean:
        return QStringLiteral("Boolean");
    case TypeInteger:
        break;
    }
    return QStringLiteral("Integer");
}

// Accepts only an optional sign followed by one or more ASCII digits, so text with spaces, a
// decimal point or no digits fails before toInt runs. On failure value is not changed.
bool ParseInteger(const QString& text, int& value) {
    qsizetype start = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        start = 1;
    }
    // Empty text, or a sign with nothing after it, such as "-".
    if (start == text.size()) {
        return false;
    }
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
    }
    // toInt can still fail when the digits overflow int, for example "99999999999"; value then
    // keeps its old contents.
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (ok) {
        value = parsed;
    }
    return ok;
}

// The program folder; character paths and character picture paths are built from it.
TDevEnv::TDevEnv(QString programDir) : appDir(std::move(programDir)) {}

// Clamps the index so any value is accepted: with 3 objects, 7 becomes 2 and -1 becomes 0; with no
// objects the result is 0.
void TDevEnv::Select(int index) {
    selectedIndex = std::clamp(index, 0, std::max(0, static_cast<int>(Objects.size()) - 1));
    selection.clear();
    // The background can be current, but it never joins the selection, so deleting, moving and
    // copying the selection never touch it.
    if (selectedIndex != 0) {
        selection.push_back(selectedIndex);
    }
}

// Adds the index to the selection or removes it. The background and out-of-range indices are
// ignored.
void TDevEnv::ToggleSelected(int index) {
    if (index <= 0 || index >= static_cast<int>(Objects.size())) {
        return;
    }
    const auto found = std::find(selection.begin(), selection.end(), index);
    if (found != selection.end()) {
        selection.erase(found);
        // After a removal, the last entry of the sorted selection becomes current. That is the
        // highest remaining index, not necessarily the object that was current before.
        selectedIndex = selection.empty() ? 0 : selection.back();
        return;
    }
    // upper_bound keeps the selection sorted: {2, 5} with 3 added becomes {2, 3, 5}.
    selection.insert(std::upper_bound(selection.begin(), selection.end(), index), index);
    selectedIndex = index;
}

// Starts from an empty selection and toggles each index, so an index listed twice ends up not
// selected.
void TDevEnv::SelectAll(const std::vector<int>& indices) {
    Select(0);
    for (const int index : indices) {
        ToggleSelected(index);
    }
}

// Post-increment uses the current counter and then advances it; RebuildCatalogue sets it back to
// 0, so numbering restarts after each rebuild.
QString TDevEnv::NextName() {
    return DefaultName + QString::number(nameCounter++);
}

// IndexInList is the object's position in Objects at the moment it is appended. The returned
// reference points into the vector and stops being valid after the next push_back, so callers fill
// it in before adding anything else.
TWobObject& TDevEnv::AddObject() {
    TWobObject object;
    object.Name = NextName();
    object.IndexInList = static_cast<int>(Objects.size());
    Objects.push_back(std::move(object));
    return Objects.back();
}

// Returns a copy of the first property with that name, or a default-constructed property when
// there is none. Callers that must tell a missing property from an empty one call HasProperty
// first.
TWobProperty TDevEnv::FindProperty(const TWobObject& object, const QString& name) {
    for (const TWobProperty& property : object.Properties) {
        if (property.Name == name) {
            return property;
        }
    }
    return TWobProperty{};
}

bool TDevEnv::HasProperty(const TWobObject& object, const QString& name) {
    return std::any_of(object.Properties.begin(), object.Properties.end(),
                       [&](const TWobProperty& property) { return property.Name == name; });
}

// Updates the first property with that name in place, so its position in the saved order stays the
// same; otherwise appends a new one at the end.
void TDevEnv::SetProperty(TWobObject& object, const QString& name, const QString& value,
                          TPropertyType type) {
    for (TWobProperty& property : object.Properties) {
        if (property.Name == name) {
            property.Value = value;
            property.Type = type;
            return;
        }
    }
    object.Properties.push_back({name, value, type});
}

// Fails with a different message for a missing property and for a value that is not an integer. In
// both cases value is left unchanged.
bool TDevEnv::IntProperty(const TWobObject& object, const QString& name, int& value,
                          QString& error) {
    if (!HasProperty(object, name)) {
        error = QStringLiteral("L'objet « %1 » n'a pas de propriété « %2 ».")
                    .arg(object.Name, PropertyLabel(name));
        return false;
    }
    const QString text = FindProperty(object, name).Value;
    if (!ParseInteger(text, value)) {
        error =
            QStringLiteral("La propriété « %1 » de l'objet « %2 » n'est pas un nombre : « %3 ».")
                .arg(PropertyLabel(name), object.Name, text);
        return false;
    }
    return true;
}

QString TDevEnv::ElementPath(const QString& name) const {
    return editors::ResolveContentPath(DataDir() + QStringLiteral("elt/") + name);
}

// Each catalogue line is a three-letter kind, a colon, a space and a file name, the layout that
// PlaceFromCatalogue splits with left(3) and mid(5). Elements is cleared and refilled in the same
// order as the elt lines, so a RefIndex is only meaningful against the catalogue it was taken
// from.
void TDevEnv::RebuildCatalogue() {
    catalogue.clear();
    Elements.clear();
    nameCounter = 0;
    const QString data = DataDir();
    for (const QString& name :
         FilesMatching(data + QStringLiteral("bnd"), QStringLiteral("*.bmp"))) {
        catalogue << QStringLiteral("bnd: ") + name;
    }
    for (const QString& name :
         FilesMatching(data + QStringLiteral("elt"), QStringLiteral("*.elt"))) {
        catalogue << QStringLiteral("elt: ") + name;
        TWobElement element;
        element.FileName = name;
        // Only a first look: the full preview, read when an object uses the element, reports
        // what is wrong with the file.
        try {
            const TElementRecord record = ReadElementFile(LocalPath(ElementPath(name)));
            element.BitmapFile = editors::FromWindows1252(record.BitmapFile);
            element.Width = record.PictureWidth;
        } catch (const ContentError&) {
        }
        Elements.push_back(std::move(element));
    }
    for (const QString& name :
         FilesMatching(data + QStringLiteral("prs"), QStringLiteral("*.prs"))) {
        catalogue << QStringLiteral("prs: ") + name;
    }
    for (const QString& name :
         FilesMatching(data + QStringLiteral("enm"), QStringLiteral("*.enm"))) {
        catalogue << QStringLiteral("enm: ") + name;
    }
}

// Works on a copy and writes it back only on success. After a failure Elements[index] is unchanged
// with Loaded still false, so the next use tries again. at() throws for an index outside Elements.
bool TDevEnv::LoadElementPreview(int index, QString& error) {
    TWobElement element = Elements.at(index);
    element.Loaded = true;
    TElementRecord record;
    try {
        record = ReadElementFile(LocalPath(ElementPath(element.FileName)));
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    }
    element.BitmapFile = editors::FromWindows1252(record.BitmapFile);
    element.Width = record.PictureWidth;
    element.Height = record.PictureHeight;
    element.UsesTransparency = record.UsesTransparency;
    element.TransX = record.TransX;
    element.TransY = record.TransY;
    element.Animated = record.Animated;
    element.Teleporter = record.Teleporter;
    element.FramesCount = record.FramesCount;
    element.FrameWidth = record.FrameWidth;
    element.FrameHeight = record.FrameHeight;
    element.FrameSeparator = record.FrameSeparator;
    const QString picturePath =
        editors::ResolveContentPath(DataDir() + QStringLiteral("bmp/") + element.BitmapFile);
    QImage picture(picturePath);
    if (picture.isNull()) {
        error = QStringLiteral("Impossible de lire l'image « %1 » de l'élément « %2 ».")
                    .arg(picturePath, element.FileName);
        return false;
    }
    // The key colour is the one of pixel (TransX, TransY) of the whole picture, as the game
    // takes it; counted within frame 0 it would fall outside the frame for the usual 0, 0.
    if (element.UsesTransparency) {
        picture = WithColourKey(picture, QPoint(element.TransX, element.TransY));
    }
    // For an animated element, frame 0 is cut at (FrameSeparator, FrameSeparator). With separator
    // 1 and 32 by 48 frames the preview is the 32 by 48 area starting at (1, 1), and the element's
    // size becomes the frame's size, not the whole strip's.
    if (element.Animated) {
        picture = picture.copy(element.FrameSeparator, element.FrameSeparator, element.FrameWidth,
                               element.FrameHeight);
        element.Width = element.FrameWidth;
        element.Height = element.FrameHeight;
    }
    element.Bitmap = picture;
    Elements[index] = std::move(element);
    return true;
}

// Reads only the first sprite. With no sprites, the entry gets only its Name and IsEnemy and no
// picture. frame is replaced only on success, and its Name is carried over from what the caller
// passed in.
bool TDevEnv::ReadCharacterPreview(const QString& path, TPersPropFrame& frame,
                                   QString& error) const {
    const std::string local = LocalPath(editors::ResolveContentPath(path));
    TCharacterRecord record;
    try {
        // The character kind passed to the reader is taken from the file's own name.
        record = ReadCharacterFile(local, CharacterKindOfName(local));
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    }
    TPersPropFrame read;
    read.Name = frame.Name;
    read.IsEnemy = record.Kind == TCharacterKind::Enemy;
    if (!record.Sprites.empty()) {
        const TCharacterSprite& first = record.Sprites.front();
        read.PicturePath =
            appDir + QStringLiteral("data/bmp/") + editors::FromWindows1252(first.Name);
        read.FrameWidth = first.FrameWidth;
        read.FrameHeight = first.FrameHeight;
        read.FrameSep = first.FrameSep;
        read.Transparent = first.Transparent;
        read.TransColorX = first.TransColorX;
        read.TransColorY = first.TransColorY;
    }
    frame = read;
    return true;
}

// Clears the objects, the character entries and every cache, since character indices and picture
// paths belong to the old level, then creates the background as object 0 and selects it.
void TDevEnv::NewLevel() {
    Objects.clear();
    Characters.clear();
    FileName.clear();
    pictures.clear();
    characterImages.clear();
    outlines.clear();
    RebuildCatalogue();
    TWobObject& background = AddObject();
    background.Source = BackgroundSource;
    const QStringList backgrounds =
        FilesMatching(DataDir() + QStringLiteral("back"), QStringLiteral("*.bmp"));
    // The first background picture by name, or an empty value when the back folder has none.
    SetProperty(background, QStringLiteral("Picture"),
                backgrounds.isEmpty() ? QString() : backgrounds.first(), TypeFile);
    SetProperty(background, QStringLiteral("LevelWidth"), QStringLiteral("800"), TypeInteger);
    SetProperty(background, QStringLiteral("LevelHeight"), QStringLiteral("600"), TypeInteger);
    SetProperty(background, QStringLiteral("LevelName"), QStringLiteral("Mon niveau"), TypeString);
    SetProperty(background, QStringLiteral("Musique"), QString(), TypeString);
    // The level size in GraphicEnv is set to the same 800 by 600 as the background's properties,
    // so the two agree without calling UpdateLevelSize.
    GraphicEnv.ScrollX = 0;
    GraphicEnv.ScrollY = 0;
    GraphicEnv.LevelWidth = 800;
    GraphicEnv.LevelHeight = 600;
    Select(0);
}

QStringList TDevEnv::LevelLines() const {
    std::vector<TLevelSection> sections;
    sections.reserve(Objects.size());
    for (const TWobObject& object : Objects) {
        TLevelSection section;
        // Text is converted to Windows-1252 for the shared writer and its output converted back,
        // so the result is in the same encoding that ReadLevelLines expects.
        section.Style = editors::ToWindows1252(KindWord(object.Kind));
        section.Name = editors::ToWindows1252(object.Name);
        section.Source = editors::ToWindows1252(object.Source);
        for (const TWobProperty& property : object.Properties) {
            section.Properties.push_back({editors::ToWindows1252(property.Name),
                                          editors::ToWindows1252(property.Value),
                                          editors::ToWindows1252(TypeWord(property.Type))});
        }
        sections.push_back(std::move(section));
    }
    QStringList lines;
    // The leading :: selects the free WriteLevel function; without it the name would resolve to
    // the member WriteLevel.
    for (const std::string& line : ::WriteLevel(sections)) {
        lines << editors::FromWindows1252(line);
    }
    return lines;
}

bool TDevEnv::WriteLevel(QString& error) const {
    return editors::WriteTextLines(FileName, LevelLines(), error);
}

// An exact match is searched for first, so a name that differs only in case cannot win over an
// exact one.
int TDevEnv::FindElement(const QString& fileName) const {
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        if (Elements[i].FileName == fileName) {
            return static_cast<int>(i);
        }
    }
    // Content made on a case-insensitive file system may spell a name differently.
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        if (Elements[i].FileName.compare(fileName, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reuses the entry whose Name equals source, so each character file is read at most once per
// level. An empty path adds an entry with only the name and no picture. On a read failure nothing
// is added and -1 is returned.
int TDevEnv::CharacterEntry(const QString& source, const QString& path, QString& error) {
    for (std::size_t i = 0; i < Characters.size(); ++i) {
        if (Characters[i].Name == source) {
            return static_cast<int>(i);
        }
    }
    TPersPropFrame frame;
    frame.Name = source;
    if (!path.isEmpty() && !ReadCharacterPreview(path, frame, error)) {
        return -1;
    }
    Characters.push_back(frame);
    return static_cast<int>(Characters.size()) - 1;
}

bool TDevEnv::ReadLevel(const QString& path, QStringList& messages, QString& error) {
    TContentText text;
    try {
        text = ReadContentText(LocalPath(path));
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    }
    // The file's lines are passed on still in their Windows-1252 bytes, the same form
    // ReadLevelLines converts to.
    return ReadLevelText(text.Lines, path, messages, error);
}

// Converts edited or pasted text to Windows-1252 so it goes through the same reader as a file.
bool TDevEnv::ReadLevelLines(const QStringList& lines, const QString& path, QStringList& messages,
                             QString& error) {
    std::vector<std::string> text;
    text.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        text.push_back(editors::ToWindows1252(line));
    }
    return ReadLevelText(text, path, messages, error);
}

// The level as the game reads it, section by section; a section the game skips is told and left
// out, so that saving never writes back what the game would not read.
bool TDevEnv::ReadLevelText(const std::vector<std::string>& lines, const QString& path,
                            QStringList& messages, QString& error) {
    // Everything is read into a separate environment; only the view size is copied over, and it
    // builds its own catalogue so RefIndex values match its own Elements.
    TDevEnv read(appDir);
    read.GraphicEnv.ViewWidth = GraphicEnv.ViewWidth;
    read.GraphicEnv.ViewHeight = GraphicEnv.ViewHeight;
    read.RebuildCatalogue();
    QStringList found;
    TLevelReader reader(lines, LocalPath(path));
    TLevelSection section;
    try {
        for (;;) {
            const TLevelReader::TStep step = reader.Next(section);
            if (step == TLevelReader::TStep::End) {
                break;
            }
            if (step == TLevelReader::TStep::BadHeader) {
                error = ReadingError(
                    path, reader.BadHeaderLine(),
                    QStringLiteral("l'en-tête d'un objet n'admet que des lignes Name=, Style= "
                                   "et Source= avec une valeur ; le jeu refuse ce fichier."));
                return false;
            }
            if (section.Kind == TLevelSectionKind::Skipped) {
                found << QStringLiteral("L'objet de la ligne %1 (« %2 ») n'est pas lu par le jeu "
                                        "et n'est pas gardé.")
                             .arg(QString::number(section.HeaderLine),
                                  editors::FromWindows1252(section.Source));
                continue;
            }
            // A section whose element preview or character file cannot be read stops the whole
            // read.
            if (!read.AddSection(section, found, error)) {
                return false;
            }
        }
    } catch (const ContentError& failure) {
        // A failure inside the level text itself is reported at its line, in the pasted-text form
        // when there is no path, while a failure in another file keeps that file's own message.
        error = failure.file == reader.Path()
                    ? ReadingError(path, failure.line, editors::ContentErrorText(failure.message))
                    : editors::ContentErrorMessage(failure);
        return false;
    }
    // With no objects there is not even a background, and several other methods read
    // Objects.front().
    if (read.Objects.empty()) {
        error = QStringLiteral("Le fichier « %1 » ne contient aucun objet.").arg(path);
        return false;
    }
    QString sizeError;
    // A bad level size is only reported in the messages; the level still loads and keeps the size
    // GraphicEnv already had.
    if (!read.UpdateLevelSize(sizeError)) {
        found << sizeError;
    }
    read.Select(0);
    read.FileName = path;
    *this = std::move(read);
    messages << found;
    return true;
}

// An object from a section without a name keeps its generated name. Each property gets the type
// its word names, or TypeInteger when the word is unknown.
bool TDevEnv::AddSection(const TLevelSection& section, QStringList& messages, QString& error) {
    TWobObject& object = AddObject();
    if (!section.Name.empty()) {
        object.Name = editors::FromWindows1252(section.Name);
    }
    object.Kind = KindOfWord(editors::FromWindows1252(section.Style));
    object.Source = editors::FromWindows1252(section.Source);
    for (const TLevelProperty& property : section.Properties) {
        TWobProperty read{editors::FromWindows1252(property.Name),
                          editors::FromWindows1252(property.Value), TypeInteger};
        TypeOfWord(editors::FromWindows1252(property.Type), read.Type);
        object.Properties.push_back(std::move(read));
    }
    switch (section.Kind) {
    case TLevelSectionKind::Element:
        object.RefIndex = FindElement(object.Source);
        if (object.RefIndex < 0) {
            messages << QStringLiteral("Impossible de charger %1 car le fichier qui lui est "
                                       "associé est introuvable (%2)")
                            .arg(object.Name, object.Source);
            // A missing element file is only reported; the object stays in the level with RefIndex
            // -1.
            return true;
        }
        // Each element's preview is read once, by the first object that uses it.
        return Elements[object.RefIndex].Loaded || LoadElementPreview(object.RefIndex, error);
    case TLevelSectionKind::Player:
    case TLevelSectionKind::Enemy:
        object.RefIndex = CharacterEntry(object.Source,
                                         appDir +
                                             (section.Kind == TLevelSectionKind::Player
                                                  ? QStringLiteral("data/prs/")
                                                  : QStringLiteral("data/enm/")) +
                                             object.Source,
                                         error);
        return object.RefIndex >= 0;
    default:
        return true;
    }
}

// Reads the size from the background, which must exist. Each dimension is updated on its own;
// error gets the width problem, and gets the height problem only when the width was read
// successfully.
bool TDevEnv::UpdateLevelSize(QString& error) {
    const TWobObject& background = Objects.front();
    QString problem;
    int width = 0;
    int height = 0;
    const bool widthRead = IntProperty(background, QStringLiteral("LevelWidth"), width, problem);
    if (widthRead) {
        GraphicEnv.LevelWidth = width;
    } else {
        error = problem;
    }
    const bool heightRead = IntProperty(background, QStringLiteral("LevelHeight"), height, problem);
    if (heightRead) {
        GraphicEnv.LevelHeight = height;
    } else if (widthRead) {
        error = problem;
    }
    return widthRead && heightRead;
}

bool TDevEnv::AddFromCatalogue(const QString& catalogueLine, QString& error) {
    // Without a selection the object goes at the scroll position rounded to a multiple of 50:
    // ScrollX 130 gives 100. Division truncates toward zero, so -130 gives -100.
    int left = GraphicEnv.ScrollX / 50 * 50;
    int top = GraphicEnv.ScrollY / 50 * 50;
    if (selectedIndex != 0) {
        int width = 0;
        if (!IntProperty(Selected(), QStringLiteral("Left"), left, error) ||
            !IntProperty(Selected(), QStringLiteral("Width"), width, error) ||
            !IntProperty(Selected(), QStringLiteral("Top"), top, error)) {
            return false;
        }
        // With a selection the object goes right next to the current one: Left 200 and Width 64
        // give 264, at the same Top.
        left += width;
    }
    return PlaceFromCatalogue(catalogueLine, left, top, error);
}

// An unknown kind adds nothing and still reports success. The object is built separately and then
// moved into AddObject's slot, taking that slot's generated name and index. ZOrder starts at 0 for
// bounds, 1 for elements, 2 for characters and 3 for enemies.
bool TDevEnv::PlaceFromCatalogue(const QString& catalogueLine, int left, int top, QString& error) {
    const QString kind = catalogueLine.left(3);
    const QString name = catalogueLine.mid(5);
    TWobObject object;
    object.Source = name;
    const auto integer = [&object](const QString& property, int value) {
        SetProperty(object, property, QString::number(value), TypeInteger);
    };
    const auto text = [&object](const QString& property, const QString& value, TPropertyType type) {
        SetProperty(object, property, value, type);
    };
    if (kind == QStringLiteral("elt")) {
        const int index = FindElement(name);
        if (index < 0) {
            error = QStringLiteral("L'élément « %1 » n'est plus dans le catalogue.").arg(name);
            return false;
        }
        if (!Elements[index].Loaded && !LoadElementPreview(index, error)) {
            return false;
        }
        const TWobElement& element = Elements[index];
        object.Kind = KindElement;
        object.RefIndex = index;
        integer(QStringLiteral("Left"), left);
        integer(QStringLiteral("Top"), top);
        integer(QStringLiteral("Width"), element.Width);
        integer(QStringLiteral("Height"), element.Height);
        text(QStringLiteral("DownInf"), QStringLiteral("False"), TypeBoolean);
        integer(QStringLiteral("Down"), 0);
        integer(QStringLiteral("ZOrder"), 1);
        if (element.Teleporter) {
            text(QStringLiteral("TeleportX"), QStringLiteral("1"), TypeString);
            text(QStringLiteral("TeleportY"), QStringLiteral("1"), TypeString);
        }
    } else if (kind == QStringLiteral("bnd")) {
        object.Kind = KindBound;
        integer(QStringLiteral("Left"), left);
        integer(QStringLiteral("Top"), top);
        integer(QStringLiteral("Width"), 50);
        integer(QStringLiteral("Height"), 50);
        integer(QStringLiteral("Down"), 0);
        text(QStringLiteral("DownInf"), QStringLiteral("False"), TypeBoolean);
        integer(QStringLiteral("ZOrder"), 0);
    } else if (kind == QStringLiteral("prs") || kind == QStringLiteral("enm")) {
        TPersPropFrame frame;
        frame.Name = name;
        const QString path = appDir + QStringLiteral("data/%1/").arg(kind) + name;
        // The character file is read on every placement, even when an entry for it already exists;
        // the new read supplies the width and height.
        if (!ReadCharacterPreview(path, frame, error)) {
            return false;
        }
        int entry = -1;
        // If more than one entry has the name, the last one is used. An existing entry is kept as
        // it is, not replaced by the frame just read.
        for (std::size_t i = 0; i < Characters.size(); ++i) {
            if (Characters[i].Name == name) {
                entry = static_cast<int>(i);
            }
        }
        if (entry < 0) {
            Characters.push_back(frame);
            entry = static_cast<int>(Characters.size()) - 1;
        }
        object.Kind = KindCharacter;
        object.RefIndex = entry;
        integer(QStringLiteral("Left"), left);
        integer(QStringLiteral("Top"), top);
        integer(QStringLiteral("Width"), frame.FrameWidth);
        integer(QStringLiteral("Height"), frame.FrameHeight);
        integer(QStringLiteral("ZOrder"), frame.IsEnemy ? 3 : 2);
        text(QStringLiteral("DownInf"), QStringLiteral("False"), TypeBoolean);
        integer(QStringLiteral("Down"), 0);
        if (kind == QStringLiteral("enm")) {
            integer(QStringLiteral("Champ"), 0);
        }
    } else {
        return true;
    }
    TWobObject& added = AddObject();
    object.Name = added.Name;
    object.IndexInList = added.IndexInList;
    added = std::move(object);
    Select(added.IndexInList);
    return true;
}

// Because the background is never in the selection, it can never be deleted. The remaining objects
// keep their order and their IndexInList is renumbered to their new position, but RefIndex values
// are left alone. Afterwards only the background is current.
bool TDevEnv::DeleteSelected(QString& error) {
    if (selection.empty()) {
        error = QStringLiteral("Vous ne pouvez pas supprimer cet objet.");
        return false;
    }
    std::vector<bool> doomed(Objects.size(), false);
    for (const int index : selection) {
        doomed[static_cast<std::size_t>(index)] = true;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (doomed[i]) {
            continue;
        }
        if (kept != i) {
            Objects[kept] = std::move(Objects[i]);
            Objects[kept].IndexInList = static_cast<int>(kept);
        }
        ++kept;
    }
    Objects.resize(kept);
    Select(0);
    return true;
}

// Moves every object whose Left is at least the current object's Left, including the current
// object itself, 50 to the right. With the current object at 100, objects at 100, 150 and 90 end
// up at 150, 200 and 90. Every Left is parsed first, so a bad value stops the method before
// anything changes.
bool TDevEnv::ShiftRight(QString& error) {
    int from = 0;
    if (!HasProperty(Selected(), QStringLiteral("Left"))) {
        return true;
    }
    if (!IntProperty(Selected(), QStringLiteral("Left"), from, error)) {
        return false;
    }
    std::vector<int> lefts(Objects.size(), 0);
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (HasProperty(Objects[i], QStringLiteral("Left")) &&
            !IntProperty(Objects[i], QStringLiteral("Left"), lefts[i], error)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (HasProperty(Objects[i], QStringLiteral("Left")) && lefts[i] >= from) {
            SetProperty(Objects[i], QStringLiteral("Left"), QString::number(lefts[i] + 50),
                        FindProperty(Objects[i], QStringLiteral("Left")).Type);
        }
    }
    return true;
}

// The copy is placed right next to the original, keeping its property types: Left 100 with Width
// 40 gives a copy at Left 140. The copy then becomes the only selected object.
bool TDevEnv::CopySelected(QString& error) {
    if (selectedIndex == 0) {
        return true;
    }
    int left = 0;
    int width = 0;
    if (!IntProperty(Selected(), QStringLiteral("Left"), left, error) ||
        !IntProperty(Selected(), QStringLiteral("Width"), width, error)) {
        return false;
    }
    TWobObject copy = Selected();
    SetProperty(copy, QStringLiteral("Left"), QString::number(left + width),
                FindProperty(copy, QStringLiteral("Left")).Type);
    TWobObject& added = AddObject();
    copy.Name = added.Name;
    copy.IndexInList = added.IndexInList;
    added = std::move(copy);
    Select(added.IndexInList);
    return true;
}

bool TDevEnv::MoveSelected(int dx, int dy, QString& error) {
    for (const int index : selection) {
        TWobObject& object = Objects[static_cast<std::size_t>(index)];
        for (const auto& [name, delta] :
             {std::pair{QStringLiteral("Left"), dx}, std::pair{QStringLiteral("Top"), dy}}) {
            int value = 0;
            // A zero delta skips that axis, so an object without Top can still be moved sideways.
            if (delta == 0) {
                continue;
            }
            if (!IntProperty(object, name, value, error)) {
                return false;
            }
            SetProperty(object, name, QString::number(value + delta),
                        FindProperty(object, name).Type);
        }
    }
    return true;
}

// The background goes first because the reading side treats the first object as the background,
// and Paste drops it.
QStringList TDevEnv::SelectionLines() const {
    TDevEnv picked(appDir);
    picked.Objects.push_back(Objects.front());
    for (const int index : selection) {
        picked.Objects.push_back(Objects[static_cast<std::size_t>(index)]);
    }
    return picked.LevelLines();
}

// KindOther objects, saved as Enm, are looked up among the elements just like KindElement objects.
// For characters, the folder comes from the file extension with case ignored; any other extension
// gives an entry with no picture.
bool TDevEnv::AttachSource(TWobObject& object, QString& error) {
    object.RefIndex = -1;
    if (object.Kind == KindElement || object.Kind == KindOther) {
        object.RefIndex = FindElement(object.Source);
        if (object.RefIndex < 0) {
            error =
                QStringLiteral("L'élément « %1 » n'est pas dans le catalogue.").arg(object.Source);
            return false;
        }
        return Elements[object.RefIndex].Loaded || LoadElementPreview(object.RefIndex, error);
    }
    if (object.Kind == KindCharacter) {
        const QString extension = object.Source.right(4).toLower();
        const QString folder = extension == QStringLiteral(".prs")   ? QStringLiteral("prs")
                               : extension == QStringLiteral(".enm") ? QStringLiteral("enm")
                                                                     : QString();
        const QString path = folder.isEmpty()
                                 ? QString()
                                 : appDir + QStringLiteral("data/%1/").arg(folder) + object.Source;
        object.RefIndex = CharacterEntry(object.Source, path, error);
        return object.RefIndex >= 0;
    }
    return true;
}

// Reads the text without a path and ignores its messages, then drops the first object, which is
// the background.
bool TDevEnv::Paste(const QStringList& lines, QPoint topLeft, QString& error) {
    TDevEnv read(appDir);
    QStringList ignored;
    if (!read.ReadLevelLines(lines, QString(), ignored, error)) {
        return false;
    }
    std::vector<TWobObject> pasted(read.Objects.begin() + 1, read.Objects.end());
    if (pasted.empty()) {
        return true;
    }
    // The smallest Left and the smallest Top across all pasted objects. Each object is shifted by
    // topLeft minus this corner, so the group keeps its layout with its top-left at topLeft:
    // objects at (300, 200) and (350, 260) pasted at (40, 0) land at (40, 0) and (90, 60).
    QPoint corner(INT_MAX, INT_MAX);
    for (const TWobObject& object : pasted) {
        int left = 0;
        int top = 0;
        if (!IntProperty(object, QStringLiteral("Left"), left, error) ||
            !IntProperty(object, QStringLiteral("Top"), top, error)) {
            return false;
        }
        corner = {std::min(corner.x(), left), std::min(corner.y(), top)};
    }
    // A paste that fails leaves no new character entry behind.
    const std::size_t charactersBefore = Characters.size();
    std::vector<int> added;
    for (TWobObject& object : pasted) {
        // Every object is attached and shifted before any is added, so a failure part way adds no
        // objects.
        if (!AttachSource(object, error)) {
            Characters.resize(charactersBefore);
            return false;
        }
        for (const auto& [name, shift] :
             {std::pair{QStringLiteral("Left"), topLeft.x() - corner.x()},
              std::pair{QStringLiteral("Top"), topLeft.y() - corner.y()}}) {
            SetProperty(object, name,
                        QString::number(FindProperty(object, name).Value.toInt() + shift),
                        FindProperty(object, name).Type);
        }
        // The index each object will get when the objects are appended in order after the current
        // ones.
        added.push_back(static_cast<int>(Objects.size()) + static_cast<int>(added.size()));
    }
    for (TWobObject& object : pasted) {
        TWobObject& slot = AddObject();
        object.Name = slot.Name;
        object.IndexInList = slot.IndexInList;
        slot = std::move(object);
    }
    SelectAll(added);
    return true;
}

// Fails unless all four of Left, Top, Width and Height are integers.
bool TDevEnv::ObjectBox(int index, QRect& box) const {
    const TWobObject& object = Objects[static_cast<std::size_t>(index)];
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString ignored;
    if (!IntProperty(object, QStringLiteral("Left"), left, ignored) ||
        !IntProperty(object, QStringLiteral("Top"), top, ignored) ||
        !IntProperty(object, QStringLiteral("Width"), width, ignored) ||
        !IntProperty(object, QStringLiteral("Height"), height, ignored)) {
        return false;
    }
    box = QRect(left, top, width, height);
    return true;
}

// Bounds are always on layer 0. Any other object uses its ZOrder when that is an integer from 0 to
// 4, and -1 otherwise.
int TDevEnv::LayerOf(const TWobObject& object) {
    if (object.Kind == KindBound) {
        return 0;
    }
    int layer = 0;
    QString ignored;
    if (!IntProperty(object, QStringLiteral("ZOrder"), layer, ignored) || layer < 0 || layer > 4) {
        return -1;
    }
    return layer;
}

// An object with no valid layer can always be picked. Otherwise its layer must be shown and not
// locked.
bool TDevEnv::Pickable(const TWobObject& object) const {
    const int layer = LayerOf(object);
    return layer < 0 || (GraphicEnv.LayerShown[static_cast<std::size_t>(layer)] &&
                         !GraphicEnv.LayerLocked[static_cast<std::size_t>(layer)]);
}

// The background, at index 0, is never included. An object whose box cannot be read is skipped.
std::vector<int> TDevEnv::ObjectsIn(const QRect& area) const {
    std::vector<int> found;
    for (std::size_t i = 1; i < Objects.size(); ++i) {
        QRect box;
        if (Pickable(Objects[i]) && ObjectBox(static_cast<int>(i), box) && box.intersects(area)) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// Any value other than "True", including an empty one, becomes "True". The property keeps its
// type.
void TDevEnv::ToggleDownInf() {
    const QString name = QStringLiteral("DownInf");
    if (!HasProperty(Selected(), name)) {
        return;
    }
    const TWobProperty property = FindProperty(Selected(), name);
    SetProperty(Selected(), name,
                property.Value == QStringLiteral("True") ? QStringLiteral("False")
                                                         : QStringLiteral("True"),
                property.Type);
}

// Objects without ZOrder are skipped. An unreadable ZOrder stops the method, leaving the objects
// handled before it already changed.
bool TDevEnv::LowerZOrder(QString& error) {
    const QString name = QStringLiteral("ZOrder");
    for (const int index : selection) {
        TWobObject& object = Objects[static_cast<std::size_t>(index)];
        if (!HasProperty(object, name)) {
            continue;
        }
        int layer = 0;
        if (!IntProperty(object, name, layer, error)) {
            return false;
        }
        // Layers run from 4 at the back to 1 in front; stepping past the front wraps to the back.
        layer = layer - 1 < 1 ? 4 : layer - 1;
        SetProperty(object, name, QString::number(layer), FindProperty(object, name).Type);
    }
    return true;
}

// The result never drops below 0: Down 2 with delta -5 gives 0.
bool TDevEnv::ChangeDown(int delta, QString& error) {
    const QString name = QStringLiteral("Down");
    if (!HasProperty(Selected(), name)) {
        return true;
    }
    int down = 0;
    if (!IntProperty(Selected(), name, down, error)) {
        return false;
    }
    SetProperty(Selected(), name, QString::number(std::max(0, down + delta)),
                FindProperty(Selected(), name).Type);
    return true;
}

std::vector<int> TDevEnv::ObjectsAt(int x, int y) const {
    // Converts view coordinates into level coordinates.
    const int levelX = x + GraphicEnv.ScrollX;
    const int levelY = y + GraphicEnv.ScrollY;
    // (layer, index): the front layer first, and within a layer the object drawn last first.
    // Objects on no drawn layer come after every layer.
    std::vector<std::pair<int, int>> hits;
    for (std::size_t i = 1; i < Objects.size(); ++i) {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        QString ignored;
        if (IntProperty(Objects[i], QStringLiteral("Left"), left, ignored) &&
            IntProperty(Objects[i], QStringLiteral("Top"), top, ignored) &&
            IntProperty(Objects[i], QStringLiteral("Width"), width, ignored) &&
            IntProperty(Objects[i], QStringLiteral("Height"), height, ignored) &&
            Pickable(Objects[i]) && left < levelX && levelX < left + width && top < levelY &&
            levelY < top + height) {
            int layer = 5;
            if (!IntProperty(Objects[i], QStringLiteral("ZOrder"), layer, ignored) || layer < 0 ||
                layer > 4) {
                layer = 5;
            }
            // The index is stored negated so an ascending sort puts the higher index first within
            // a layer: (1, -4), (1, -7) and (5, -2) sort to 7, 4, 2.
            hits.emplace_back(layer, -static_cast<int>(i));
        }
    }
    std::sort(hits.begin(), hits.end());
    std::vector<int> found;
    found.reserve(hits.size());
    for (const auto& hit : hits) {
        found.push_back(-hit.second);
    }
    return found;
}

// Returns 0, the background, when no object is under the point.
int TDevEnv::ObjectAt(int x, int y) const {
    const std::vector<int> found = ObjectsAt(x, y);
    return found.empty() ? 0 : found.front();
}

// Changes only the value; the property's type stays as it was. An index outside the current
// object's properties is ignored.
void TDevEnv::SetPropertyValue(int propertyIndex, const QString& value) {
    std::vector<TWobProperty>& properties = Selected().Properties;
    if (propertyIndex >= 0 && propertyIndex < static_cast<int>(properties.size())) {
        properties[propertyIndex].Value = value;
    }
}

// Only selectedIndex is stored, not the selection itself, so a restore selects just that one
// object.
TDocumentState TDevEnv::State() const {
    return {Objects, nameCounter, selectedIndex};
}

// Select clamps the stored index to the restored objects. Characters, Elements and the caches are
// left as they are.
void TDevEnv::RestoreState(const TDocumentState& state) {
    Objects = state.Objects;
    nameCounter = state.NameCounter;
    Select(state.SelectedIndex);
}

void TDevEnv::RestoreState(TDocumentState&& state) {
    Objects = std::move(state.Objects);
    nameCounter = state.NameCounter;
    Select(state.SelectedIndex);
}

// Cached under the path as given, before it is resolved. A picture that fails to load is cached as
// a null image, so it is not tried again until NewLevel clears the cache.
QImage TDevEnv::Picture(const QString& path) const {
    const auto cached = pictures.constFind(path);
    if (cached != pictures.constEnd()) {
        return *cached;
    }
    const QImage picture(editors::ResolveContentPath(path));
    pictures.insert(path, picture);
    return picture;
}

// The colour key is applied to the whole picture before frame 0 is cut at (FrameSep, FrameSep),
// the same order used for elements. The result is cached by entry index, even when it is null.
QImage TDevEnv::CharacterImage(int index) const {
    if (index < 0 || index >= static_cast<int>(Characters.size())) {
        return QImage();
    }
    const auto cached = characterImages.constFind(index);
    if (cached != characterImages.constEnd()) {
        return *cached;
    }
    const TPersPropFrame& frame = Characters[index];
    QImage image;
    const QImage picture = Picture(frame.PicturePath);
    if (!picture.isNull()) {
        const QImage keyed =
            frame.Transparent ? WithColourKey(picture, QPoint(frame.TransColorX, frame.TransColorY))
                              : picture;
        image = keyed.copy(frame.FrameSep, frame.FrameSep, frame.FrameWidth, frame.FrameHeight);
    }
    characterImages.insert(index, image);
    return image;
}

// Marks in white each non-black pixel that touches a black pixel or the picture's edge; all other
// pixels are black. A filled 3 by 3 square gives a white ring of 8 pixels around a black centre.
QImage TDevEnv::BoundOutline(const QString& path) const {
    const auto cached = outlines.constFind(path);
    if (cached != outlines.constEnd()) {
        return *cached;
    }
    // Converting a null picture gives a null image, which the check below turns into an empty
    // outline.
    const QImage picture = Picture(path).convertToFormat(QImage::Format_RGB32);
    QImage outline;
    if (!picture.isNull()) {
        outline = QImage(picture.size(), QImage::Format_RGB32);
        outline.fill(Qt::black);
        const auto set = [&picture](int x, int y) {
            // Points outside the picture count as unset, so non-black pixels along the edge always
            // become part of the outline.
            return x >= 0 && y >= 0 && x < picture.width() && y < picture.height() &&
                   (picture.pixel(x, y) & RGB_MASK) != 0;
        };
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (set(x, y) &&
                    (!set(x - 1, y) || !set(x + 1, y) || !set(x, y - 1) || !set(x, y + 1))) {
                    outline.setPixel(x, y, RGB_MASK);
                }
            }
        }
    }
    outlines.insert(path, outline);
    return outline;
}

} // namespace stagesmith
