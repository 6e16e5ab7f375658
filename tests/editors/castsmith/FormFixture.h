#pragma once

#include "editors/castsmith/MainForm.h"
#include "editors/common/EditorFiles.h"
#include "support/ScriptedDialogs.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace castsmith {

// Scripted dialogs whose save dialog gives a name typed without extension the default one, as
// the real dialog does, and remembers which it was given.
class SavingDialogs : public ScriptedDialogs {
  public:
    QString SaveFile(QWidget* parent, const QString& title, const QString& suggested,
                     const QString& filter, const QString& defaultSuffix) override {
        lastSuffix = defaultSuffix;
        const QString path =
            ScriptedDialogs::SaveFile(parent, title, suggested, filter, defaultSuffix);
        return path.isEmpty() || QFileInfo(path).suffix().size() ? path
                                                                 : path + '.' + defaultSuffix;
    }
    QString lastSuffix;
};

// A shown character editor whose dialogs are scripted, and what tests do with it.
class FormFixture : public testing::Test {
  protected:
    FormFixture() { form.show(); }

    template <typename T> T* Find(const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void ShowPage(CharacterWindow::Page page) {
        form.findChild<QTabWidget*>()->setCurrentIndex(page);
    }

    // Replaces the text of an edit as a user would, then leaves it with Return.
    void Type(const char* name, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void ClickType(int id) { Find<QButtonGroup>("rdgPlayerType")->button(id)->click(); }

    void AddMovements(const QStringList& names) {
        ShowPage(CharacterWindow::kPageMouvements);
        for (const QString& name : names) {
            Find<QLineEdit>("edtMoveName")->setText(name);
            Find<QPushButton>("AddMoveButton")->click();
        }
    }

    // A sprite made from a picture of the demo content.
    void AddSprite(const char* picture) {
        ShowPage(CharacterWindow::kPageSprites);
        dialogs.openFiles.push_back(editors::DataDir() + QStringLiteral("bmp/") +
                                    QString::fromLatin1(picture));
        Find<QPushButton>("AddSpriteButton")->click();
    }

    QStringList MovementNames() const {
        QStringList names;
        for (const TMouvement& m : form.Perso().Mouvements) {
            names << m.Name;
        }
        return names;
    }

    SavingDialogs dialogs;
    CharacterWindow form{dialogs};
};

} // namespace castsmith
