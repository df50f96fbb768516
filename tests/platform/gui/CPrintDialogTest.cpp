// Where a print goes, by the printers the system offers (scripted): the
// default printer unasked for a report (GetDefaults); the print form (or
// the set-up form of a list, ChoosePrinter) where printers exist but none
// is the default; the file choice "Imprimir em Arquivo" where none exists,
// whose name gets ".pdf" when typed without it, and an existing file so
// named is replaced only after the user says so.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QlmBytes.h"
#include "QlmGuiTestApp.h"
#include "QlmTempDir.h"
#include "platform/CQlmScriptedPrompter.h"
#include "platform/gui/CPrintDialog.h"
#include "platform/gui/CQlmScriptedPrinters.h"

namespace {

class PrintDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    CDialog::SetModalHook([this](CDialog& dialog) {
      this->Shown.push_back(dialog.GetTemplateID());
      return INT_PTR(IDOK);
    });
  }
  void TearDown() override { CDialog::SetModalHook(nullptr); }

  // Prints one page with a line of text on the dialog's printer.
  static bool PrintPage(CPrintDialog& dialog) {
    return dialog.RunJob([](QPrinter& printer) {
      QPainter painter;
      if (!painter.begin(&printer)) return false;
      painter.drawText(100, 100, "Quorvantile");
      return painter.end();
    });
  }

  QlmTempDir Files;
  CQlmScriptedPrompter Prompter;
  CQlmScriptedPrinters Printers;
  std::vector<UINT> Shown;
};

TEST_F(PrintDialogTest, TheDefaultPrinterPrintsAReportUnaskedAndWithoutOneReportsAndListsAskAlike) {
  const std::string defaultPdf = this->Files.File("padrao.pdf");
  const std::string typedPdf = this->Files.File("escolhido.pdf");
  const struct {
    const char* name;
    std::function<void()> offer;
    bool setupOnly;                // a list's set-up form (ChoosePrinter), else a report (GetDefaults)
    std::vector<UINT> shown;       // forms shown
    bool fileChoice;               // "Imprimir em Arquivo" asked
    const std::string* printedTo;  // the file the printer starts at (after the choice)
  } cases[] = {
      {"report, default", [&] { this->Printers.OfferDefault(defaultPdf); }, false, {}, false, &defaultPdf},
      {"list, default",
       [&] { this->Printers.OfferDefault(defaultPdf); },
       true,
       {CPrintDialog::SetupTemplate},
       false,
       &defaultPdf},
      {"report, no default",
       [&] { this->Printers.OfferNoDefault(); },
       false,
       {CPrintDialog::PrintTemplate},
       false,
       nullptr},
      {"list, no default",
       [&] { this->Printers.OfferNoDefault(); },
       true,
       {CPrintDialog::SetupTemplate},
       false,
       nullptr},
      {"report, none", [&] { this->Printers.OfferNone(); }, false, {}, true, &typedPdf},
      {"list, none", [&] { this->Printers.OfferNone(); }, true, {}, true, &typedPdf},
  };
  for (const auto& c : cases) {
    c.offer();
    this->Shown.clear();
    this->Prompter.FileCaptions.clear();
    if (c.fileChoice) this->Prompter.QueueFile(CString(typedPdf));
    CPrintDialog dialog(c.setupOnly);
    ASSERT_TRUE(c.setupOnly ? dialog.ChoosePrinter() : dialog.GetDefaults()) << c.name;
    EXPECT_EQ(this->Shown, c.shown) << c.name;
    EXPECT_EQ(this->Prompter.FileCaptions,
              c.fileChoice ? std::vector<CString>{"Imprimir em Arquivo"} : std::vector<CString>{})
        << c.name;
    if (!c.printedTo) continue;
    EXPECT_EQ(dialog.GetPrinter().outputFileName().toStdString(), *c.printedTo) << c.name;
    std::filesystem::remove(*c.printedTo);
    EXPECT_TRUE(PrintPage(dialog)) << c.name;
    EXPECT_GT(std::filesystem::file_size(*c.printedTo), 0u) << c.name;
  }
  EXPECT_EQ(this->Prompter.Unscripted, 0);
}

