#pragma once

#include "editors/common/Dialogs.h"

#include <deque>
#include <optional>
#include <vector>

// The dialogs of a test: every answer is scripted beforehand and used in order, every dialog
// shown is recorded. A file, confirmation, question or input dialog with no answer left fails the
// test and answers as a cancel would.
class ScriptedDialogs : public editors::Dialogs {
  public:
    enum class Kind { OpenFile, SaveFile, Message, Confirm, Question, Input };
    struct Shown {
        Kind kind;
        QString title;
        QString text; // the message, question or input label; the filter of a file dialog
    };

    std::deque<QString> openFiles;             // empty string: the user cancels
    std::deque<QString> saveFiles;             // empty string: the user cancels
    std::deque<bool> confirms;                 // for Confirm: true is "OK"
    std::deque<editors::Answer> answers;       // for Question
    std::deque<std::optional<QString>> inputs; // nullopt: the user cancels

    std::vector<Shown> shown;

    // The texts of the messages shown, in order.
    QStringList Messages() const;

    QString OpenFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override;
    QString SaveFile(QWidget* parent, const QString& title, const QString& suggested,
                     const QString& filter, const QString& defaultSuffix) override;
    void Message(QWidget* parent, const QString& title, const QString& text,
                 editors::MessageKind kind) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    editors::Answer Question(QWidget* parent, const QString& title, const QString& text,
                             bool withCancel) override;
    bool Input(QWidget* parent, const QString& title, const QString& label,
               QString& value) override;
};
