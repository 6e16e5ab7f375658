#pragma once

// The catalogue list of the "Éléments" group: its lines can be dragged into the level view, and
// a name too long for the list is cut in its middle (the whole line is its tooltip).

#include <QListWidget>

namespace stagesmith {

class TCatalogueList : public QListWidget {
  public:
    explicit TCatalogueList(QWidget* parent);

  protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

} // namespace stagesmith
