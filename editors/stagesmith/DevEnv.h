#pragma once

// The level editor's document: the placed objects with their typed properties, the catalogue of
// placeable files with the previews read from them, and the level file format both ways.
//
// Nothing here draws or asks the user: commands return false with a French message when they
// cannot be done, and leave the document as it was.

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

struct TLevelSection;

namespace stagesmith {

enum TObjectKind : unsigned char {
    KindElement = 0,
    KindBound = 1,
    KindCharacter = 2,
    KindOther = 3
};

enum TPropertyType : unsigned char {
    TypePath = 0,
    TypeFile = 1,
    TypeString = 2,
    TypeBoolean = 3,
    TypeInteger = 4
};

QString KindWord(TObjectKind kind);
QString TypeWord(TPropertyType type);

// Decimal with an optional sign, nothing else, within 32 bits.
bool ParseInteger(const QString& text, int& value);

struct TGraphicEnv {
    int LevelWidth = 0;
    int LevelHeight = 0;
    int ScrollX = 0;
    int ScrollY = 0;
    int ViewHeight = 600;
    int ViewWidth = 800;
    // Per layer, 0 the bounds and 1 to 4 the object layers from front to back: whether it is
    // drawn, and whether a click or a band may take its objects.
    std::array<bool, 5> LayerShown{true, true, true, true, true};
    std::array<bool, 5> LayerLocked{};
};

struct TWobProperty {
    QString Name;
    QString Value;
    TPropertyType Type = TypeString;

    bool operator==(const TWobProperty&) const = default;
};

struct TWobObject {
    TObjectKind Kind = KindElement;
    QString Name;
    QString Source;
    int RefIndex = -1;
    std::vector<TWobProperty> Properties;
    int IndexInList = 0;

    bool operator==(const TWobObject&) const = default;
};

struct TWobElement {
    QString FileName;
    int Width = 0;
    int Height = 0;
    QString BitmapFile;
    bool UsesTransparency = false;
    int TransX = 0;
    int TransY = 0;
    // Frame 0 of the picture as the level shows it, its transparent colour already cleared.
    QImage Bitmap;
    bool Loaded = false;
    bool Animated = false;
    bool Teleporter = false;
    int FramesCount = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int FrameSeparator = 0;
};

struct TPersPropFrame {
    bool IsEnemy = false;
    QString Name;
    QString PicturePath;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int TransColorX = 0;
    int TransColorY = 0;
    int FrameSep = 0;
    bool Transparent = false;
};

// What undo needs to put a change back: the level's objects, the name counter and the selection.
struct TDocumentState {
    std::vector<TWobObject> Objects;
    int NameCounter = 0;
    int SelectedIndex = 0;

    bool operator==(const TDocumentState&) const = default;
};

class TDevEnv {
  public:
    // appDir: the folder that holds data/, ending with '/'.
    explicit TDevEnv(QString appDir);

    QString FileName;
    std::vector<TWobObject> Objects;
    std::vector<TWobElement> Elements;
    std::vector<TPersPropFrame> Characters;
    TGraphicEnv GraphicEnv;

    const QString& AppDir() const { return appDir; }
    QString DataDir() const { return appDir + QStringLiteral("data/"); }

    // The catalogue lines: "bnd: ", "elt: ", "prs: ", "enm: " groups in that order.
    const QStringList& Catalogue() const { return catalogue; }

    TWobObject& Selected() { return Objects[selectedIndex]; }
    const TWobObject& Selected() const { return Objects[selectedIndex]; }
    int SelectedIndex() const { return selectedIndex; }
    // Selects one object alone (none but the background for 0).
    void Select(int index);
    // Every selected object, in list order; the background is never among them. The one
    // selected last is SelectedIndex(), whose properties the window shows.
    const std::vector<int>& Selection() const { return selection; }
    // Adds the object to the selection, or takes it out when it is in.
    void ToggleSelected(int index);
    void SelectAll(const std::vector<int>& indices);

    TWobObject& AddObject();
    static TWobProperty FindProperty(const TWobObject& object, const QString& name);
    static bool HasProperty(const TWobObject& object, const QString& name);
    static void SetProperty(TWobObject& object, const QString& name, const QString& value,
                            TPropertyType type);
    // The integer value of a property; false with a message naming the property when it is
    // missing or not a number.
    static bool IntProperty(const TWobObject& object, const QString& name, int& value,
                            QString& error);