TEST_F(PrintDialogTest, AFileNamedWithoutPdfGetsTheExtension) {
  std::filesystem::create_directories(this->Files.File("pasta.x"));
  const std::pair<const char*, const char*> cases[] = {
      {"relatorio", "relatorio.pdf"}, {"relatorio.pdf", "relatorio.pdf"},     {"Laudo.PDF", "Laudo.PDF"},
      {"laudo.v2", "laudo.v2.pdf"},   {"pasta.x/laudo", "pasta.x/laudo.pdf"},
  };
  for (const auto& [typed, written] : cases) {
    this->Prompter.QueueFile(CString(this->Files.File(typed)));
    CPrintDialog dialog(TRUE);
    ASSERT_TRUE(dialog.ChoosePrinter()) << typed;
    EXPECT_EQ(dialog.GetPrinter().outputFileName().toStdString(), this->Files.File(written)) << typed;
    EXPECT_TRUE(PrintPage(dialog)) << typed;
    EXPECT_TRUE(std::filesystem::is_regular_file(this->Files.File(written))) << typed;
  }
  EXPECT_FALSE(std::filesystem::exists(this->Files.File("relatorio.pdf.pdf")));
  EXPECT_TRUE(this->Shown.empty());
}

// The ".pdf" the print adds names a file the save dialog did not ask about:
// it is asked about before the print may replace it, and No brings the save
// dialog back. A name typed with ".pdf" is the save dialog's own question.
TEST_F(PrintDialogTest, AnExistingFileTheAddedExtensionNamesIsReplacedOnlyAfterYes) {
  const std::string question = "laudo.pdf já existe.\nDeseja substituí-lo?";
  const struct {
    const char* name;
    std::vector<const char*> typed;  // names given in the save dialog, then cancelled
    std::vector<QlmAnswer> answers;
    std::vector<std::string> questions;
    const char* printedTo;  // nullptr: cancelled
  } cases[] = {
      {"no, then cancelled", {"laudo"}, {QlmAnswer::No}, {question}, nullptr},
      {"no, then another name", {"laudo", "outro"}, {QlmAnswer::No}, {question}, "outro.pdf"},
      {"yes", {"laudo"}, {QlmAnswer::Yes}, {question}, "laudo.pdf"},
      {"typed with the extension", {"laudo.pdf"}, {}, {}, "laudo.pdf"},
      {"no such file", {"novo"}, {}, {}, "novo.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QlmBytes::WriteFile(this->Files.File("laudo.pdf"), {'o', 'l', 'd'});
    this->Prompter.Messages.clear();
    this->Prompter.FileCaptions.clear();
    for (const char* typed : c.typed) this->Prompter.QueueFile(CString(this->Files.File(typed)));
    for (const QlmAnswer answer : c.answers) this->Prompter.QueueAnswer(answer);
    CPrintDialog dialog(TRUE);
    const BOOL chosen = dialog.ChoosePrinter();
    std::vector<std::string> questions;
    for (const auto& shown : this->Prompter.Messages) {
      questions.push_back(shown.Text.Str());
      EXPECT_EQ(shown.Caption, CString("Imprimir em Arquivo"));
      EXPECT_EQ(shown.Buttons, QlmButtons::YesNo);
    }
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(this->Prompter.FileCaptions.size(), c.typed.size() + (c.printedTo ? 0 : 1));
    if (c.printedTo) {
      ASSERT_TRUE(chosen);
      EXPECT_EQ(dialog.GetPrinter().outputFileName().toStdString(), this->Files.File(c.printedTo));
      EXPECT_TRUE(PrintPage(dialog));
    } else {
      EXPECT_FALSE(chosen);
    }
    const bool replaced = c.printedTo && std::string(c.printedTo) == "laudo.pdf";
    EXPECT_EQ(QlmBytes::ReadFile(this->Files.File("laudo.pdf")) == QlmBytes::Bytes({'o', 'l', 'd'}), !replaced);
  }
  EXPECT_EQ(this->Prompter.Unscripted, 1) << "the one cancelled save dialog";
}

}  // namespace
