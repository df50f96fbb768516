#include "platform/gui/CPrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

#include "platform/CQlmPrompter.h"
#include "platform/QlmPath.h"
#include "platform/gui/CQlmPrinters.h"

namespace {

constexpr const char* PdfFileCaption = "Imprimir em Arquivo";

// A printer that writes a PDF file, at high resolution.
std::shared_ptr<QPrinter> PdfPrinter() {
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  return printer;
}

// `path` ending in ".pdf" (any case), appended when the user typed none.
std::string WithPdfExtension(const std::string& path) {
  return QString::fromStdString(path).endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf";
}

// The save dialog asked about the name as typed; a file the added ".pdf"
// names is asked about here.
bool MayWriteTo(const std::string& typed, const std::string& path) {
  std::error_code error;
  if (path == typed || !std::filesystem::exists(path, error)) return true;
  return QlmMessageBox(CString(QlmPath::FileName(path)) + " já existe.\nDeseja substituí-lo?", PdfFileCaption,
                       QlmButtons::YesNo, QlmIcon::Warning) == QlmAnswer::Yes;
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL setupOnly, CWnd* parent)
    : CDialog(setupOnly ? SetupTemplate : PrintTemplate, parent),
      Printer(CQlmPrinters::Current().MakeDefault()),
      SetupOnly(setupOnly != 0),
      OnDefaultPrinter(this->Printer != nullptr) {
  if (!this->Printer) this->Printer = PdfPrinter();
}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::GetDefaults() { return this->OnDefaultPrinter ? TRUE : this->ChoosePrinter(); }

BOOL CPrintDialog::ChoosePrinter() {
  if (!CQlmPrinters::Current().Any()) return this->ChoosePdfFile();
  return this->DoModal() == IDOK;
}

// A No to replacing a file goes back to the save dialog, on the name typed,
// as the dialog's own question does.
BOOL CPrintDialog::ChoosePdfFile() {
  CString chosen;
  for (;;) {
    chosen = CQlmPrompter::Current().ChooseSaveFile(PdfFileCaption, chosen, "PDF (*.pdf)|*.pdf||");
    if (chosen.IsEmpty()) return FALSE;
    const std::string typed = QlmPath::ToNative(chosen.Str());
    const std::string path = WithPdfExtension(typed);
    if (!MayWriteTo(typed, path)) continue;
    this->Printer = PdfPrinter();
    this->Printer->setOutputFileName(QString::fromStdString(path));
    return TRUE;
  }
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
