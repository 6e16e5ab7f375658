/*
 * Builds the "A propos..." dialog: a framed panel with the product name in a larger bold font
 * above the editor's name, and an OK button below that hides the dialog.
 */
#include "editors/common/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editors {

AboutBox::AboutBox(const QString& editorName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("A propos..."));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* product = new QLabel(QStringLiteral("WOBBLEWICK"), panel);
    QFont big = product->font();
    big.setBold(true);
    // The product name is drawn six points larger than the label's default font.
    big.setPointSize(big.pointSize() + 6);
    product->setFont(big);
    auto* purpose = new QLabel(editorName, panel);
    purpose->setObjectName(QStringLiteral("editorNameLabel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(product, 0, Qt::AlignCenter);
    panelLayout->addWidget(purpose, 0, Qt::AlignCenter);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    // OK hides the dialog rather than closing it, so the same box can be opened again from the
    // Aide menu.
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // Fixes the dialog to the size its layout asks for, so it cannot be resized.
    setFixedSize(sizeHint());
}

} // namespace editors
