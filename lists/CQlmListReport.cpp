/*
 * Prints a CQlmListReport. Print lets the user choose a printer and hands the job to PrintOn,
 * which scales the painter so one unit is a hundredth of an inch, measures the printable area in
 * those units and lays the rows out page by page. Each page gets its frame and head from
 * DrawPageHead, then up to RowsPerPage rows, clipped to the inside of the frame.
 */
#include "lists/CQlmListReport.h"

#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>

#include "platform/gui/CPrintDialog.h"
#include "platform/gui/QlmTextOut.h"

namespace {

// Hundredths of an inch: the frame's distance from the printable area's
// edges, the title band's bottom, the patient, header and first row lines,
// and the distance between rows.
constexpr int Margin = 50;
constexpr int TitleBottom = 110;
constexpr int PatientY = 190;
constexpr int PatientX = 60;
constexpr int HeaderY = 250;
constexpr int FirstRowY = 280;
constexpr int RowPitch = 20;

const char* const Face = "Times New Roman";

QString Text(const CString& text) { return QString::fromStdString(text.Str()); }

}  // namespace

void CQlmListReport::Print() const {
  CPrintDialog dialog(TRUE);
  if (dialog.ChoosePrinter()) dialog.RunJob([this](QPrinter& printer) { return this->PrintOn(printer); });
}

// Rows start at FirstRowY and must stay above the frame's bottom: a page 1000 units tall gives
// (1000 - 50 - 280) / 20 = 33 rows, and a page too short for one row gives 0, never a negative
// count.
int CQlmListReport::RowsPerPage(int height) { return std::max(0, (height - Margin - FirstRowY) / RowPitch); }

bool CQlmListReport::PrintOn(QPrinter& printer) const {
  printer.setDocName(Text(this->DocumentName));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int dpi = printer.resolution();
  // After this scaling every constant here is in hundredths of an inch; width and height are
  // converted the same way so the frame follows the printable area.
  painter.scale(dpi / 100.0, dpi / 100.0);
  const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
  const int width = area.width() * 100 / dpi;
  const int height = area.height() * 100 / dpi;
  const size_t perPage = size_t(RowsPerPage(height));
  size_t next = 0;
  // The first page is printed even with no rows, so an empty list still gives a page with its
  // head; when perPage is 0 only that page is printed, which keeps the loop from running without
  // end.
  for (bool first = true; first || (perPage > 0 && next < this->Rows.size()); first = false) {
    // Each later page must begin with newPage; if that fails the job is aborted and PrintOn
    // returns false.
    if (!first && !printer.newPage()) {
      printer.abort();
      painter.end();
      return false;
    }
    this->DrawPageHead(painter, width, height);
    painter.setFont(QlmTextOut::PointFont(Face, 120));
    // A row ends at the frame, however long its name.
    painter.setClipRect(QRect(QPoint(Margin + 1, Margin + 1), QPoint(width - Margin - 1, height - Margin - 1)));
    for (size_t line = 0; line < perPage && next < this->Rows.size(); ++line, ++next) {
      const Row& row = this->Rows[next];
      QlmTextOut::TabbedTextOut(painter, row.X, FirstRowY + int(line) * RowPitch, Text(row.Text));
    }
    // Clipping is switched off so the next page's frame and head are drawn in full.
    painter.setClipping(false);
  }
  return painter.end();
}

void CQlmListReport::DrawPageHead(QPainter& painter, int width, int height) const {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(Margin, Margin), QPoint(width - Margin, height - Margin)));
  painter.drawLine(Margin, TitleBottom, width - Margin, TitleBottom);
  // The title is centred in the band between the frame's top and the title line, in a larger bold
  // font than the rows.
  painter.setFont(QlmTextOut::PointFont(Face, 140, QFont::Bold, true));
  painter.drawText(QRect(QPoint(Margin, Margin), QPoint(width - Margin, TitleBottom)),
                   Qt::AlignCenter | Qt::TextSingleLine, Text(this->DocumentName));
  painter.setFont(QlmTextOut::PointFont(Face, 120));
  QlmTextOut::TabbedTextOut(painter, PatientX, PatientY, "Paciente: " + Text(this->FileTitle));
  QlmTextOut::TabbedTextOut(painter, ObjectX, HeaderY, Text(this->Header));
}
