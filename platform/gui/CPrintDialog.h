#pragma once
// The print (or print set-up) dialog over QPrintDialog, run as every modal
// dialog is, so a test's modal hook answers it. The printer it was shown for
// holds the user's choice after OK; it starts as the default printer, or a
// PDF file when no printer is the default. The printers come from
// CQlmPrinters, which tests replace.
#include <functional>
#include <memory>

#include "platform/gui/CDialog.h"

class QPrinter;

class CPrintDialog : public CDialog {
public:
  // Template identifiers of the two forms, as the modal hook sees them.
  static constexpr UINT PrintTemplate = 1538;
  static constexpr UINT SetupTemplate = 1539;

  // `setupOnly`: printer and paper only, no page range or copies.
  explicit CPrintDialog(BOOL setupOnly, CWnd* parent = nullptr);
  ~CPrintDialog() override;

  // The default printer at its high resolution, taken without showing the
  // dialog. Without a default printer the user chooses as in ChoosePrinter.
  // FALSE when the user cancelled.
  BOOL GetDefaults();
  // The printer the user chooses: in this dialog (which offers printing to a
  // file too) when the system has printers, else a PDF file named in the
  // prompter's save dialog "Imprimir em Arquivo" (".pdf" appended when the
  // name has no such extension; an existing file of the name with it is
  // replaced only when the user says so). FALSE when the user cancelled.
  BOOL ChoosePrinter();
  // Runs the job `print` on the chosen printer; a job that does not start or
  // does not end (`print` returns false) is told in a message box naming the
  // printer or file. TRUE when printed.
  BOOL RunJob(const std::function<bool(QPrinter&)>& print);

  QPrinter& GetPrinter() { return *this->Printer; }

protected:
  QWidget* CreateWidget(QWidget* parent) override;
  BOOL OnInitDialog() override;

private:
  // A PDF file named in the prompter's save dialog that the user lets the
  // print replace; FALSE when none was named.
  BOOL ChoosePdfFile();

  // The default printer, else a PDF printer until a file is named.
  std::shared_ptr<QPrinter> Printer;
  bool SetupOnly;
  // Whether the dialog started on a default printer.
  bool OnDefaultPrinter;
};