    void RebuildCatalogue();
    bool LoadElementPreview(int index, QString& error);
    bool ReadCharacterPreview(const QString& path, TPersPropFrame& frame, QString& error) const;

    // The new level of the editor's start.
    void NewLevel();

    QStringList LevelLines() const;
    bool WriteLevel(QString& error) const;
    // Reads a level into a fresh document, as the game reads it; on failure (a file the game
    // refuses, an element or character file that cannot be read) this document is left
    // untouched. messages receives one line per object whose element the catalogue lacks and
    // per section the game skips, which is not kept.
    bool ReadLevel(const QString& path, QStringList& messages, QString& error);
    bool ReadLevelLines(const QStringList& lines, const QString& path, QStringList& messages,
                        QString& error);

    // Editing commands.
    bool AddFromCatalogue(const QString& catalogueLine, QString& error);
    // Places a new object of the catalogue line with its top-left corner at (left, top).
    bool PlaceFromCatalogue(const QString& catalogueLine, int left, int top, QString& error);
    // Deletes every selected object.
    bool DeleteSelected(QString& error);
    bool ShiftRight(QString& error);
    bool CopySelected(QString& error);
    // Moves every selected object.
    bool MoveSelected(int dx, int dy, QString& error);
    // The selected objects as level lines, for the clipboard.
    QStringList SelectionLines() const;
    // Adds the objects of clipboard lines (from this level or another one) with fresh names,
    // the top-left corner of the whole group at topLeft, and selects them.
    bool Paste(const QStringList& lines, QPoint topLeft, QString& error);
    // The object's rectangle in level pixels; false when a value is missing or not a number.
    bool ObjectBox(int index, QRect& box) const;
    // The layer an object is drawn on (0 for a bound); -1 when it is on none.
    static int LayerOf(const TWobObject& object);
    // Every object a click or a band may take (its layer shown and not locked) that touches the
    // rectangle, in list order.
    std::vector<int> ObjectsIn(const QRect& area) const;
    void ToggleDownInf();
    // Every selected object one layer nearer the front, the front one going to the back.
    bool LowerZOrder(QString& error);
    bool ChangeDown(int delta, QString& error);
    // Every object under the point (x, y) of the view, the one drawn on top first: the front
    // layer before the back ones, and within a layer the later in the list first.
    std::vector<int> ObjectsAt(int x, int y) const;
    // The object a click at (x, y) of the view picks: the topmost under the point, the
    // background when none.
    int ObjectAt(int x, int y) const;
    void SetPropertyValue(int propertyIndex, const QString& value);

    // The background's Picture, LevelWidth and LevelHeight into GraphicEnv; false with a message
    // when a size is not a number.
    bool UpdateLevelSize(QString& error);

    // The counter behind the default names of new objects.
    int NameCounter() const { return nameCounter; }
    TDocumentState State() const;
    void RestoreState(const TDocumentState& state);
    void RestoreState(TDocumentState&& state);

    // Pictures read for drawing, kept until the next level is opened. A null image when the
    // file cannot be read.
    QImage Picture(const QString& path) const;
    // Frame 0 of a character's first picture with its transparent colour cleared.
    QImage CharacterImage(int index) const;
    // The edge of a bound picture's shape: its set pixels that touch an unset one or the
    // picture's border, white on black; a null image when the picture cannot be read.
    QImage BoundOutline(const QString& path) const;

  private:
    bool ReadLevelText(const std::vector<std::string>& lines, const QString& path,
                       QStringList& messages, QString& error);
    // Appends the object of a section the game places, with its element or character entry.
    bool AddSection(const TLevelSection& section, QStringList& messages, QString& error);
    QString NextName();
    QString ElementPath(const QString& name) const;
    int FindElement(const QString& fileName) const;
    int CharacterEntry(const QString& source, const QString& path, QString& error);
    // Finds the element or character entry an object's source names in this document.
    bool AttachSource(TWobObject& object, QString& error);
    bool Pickable(const TWobObject& object) const;

    QString appDir;
    QStringList catalogue;
    int nameCounter = 0;
    int selectedIndex = 0;
    std::vector<int> selection;
    mutable QHash<QString, QImage> pictures;
    mutable QHash<int, QImage> characterImages;
    mutable QHash<QString, QImage> outlines;
};

} // namespace stagesmith
