/*
 * Flattens a list control into one string per row, its cells in column order joined by "|", so
 * cells "a" and "b" give "a|b".
 */
#include "QlmListRows.h"

std::vector<std::string> QlmListRows(const CListCtrl& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string text;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
      // Column 0 gets no leading separator.
      text += std::string(column ? "|" : "") + list.GetItemText(row, column).Str();
    }
    rows.push_back(text);
  }
  return rows;
}
