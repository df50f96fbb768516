#pragma once
// Real mouse and key events on an object list control (a CListCtrl over a
// QTableWidget) in an open dialog: cells, headings, the cell editor.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "QlmTypeKeys.h"
#include "platform/gui/CListCtrl.h"

namespace ListEvents {

inline QTableWidget& Table(const CListCtrl& list) { return *static_cast<QTableWidget*>(list.GetSafeHwnd()); }

// The centre of cell (row, column) in the table's viewport.
inline QPoint CellCentre(const CListCtrl& list, int row, int column) {
  return Table(list).visualRect(Table(list).model()->index(row, column)).center();
}

inline void Click(const CListCtrl& list, int row, int column) {
  QTest::mouseClick(Table(list).viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(list, row, column));
  QApplication::processEvents();
}

inline void ClickHeading(const CListCtrl& list, int column) {
  QHeaderView& header = *Table(list).horizontalHeader();
  const int x = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
  QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header.height() / 2));
  QApplication::processEvents();
}

// The open cell editor, null for none.
inline QLineEdit* Editor(const CListCtrl& list) {
  for (QLineEdit* edit : Table(list).findChildren<QLineEdit*>()) {
    if (edit->isVisible()) return edit;
  }
  return nullptr;
}

// Keys typed into the widget with the focus.
inline void Type(const QString& text) { QlmTypeKeys(QApplication::focusWidget(), text); }
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QApplication::processEvents();
}

}  // namespace ListEvents
