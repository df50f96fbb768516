#pragma once
// The sample project of the real head CT on a main frame, with the list
// dialogs opened by their commands: the test acts inside the dialog with
// real clicks and keys while it is shown and painted once. The system offers
// no printer unless the test says (Printers). A print goes to the PDF file
// PrintTo names: a print dialog opened meanwhile is answered OK with its
// printer writing that file (Cancel while none is named), and without a
// printer the save dialog "Imprimir em Arquivo" names it (cancelled while
// none is named). Any other dialog opened from the list is cancelled.
#include <QApplication>
#include <QHeaderView>
#include <QPrinter>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FixtureTeethLibrary.h"
#include "ListEvents.h"
#include "QlmOpenDialog.h"
#include "QlmTempDir.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "app/CQlmQuorvantile.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmImplants.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CListCtrl.h"
#include "platform/gui/CPrintDialog.h"
#include "views/CAxialWnd.h"

class ListDialogFixture : public SampleProjectFixture {
protected:
  // Runs `command`; the first dialog it opens is shown, made active and
  // handed to `whileOpen`. OpenedTemplates then holds the template of every
  // dialog opened, in order.
  void Drive(const std::function<void()>& command, const std::function<void(CDialog&)>& whileOpen) {
    this->OpenedTemplates.clear();
    CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) -> INT_PTR {
      this->OpenedTemplates.push_back(dialog.GetTemplateID());
      if (auto* print = dynamic_cast<CPrintDialog*>(&dialog)) return this->AnswerPrint(*print);
      if (this->OpenedTemplates.size() > 1) return IDCANCEL;
      QWidget* window = dialog.GetSafeHwnd();
      window->show();
      QApplication::setActiveWindow(window);
      (void)QTest::qWaitForWindowActive(window);
      window->grab();
      QApplication::processEvents();
      whileOpen(dialog);
      return QlmOpenDialog::StillOpen;
    });
    command();
    CDialog::SetModalHook(previous);
  }

  // Runs command `id`; `whileOpen` acts in its dialog, which must be a `Dialog`.
  template <class Dialog>
  void Open(UINT id, const std::function<void(Dialog&)>& whileOpen) {
    int opened = 0;
    this->Drive([&] { this->Frame->RunCommand(id); },
                [&](CDialog& dialog) {
                  auto* list = dynamic_cast<Dialog*>(&dialog);
                  if (!list) return;
                  ++opened;
                  whileOpen(*list);
                });
    EXPECT_EQ(opened, 1) << "command " << id;
  }

  // A real click on the dialog's control `id`.
  static void Click(CDialog& dialog, UINT id) {
    QWidget* control = dialog.GetDlgItem(id)->GetSafeHwnd();
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    QApplication::processEvents();
  }

  // Every heading of `list` within its column between the header's margins
  // and every cell text 5 pixels in from its column's left edge, as the
  // list draws them, each in its own font.
  static void ExpectShownWhole(const CListCtrl& list, const std::string& label) {
    const QTableWidget& table = ListEvents::Table(list);
    const QHeaderView& header = *table.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QFontMetrics headings(header.font()), cells(table.font());
    for (int column = 0; column < table.columnCount(); ++column) {
      const QString heading = table.horizontalHeaderItem(column)->text();
      EXPECT_LE(headings.horizontalAdvance(heading) + 2 * margin, table.columnWidth(column))
          << label << ": \"" << heading.toStdString() << "\"";
      for (int row = 0; row < table.rowCount(); ++row) {
        const QTableWidgetItem* cell = table.item(row, column);
        if (!cell || cell->text().isEmpty()) continue;
        EXPECT_LE(5 + cells.horizontalAdvance(cell->text()), table.columnWidth(column))
            << label << ": \"" << cell->text().toStdString() << "\" under \"" << heading.toStdString() << "\"";
      }
    }
  }

  // `key` typed into the list, which takes the focus first.
  static void TypeInList(const CListCtrl& list, Qt::Key key) {
    ListEvents::Table(list).setFocus();
    QTest::keyClick(&ListEvents::Table(list), key);
    QApplication::processEvents();
  }

  // Teeth of the fixture library, named `names`, placed along the panoramic view, none selected.
  void PlaceTeeth(const std::vector<const char*>& names) {
    ASSERT_TRUE(FixtureTeethLibrary::Put(*this->Q));
    CQlmDentes& teeth = *this->Q->DentesContainer;
    for (size_t i = 0; i < names.size(); ++i) {
      const double point[3] = {-30.0 + 60.0 * double(i) / double(names.size()), 0.0, 0.0};
      ASSERT_EQ(teeth.AddTooth(this->Q->WindowPanoramic, point, FixtureTeethLibrary::Name,
                               FixtureTeethLibrary::Identifier, names[i], 0, -1),
                1);
    }
    for (int i = 0; i < teeth.GetCount(); ++i) teeth.SetSelected(i, 0);
  }

  // `count` generic implants inserted by the implant tool across the axial view, none selected.
  void InsertImplants(int count) {
    const QWidget* axial = this->Q->AxialView->GetSafeHwnd();
    for (int i = 0; i < count; ++i) {
      this->Frame->RunCommand(InsertImplantCommand);
      const int dx = (i - count / 2) * std::max(8, 160 / std::max(1, count));
      QlmViewMouse::Click(*this->Q->AxialView, QPoint(axial->width() / 2 + dx, axial->height() / 2));
    }
    ASSERT_EQ(this->Q->ImplantContainer->GetCount(), count);
    for (int i = 0; i < count; ++i) this->Q->ImplantContainer->SetSelected(i, 0);
  }

  // The next print goes to `pdf`.
  void PrintTo(const std::string& pdf) {
    this->Pdf = pdf;
    if (!this->Printers.Any()) this->Prompter.QueueFile(CString(pdf));
  }

  // How often a printer was asked for: print dialogs and "Imprimir em Arquivo".
  int PrinterChoices() const {
    return this->PrintDialogs + int(std::count(this->Prompter.FileCaptions.begin(), this->Prompter.FileCaptions.end(),
                                               CString("Imprimir em Arquivo")));
  }

  QlmTempDir Files;
  std::vector<UINT> OpenedTemplates;

private:
  std::string Pdf;
  int PrintDialogs = 0;

  INT_PTR AnswerPrint(CPrintDialog& dialog) {
    ++this->PrintDialogs;
    if (dialog.GetTemplateID() != CPrintDialog::SetupTemplate || this->Pdf.empty()) return IDCANCEL;
    dialog.GetPrinter().setOutputFormat(QPrinter::PdfFormat);
    dialog.GetPrinter().setOutputFileName(QString::fromStdString(this->Pdf));
    return IDOK;
  }
};
