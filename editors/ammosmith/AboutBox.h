#pragma once

#include <QDialog>

// "A propos...": the product name and the program's purpose, and an OK button that hides it.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
