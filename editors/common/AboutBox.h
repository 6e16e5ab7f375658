#pragma once

// "A propos...": the product name, what the editor edits, and an OK button that hides the box.

#include <QDialog>

namespace editors {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    AboutBox(const QString& editorName, QWidget* parent);
};

} // namespace editors
