#include "editors/stagesmith/CatalogueList.h"

#include "editors/stagesmith/LevelView.h"

#include <QMimeData>
#include <QStyledItemDelegate>
#include <algorithm>

namespace stagesmith {

namespace {

// Lines no wider than the list, so that a long name is cut in its middle rather than at its end.
class TFittingLines : public QStyledItemDelegate {
  public:
    explicit TFittingLines(QListWidget* owner) : QStyledItemDelegate(owner), list(owner) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::min(size.width(), list->viewport()->width()));
        return size;
    }

  private:
    QListWidget* list;
};

} // namespace

TCatalogueList::TCatalogueList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TFittingLines(this));
}

QMimeData* TCatalogueList::mimeData(const QList<QListWidgetItem*>& items) const {
    auto* dragged = new QMimeData;
    if (!items.isEmpty()) {
        dragged->setData(CatalogueMime, items.first()->text().toUtf8());
    }
    return dragged;
}

} // namespace stagesmith
