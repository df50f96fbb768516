#include "platform/gui/CPrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/CQlmPrompter.h"
#include "platform/QlmPath.h"

CPrintDialog::CPrintDialog(BOOL setupOnly, CWnd* parent)
    : CDialog(setupOnly ? SetupTemplate : PrintTemplate, parent),
      Printer(std::make_shared<QPrinter>()),
      SetupOnly(setupOnly != 0) {}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::GetDefaults() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) return this->ChoosePdfFile();
  this->Printer = std::make_shared<QPrinter>(printer, QPrinter::HighResolution);
  return TRUE;
}

BOOL CPrintDialog::ChoosePrinter() {
  if (QPrinterInfo::availablePrinters().isEmpty()) return this->ChoosePdfFile();
  return this->DoModal() == IDOK;
}

BOOL CPrintDialog::ChoosePdfFile() {
  const CString path = CQlmPrompter::Current().ChooseSaveFile("Imprimir em Arquivo", "", "PDF (*.pdf)|*.pdf||");
  if (path.IsEmpty()) return FALSE;
  this->Printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  this->Printer->setOutputFormat(QPrinter::PdfFormat);
  this->Printer->setOutputFileName(QString::fromStdString(QlmPath::ToNative(path.Str())));
  return TRUE;
}

BOOL CPrintDialog::RunJob(const std::function<bool(QPrinter&)>& print) {
  if (print(*this->Printer)) return TRUE;
  const QString file = this->Printer->outputFileName();
  const CString where = file.isEmpty() ? "na impressora " + this->Printer->printerName().toStdString()
                                       : "no arquivo " + file.toStdString();
  QlmMessageBox("Não foi possível imprimir " + where + ".", "Imprimir", QlmButtons::Ok, QlmIcon::Error);
  return FALSE;
}

QWidget* CPrintDialog::CreateWidget(QWidget* parent) {
  auto* dialog = new QPrintDialog(this->Printer.get(), parent);
  if (this->SetupOnly) dialog->setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
  // The widget is deleted after this object: it keeps its printer until then.
  QObject::connect(dialog, &QObject::destroyed, [printer = this->Printer] { (void)printer; });
  return dialog;
}

// The form's own buttons end the dialog as OK and Cancel do.
BOOL CPrintDialog::OnInitDialog() {
  QObject::connect(static_cast<QDialog*>(this->GetSafeHwnd()), &QDialog::finished,
                   [this](int result) { this->EndDialog(result == QDialog::Accepted ? IDOK : IDCANCEL); });
  return TRUE;
}
