#pragma once
// The printed form of an object list: pages in hundredths of an inch from
// the printable area's corner, each with a frame, the document name as its
// title, "Paciente: " and the project's file title, the header line and as
// many rows, 20 units apart, as fit above the frame's bottom; the rows that
// do not fit go on to further pages laid out the same way. Texts go through
// tabbed text output without tab stops; a row is cut off at the frame.
#include <vector>

#include "platform/CString.h"

class QPainter;
class QPrinter;

class CQlmListReport {
public:
  // One line: its text and its left edge (hundredths of an inch); an empty text leaves an empty line.
  struct Row {
    int X = ObjectX;
    CString Text;
  };
  // Left edges of an object's line and of a part's line.
  static constexpr int ObjectX = 70;
  static constexpr int PartX = 100;

  // The print job's name and the title of every page.
  CString DocumentName;
  // Printed after "Paciente: ".
  CString FileTitle;
  CString Header;
  std::vector<Row> Rows;

  // Prints on the printer the user chooses (CPrintDialog::ChoosePrinter: the
  // set-up form, or a PDF file where the system has no printer); Cancel
  // prints nothing, a job that fails is told.
  void Print() const;
  // Prints every page on `printer`; false when the job did not start or a
  // page did not end (the job is then aborted).
  bool PrintOn(QPrinter& printer) const;
  // Rows that fit on a page `height` hundredths of an inch tall.
  static int RowsPerPage(int height);

private:
  // Frame, title, patient and header of a page `width` x `height`.
  void DrawPageHead(QPainter& painter, int width, int height) const;
};
