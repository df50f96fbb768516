/*
 * Reads a combo box's entry texts in list order, and makes an entry current through simulated
 * keys, so the box reacts as it would to a user.
 */
#include "QlmComboEntries.h"

#include <QTest>
#include <QWidget>

#include "platform/gui/CComboBox.h"

std::vector<std::string> QlmComboEntries(const CComboBox& combo) {
  std::vector<std::string> entries;
  for (int index = 0; index < combo.GetCount(); ++index) {
    CString text;
    combo.GetLBText(index, text);
    entries.push_back(text.Str());
  }
  return entries;
}

void QlmChooseComboEntry(CComboBox& combo, int index) {
  QWidget* widget = combo.GetSafeHwnd();
  widget->setFocus();
  // Home moves to entry 0, then each Down press moves one entry further; for index 0 only Home is
  // sent.
  QTest::keyClick(widget, Qt::Key_Home);
  for (int step = 0; step < index; ++step) QTest::keyClick(widget, Qt::Key_Down);
}
