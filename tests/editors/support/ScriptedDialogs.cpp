/*
 * Each dialog call first records itself in shown. A call that takes an answer then pops the next
 * one from its own queue, so answers are used in the order they were scripted. When a queue is
 * empty, Next adds a test failure and the caller falls back to the answer a cancel would give.
 */
#include "ScriptedDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The front value is moved out and then popped, so the queue works first in, first out; an empty
// queue yields nullopt after the failure.
template <typename T> std::optional<T> Next(std::deque<T>& queue, const QString& title) {
    if (queue.empty()) {
        ADD_FAILURE() << "unscripted dialog \"" << title.toStdString() << "\"";
        return std::nullopt;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

// Only message dialogs are kept; for them the text field holds the message itself.
QStringList ScriptedDialogs::Messages() const {
    QStringList texts;
    for (const Shown& dialog : shown) {
        if (dialog.kind == Kind::Message) {
            texts.append(dialog.text);
        }
    }
    return texts;
}

QString ScriptedDialogs::OpenFile(QWidget*, const QString& title, const QString&,
                                  const QString& filter) {
    // For file dialogs the filter is stored in the text field; the folder and the suggested name
    // are not recorded.
    shown.push_back({Kind::OpenFile, title, filter});
    return Next(openFiles, title).value_or(QString());
}

QString ScriptedDialogs::SaveFile(QWidget*, const QString& title, const QString&,
                                  const QString& filter, const QString&) {
    shown.push_back({Kind::SaveFile, title, filter});
    return Next(saveFiles, title).value_or(QString());
}

void ScriptedDialogs::Message(QWidget*, const QString& title, const QString& text,
                              editors::MessageKind) {
    shown.push_back({Kind::Message, title, text});
}

bool ScriptedDialogs::Confirm(QWidget*, const QString& title, const QString& text) {
    shown.push_back({Kind::Confirm, title, text});
    // With no answer left this returns false, the same as "Annuler".
    return Next(confirms, title).value_or(false);
}

editors::Answer ScriptedDialogs::Question(QWidget*, const QString& title, const QString& text,
                                          bool withCancel) {
    shown.push_back({Kind::Question, title, text});
    // The fallback is Cancel when the question offers it, and No otherwise.
    const editors::Answer answer =
        Next(answers, title).value_or(withCancel ? editors::Answer::Cancel : editors::Answer::No);
    // A scripted Cancel for a question without that button is a scripting mistake: the test fails
    // and No is returned instead.
    if (!withCancel && answer == editors::Answer::Cancel) {
        ADD_FAILURE() << "\"Annuler\" scripted for a question without it: \"" << text.toStdString()
                      << "\"";
        return editors::Answer::No;
    }
    return answer;
}

bool ScriptedDialogs::Input(QWidget*, const QString& title, const QString& label, QString& value) {
    shown.push_back({Kind::Input, title, label});
    // Next yields an optional of an optional here; value_or(nullopt) flattens it, so an empty
    // queue and a scripted nullopt both mean cancel and leave value unchanged.
    const std::optional<QString> typed = Next(inputs, title).value_or(std::nullopt);
    if (!typed) {
        return false;
    }
    value = *typed;
    return true;
}
