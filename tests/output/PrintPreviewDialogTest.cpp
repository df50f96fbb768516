// The preview of the report pages driven with real clicks on its tool bar,
// its page and its context menus; every question answered by the scripted
// prompter and every small dialog by a modal hook.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "QlmDialogDriver.h"
#include "QlmGuiTestApp.h"
#include "QlmPopupMenuPicker.h"
#include "QlmTempDir.h"
#include "ReportFixtures.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceScript.h"
#include "output/CDialogPrintPaper.h"
#include "output/CDialogPrintPreview.h"
#include "output/CDialogPrintTemplate.h"
#include "output/CDialogPrintText.h"
#include "output/CQlmPrintPreview.h"
#include "platform/CQlmScriptedPrompter.h"
#include "platform/QlmPath.h"

namespace {

using P = CDialogPrintPreview;

// Answers every modal dialog with `answer` while it is open.
class ModalAnswer {
public:
  // Installs a hook that runs answer on each dialog shown modally. The hook returns IDCANCEL once
  // the answer has ended the dialog and StillOpen otherwise, so a dialog the answer leaves open
  // keeps running. The hook it replaces is kept for the destructor.
  explicit ModalAnswer(std::function<void(CDialog&)> answer) {
    this->Previous = CDialog::SetModalHook([answer](CDialog& dialog) {
      answer(dialog);
      return dialog.IsEnded() ? INT_PTR(IDCANCEL) : INT_PTR(QlmOpenDialog::StillOpen);
    });
  }
  // Restores the hook that was in place before, so only dialogs opened while this object lives are
  // answered, and nested ModalAnswer objects unwind in order.
  ~ModalAnswer() { CDialog::SetModalHook(this->Previous); }

private:
  CDialog::ModalHook Previous;
};

// Selects entry `index` of list `list` and presses `ok`.
std::function<void(CDialog&)> Choose(UINT list, int index, UINT ok) {
  // Sets the list's current row, then presses ok; for example, Choose(CDialogPrintPaper::ListID,
  // 2, CDialogPrintPaper::OkID) picks the third paper listed.
  return [list, index, ok](CDialog& dialog) {
    auto* entries = qobject_cast<QListWidget*>(dialog.FindControl(list));
    entries->setCurrentRow(index);
    QlmDialogDriver::Press(dialog, ok);
  };
}

class PrintPreviewDialog : public ::testing::Test {
protected:
  // Points the common application data at the temp folder before the config file is made, so each
  // test starts on a fresh configuration. The report gets its implants and one white A4 template
  // of layout 5 before the dialog is created on it, and the window must be exposed before any
  // click can land.
  void SetUp() override {
    QlmGuiTestApp::Instance();
    ::setenv("QLM_COMMON_APPDATA", this->AppData.Path().c_str(), 1);
    ASSERT_EQ(EnsureConfigFile(), 1);
    QlmRegisterResources();
    this->Report.implants = &this->Implants;
    // As the controller hands over a project without templates.
    this->Report.NewTemplate(CQlmPrintTemplate::A4, 5, 0xFFFFFF);
    this->Dialog.printer = &this->Report;
    ASSERT_TRUE(this->Dialog.Create(nullptr));
    this->Dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(this->Dialog.GetSafeHwnd()));
  }
  // Removes the variable so it does not carry over into later tests.
  void TearDown() override { ::unsetenv("QLM_COMMON_APPDATA"); }

  // The template on screen; tests reach it through the report, not through the dialog.
  CQlmPrintTemplate& Page() { return *this->Report.currentTemplate; }

  // Clicks each real tool button attached to the command's action, then processes events so the
  // command's handler has run on return; a click on a disabled button has no effect.
  void Press(UINT id) {
    CToolBar& bar = this->Dialog.GetToolBar();
    QAction* action = bar.GetButtonAction(bar.CommandToIndex(id));
    for (QObject* object : action->associatedObjects()) {
      if (auto* button = qobject_cast<QToolButton*>(object)) QTest::mouseClick(button, Qt::LeftButton);
    }
    QApplication::processEvents();
  }

  bool Enabled(UINT id) { return this->Dialog.GetToolBar().IsButtonEnabled(id); }

  // Right click at `at` on the page, then `path` through the menu that opens; the menu's entries.
  std::vector<std::string> RightClick(QPoint at, std::vector<QString> path = {}) {
    // The picker walks path through the menus opened inside Run and records the entries shown; an
    // empty result means no menu opened.
    QlmPopupMenuPicker picker(std::move(path));
    picker.Run([&] { QTest::mouseClick(this->Dialog.GetSafeHwnd(), Qt::RightButton, {}, at); });
    QApplication::processEvents();
    return picker.Shown;
  }

  // Integer midpoint of the rectangle; for example, left 10 and right 21 give 15.
  static QPoint CentreOf(const CQlmPrintRect& rect) {
    return QPoint((rect.rect.left + rect.rect.right) / 2, (rect.rect.top + rect.rect.bottom) / 2);
  }
  // Centre of the index-th cell of the current template.
  QPoint Cell(int index) { return CentreOf(*this->Page().cells.GetAt(index)); }

  // Texts of every status bar part in order: label and value pairs for template, paper and pages.
  std::vector<CString> Status() {
    std::vector<CString> texts;
    for (int part = 0; part < this->Dialog.GetStatusBar().GetParts(); ++part) {
      texts.push_back(this->Dialog.GetStatusBar().GetText(part));
    }
    return texts;
  }

  // Answers the text dialog opened from cell 0's menu by typing and pressing OK, then returns what
  // the cell holds afterwards.
  CString TextTyped(const char* text) {
    ModalAnswer typing([text](CDialog& dialog) {
      QlmDialogDriver::Type(dialog, CDialogPrintText::EditID, text);
      QlmDialogDriver::Press(dialog, CDialogPrintText::OkID);
    });
    this->RightClick(this->Cell(0), {"Texto"});
    return this->Page().cells.GetAt(0)->text;
  }

  struct PrinterProperty {
    float Ratio = 0;
    int Layout = 0;
    int Colour = 0;
    CString Header, Footer;
  };
  // Reads the printer properties back from the config file, which is how the tests check that a
  // choice was saved.
  static PrinterProperty SettingsLine() {
    PrinterProperty line;
    ReadConfigPrinterProperty(line.Ratio, line.Layout, line.Colour, line.Header, line.Footer);
    return line;
  }

  // Declared first, the temp folder outlives the report and dialog that use it, since members are
  // destroyed in reverse order.
  QlmTempDir AppData;
  // Records each message shown and hands out queued answers, colours and files in queue order.
  CQlmScriptedPrompter Prompter;
  // Twelve fixture implants, which the report's implant table points at.
  ReportFixtures::FixtureImplants Implants = ReportFixtures::TwelveImplants();
  CQlmPrintPreview Report;
  CDialogPrintPreview Dialog;
};

TEST_F(PrintPreviewDialog, OpensOnOneEmptyTemplateWithTheTemplateButtonsOff) {
  // The template made in SetUp: five empty cells, header and footer pictures in the config folder,
  // and with a single template, delete, previous and next all off.
  EXPECT_EQ(this->Dialog.GetSafeHwnd()->windowTitle().toStdString(), "Visualização da Impressão");
  EXPECT_EQ(this->Page().layout, 5);
  ASSERT_EQ(this->Page().cells.GetCount(), 5);
  this->Page().cells.ForEach([](const CQlmPrintRect& cell) { EXPECT_EQ(cell.kind, CQlmPrintRect::Empty); });
  EXPECT_EQ(this->Page().headerPath.Str(), QlmPath::Join(GetConfigFolder().Str(), "header.bmp"));
  EXPECT_EQ(this->Page().footerPath.Str(), QlmPath::Join(GetConfigFolder().Str(), "footer.bmp"));
  for (UINT id : {P::DeleteTemplate, P::PreviousTemplate, P::NextTemplate}) EXPECT_FALSE(this->Enabled(id)) << id;
  for (UINT id : {P::PrintTemplate, P::NewTemplate, P::TemplateList, P::PaperSize, P::Colours, P::Exit}) {
    EXPECT_TRUE(this->Enabled(id)) << id;
  }
  const std::vector<CString> status = {"Template ", "Template 5x1", "Tamanho Papel", "A4", "Páginas", "1/1"};
  EXPECT_EQ(this->Status(), status);
  EXPECT_EQ(this->Report.previewOpened, 1);
  // The page fills the dialog between its tool bar and its status line.
  const QWidget* dialog = this->Dialog.GetSafeHwnd();
  EXPECT_EQ(this->Page().area.Height(), dialog->height());
  // The scale is pixels per millimetre of paper height, so the page height equals the dialog
  // height.
  EXPECT_FLOAT_EQ(this->Report.scale, dialog->height() / CQlmPrintPreview::A4HeightMM);
  EXPECT_GT(this->Page().outline.rect.top, this->Dialog.GetToolBar().GetSafeHwnd()->height());
}

TEST_F(PrintPreviewDialog, RightClicksOpenTheMenuOfWhatTheyHit) {
  // x = 2 at half height lies beside the page, so no menu opens and no cell becomes current.
  EXPECT_TRUE(this->RightClick(QPoint(2, this->Dialog.GetSafeHwnd()->height() / 2)).empty());
  EXPECT_EQ(this->Report.currentCell, nullptr);
  const std::vector<std::string> heading = {"Imagem", "Limpar"};
  EXPECT_EQ(this->RightClick(CentreOf(this->Page().header)), heading);
  EXPECT_EQ(this->Report.currentCell, &this->Page().header);
  EXPECT_EQ(this->RightClick(CentreOf(this->Page().footer)), heading);
  const std::vector<std::string> cell = {"Axial", "Transversal", "Panorâmica", "3D", "Implantes", "Texto", "Limpar"};
  EXPECT_EQ(this->RightClick(this->Cell(2)), cell);
  EXPECT_EQ(this->Report.currentCell, this->Page().cells.GetAt(2));
}

TEST_F(PrintPreviewDialog, CellMenuPlacesATextAndTheImplantTableAndClearsThem) {
  EXPECT_EQ(this->TextTyped("Planejamento\r\nSuperior").Str(), "Planejamento\r\nSuperior");
  const CQlmPrintRect& text = *this->Page().cells.GetAt(0);
  EXPECT_EQ(text.kind, CQlmPrintRect::Text);
  EXPECT_FLOAT_EQ(text.scale, this->Report.scale);
  {
    // Cancelling after typing must leave the cell's text as it was.
    ModalAnswer cancel([](CDialog& dialog) {
      QlmDialogDriver::Type(dialog, CDialogPrintText::EditID, "outro");
      QlmDialogDriver::Press(dialog, IDCANCEL);
    });
    this->RightClick(this->Cell(0), {"Texto"});
  }
  EXPECT_EQ(text.text.Str(), "Planejamento\r\nSuperior");

  this->RightClick(this->Cell(1), {"Implantes"});
  const CQlmPrintRect& table = *this->Page().cells.GetAt(1);
  EXPECT_EQ(table.kind, CQlmPrintRect::ImplantTable);
  EXPECT_EQ(table.implantSource, &this->Implants);
  EXPECT_FLOAT_EQ(table.scale, this->Report.scale);

  this->RightClick(this->Cell(0), {"Limpar"});
  EXPECT_EQ(text.kind, CQlmPrintRect::Empty);
  // Without views a capture leaves the cell as it was.
  this->RightClick(this->Cell(1), {"Axial", "Tela"});
  EXPECT_EQ(table.kind, CQlmPrintRect::ImplantTable);
}

TEST_F(PrintPreviewDialog, TheTextDialogTakesAtMostTwoThousandCharacters) {
  // 2500 letters are typed; the cell and the report's text buffer both keep exactly MaximumLength.
  const std::string typed(2500, 'x');
  EXPECT_EQ(this->TextTyped(typed.c_str()).GetLength(), CDialogPrintText::MaximumLength);
  EXPECT_EQ(this->Report.textBuffer.GetLength(), CDialogPrintText::MaximumLength);
}

TEST_F(PrintPreviewDialog, TheTextDialogRefusesTextTheProjectCannotHoldAndTakesTypedAccentsComposed) {
  this->TextTyped("guardado");
  // Both values are read inside the hook, while the dialog is still running after the refused OK.
  bool openAfterRefusal = false;
  CString cellAfterRefusal;
  {
    ModalAnswer typing([&](CDialog& dialog) {
      QlmDialogDriver::TypeKeys(dialog, CDialogPrintText::EditID, QString::fromUtf8("Зуб 36"));
      QlmDialogDriver::Press(dialog, CDialogPrintText::OkID);
      openAfterRefusal = !dialog.IsEnded();
      cellAfterRefusal = this->Page().cells.GetAt(0)->text;
      // "José" with the accent typed after the "e".
      QlmDialogDriver::TypeKeys(dialog, CDialogPrintText::EditID, QString::fromUtf8("Jose\xCC\x81"));
      QlmDialogDriver::Press(dialog, CDialogPrintText::OkID);
    });
    this->RightClick(this->Cell(0), {"Texto"});
  }
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(cellAfterRefusal.Str(), "guardado");
  // Only one message, the refusal; the composed name passes without one.
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text.Str(),
            "Texto Inválido: texto com caracteres que o arquivo não pode guardar (З у б)");
  // One letter, which Windows-1252 holds as the byte 0xE9.
  EXPECT_EQ(this->Page().cells.GetAt(0)->text.Str(), "Jos\xC3\xA9");
}

// No-break spaces (which Windows-1252 holds) typed into a cell's text come
// back as typed, each line break, Enter or Shift+Enter, as CRLF.
TEST_F(PrintPreviewDialog, TheTextDialogGivesTheCellNoBreakSpacesAsTyped) {
  {
    ModalAnswer typing([](CDialog& dialog) {
      QlmDialogDriver::TypeLines(dialog, CDialogPrintText::EditID,
                                 {QString::fromUtf8("Dr.\u00A0Paulo"), QString::fromUtf8("CRO\u00A012345"),
                                  QString::fromUtf8("n.\u00BA\u00A03")});
      QlmDialogDriver::Press(dialog, CDialogPrintText::OkID);
    });
    this->RightClick(this->Cell(0), {"Texto"});
  }
  EXPECT_EQ(this->Page().cells.GetAt(0)->text.Str(), "Dr.\u00A0Paulo\r\nCRO\u00A012345\r\nn.\u00BA\u00A03");
  EXPECT_TRUE(this->Prompter.Messages.empty());
}

TEST_F(PrintPreviewDialog, PaperChangeAsksFirstAndTheChosenPaperIsOfferedAgain) {
  this->TextTyped("guardado");
  {
    ModalAnswer letter(Choose(CDialogPrintPaper::ListID, 2, CDialogPrintPaper::OkID));
    // Answering No to the warning keeps the paper and the cell's text.
    this->Prompter.QueueAnswer(QlmAnswer::No);
    this->Press(P::PaperSize);
  }
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text.Str(), "Os dados do seu Template atual serão perdidos, Deseja continuar ?");
  EXPECT_EQ(this->Prompter.Messages[0].Caption.Str(), "Atenção");
  EXPECT_FLOAT_EQ(this->Page().paperRatio, CQlmPrintTemplate::A4);
  EXPECT_EQ(this->Page().cells.GetAt(0)->text.Str(), "guardado");
  {
    ModalAnswer letter(Choose(CDialogPrintPaper::ListID, 2, CDialogPrintPaper::OkID));
    // Answering Yes makes the paper Letter, clears the cells, rescales to the Letter height, and
    // saves the ratio.
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Press(P::PaperSize);
  }
  EXPECT_FLOAT_EQ(this->Page().paperRatio, CQlmPrintTemplate::Letter);
  EXPECT_EQ(this->Status()[P::PaperName].Str(), "Letter");
  EXPECT_EQ(this->Page().cells.GetAt(0)->kind, CQlmPrintRect::Empty);
  EXPECT_FLOAT_EQ(this->Report.scale, this->Page().area.Height() / CQlmPrintPreview::LetterHeightMM);
  EXPECT_FLOAT_EQ(SettingsLine().Ratio, CQlmPrintTemplate::Letter);

  std::vector<std::string> entries;
  int selected = -1;
  // Reopened, the dialog lists four papers with the one chosen last selected at row 2.
  ModalAnswer look([&](CDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(dialog.FindControl(CDialogPrintPaper::ListID));
    for (int row = 0; row < list->count(); ++row) entries.push_back(list->item(row)->text().toStdString());
    selected = list->currentRow();
    QlmDialogDriver::Press(dialog, IDCANCEL);
  });
  this->Press(P::PaperSize);
  const std::vector<std::string> papers = {"Tamanho Papel A3", "Tamanho Papel A4", "Tamanho Papel Letter",
                                           "Tamanho Papel Legal"};
  EXPECT_EQ(entries, papers);
  EXPECT_EQ(selected, 2);
}

TEST_F(PrintPreviewDialog, LayoutChangeAsksFirstAndLaysTheCellsOutAgain) {
  this->TextTyped("guardado");
  std::vector<std::string> entries;
  {
    ModalAnswer nine([&](CDialog& dialog) {
      auto* list = qobject_cast<QListWidget*>(dialog.FindControl(CDialogPrintTemplate::ListID));
      for (int row = 0; row < list->count(); ++row) entries.push_back(list->item(row)->text().toStdString());
      // Row 4 is the current layout 5, since the rows run from 1x1 to 9x1.
      EXPECT_EQ(list->currentRow(), 4);
      Choose(CDialogPrintTemplate::ListID, 8, CDialogPrintTemplate::OkID)(dialog);
    });
    this->Prompter.QueueAnswer(QlmAnswer::No);
    this->Press(P::TemplateList);
  }
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries.front(), "Template 1x1");
  EXPECT_EQ(entries.back(), "Template 9x1");
  EXPECT_EQ(this->Page().layout, 5);
  EXPECT_EQ(this->Page().cells.GetAt(0)->text.Str(), "guardado");
  {
    ModalAnswer nine(Choose(CDialogPrintTemplate::ListID, 8, CDialogPrintTemplate::OkID));
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Press(P::TemplateList);
  }
  EXPECT_EQ(this->Page().layout, 9);
  EXPECT_EQ(this->Page().cells.GetCount(), 9);
  EXPECT_EQ(this->Page().cells.GetAt(0)->kind, CQlmPrintRect::Empty);
  EXPECT_EQ(this->Status()[P::LayoutName].Str(), "Template 9x1");
  EXPECT_EQ(SettingsLine().Layout, 9);
}

TEST_F(PrintPreviewDialog, TemplateButtonsFollowTheTemplatesAndTheirCount) {
  struct Step {
    UINT Command;
    QlmAnswer Answer;
    int Count, Index;
    bool Delete, Previous, Next;
  };
  // Each row gives the command, the answer to the delete question, the template count and current
  // index expected, and whether delete, previous and next are on; No keeps the template, and Yes
  // leaves a single one with all three buttons off.
  const Step steps[] = {
      {P::NewTemplate, QlmAnswer::Yes, 2, 1, true, true, false},
      {P::PreviousTemplate, QlmAnswer::Yes, 2, 0, true, false, true},
      {P::NextTemplate, QlmAnswer::Yes, 2, 1, true, true, false},
      {P::DeleteTemplate, QlmAnswer::No, 2, 1, true, true, false},
      {P::DeleteTemplate, QlmAnswer::Yes, 1, 0, false, false, false},
  };
  for (const Step& step : steps) {
    // Only delete asks a question, so an answer is queued just for it.
    if (step.Command == P::DeleteTemplate) this->Prompter.QueueAnswer(step.Answer);
    this->Press(step.Command);
    EXPECT_EQ(this->Report.templates.GetCount(), step.Count) << step.Command;
    EXPECT_EQ(this->Report.currentIndex, step.Index) << step.Command;
    EXPECT_EQ(this->Enabled(P::DeleteTemplate), step.Delete) << step.Command;
    EXPECT_EQ(this->Enabled(P::PreviousTemplate), step.Previous) << step.Command;
    EXPECT_EQ(this->Enabled(P::NextTemplate), step.Next) << step.Command;
    // The page number is index plus one over the count; for example, 2/2 right after the new
    // template.
    EXPECT_EQ(this->Status()[P::PageNumber], CString::Formatted("%d/%d", step.Index + 1, step.Count)) << step.Command;
    EXPECT_FLOAT_EQ(this->Report.scale, this->Page().area.Height() / CQlmPrintPreview::A4HeightMM) << step.Command;
  }
  // A disabled button does nothing.
  this->Press(P::DeleteTemplate);
  EXPECT_EQ(this->Report.templates.GetCount(), 1);
  // The last message is still the earlier delete question, so pressing the disabled button asked
  // nothing.
  EXPECT_EQ(this->Prompter.Messages.back().Text.Str(), "Você realmente deseja apagar o Template atual ?");
}

TEST_F(PrintPreviewDialog, TheNextTemplateTakesTheColourPaperAndLayoutChosenLast) {
  // The picker returns red and the template stores 0x0000FF, red in the low byte; white, the
  // starting colour, is what was offered.
  this->Prompter.QueueColor(QlmRgb{255, 0, 0});
  this->Press(P::Colours);
  EXPECT_EQ(this->Page().colour, 0x0000FFu);
  EXPECT_EQ(this->Prompter.ColorsOffered.back(), (QlmRgb{255, 255, 255}));
  {
    ModalAnswer a3(Choose(CDialogPrintPaper::ListID, 0, CDialogPrintPaper::OkID));
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Press(P::PaperSize);
  }
  {
    ModalAnswer three(Choose(CDialogPrintTemplate::ListID, 2, CDialogPrintTemplate::OkID));
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Press(P::TemplateList);
  }
  // The new template takes the A3 paper, layout 3 and the red chosen on the first one.
  this->Press(P::NewTemplate);
  EXPECT_EQ(this->Report.currentIndex, 1);
  EXPECT_FLOAT_EQ(this->Page().paperRatio, CQlmPrintTemplate::A3);
  EXPECT_EQ(this->Page().layout, 3);
  EXPECT_EQ(this->Page().colour, 0x0000FFu);
  EXPECT_EQ(this->Page().cells.GetCount(), 3);
  EXPECT_FLOAT_EQ(this->Report.scale, this->Page().area.Height() / CQlmPrintPreview::A3HeightMM);
  const std::vector<CString> status = {"Template ", "Template 3x1", "Tamanho Papel", "A3", "Páginas", "2/2"};
  EXPECT_EQ(this->Status(), status);
}

TEST_F(PrintPreviewDialog, HeaderPictureComesAfterTheRatioAdviceAndIsRemembered) {
  const std::string logo = this->AppData.File("logo.bmp");
  // A bitmap of 146 by 20 pixels, and a file that starts with BM but holds no picture.
  ASSERT_TRUE(ReportFixtures::Picture(146, 20, qRgb(0, 0, 255)).save(QString::fromStdString(logo), "BMP"));
  const std::string text = this->AppData.File("texto.bmp");
  {
    QFile notBitmap(QString::fromStdString(text));
    ASSERT_TRUE(notBitmap.open(QIODevice::WriteOnly));
    notBitmap.write("BM nada");
  }
  // The file that is not a picture is refused: only the ratio advice appears, and the header path
  // stays as it was.
  this->Prompter.QueueFile(text.c_str());
  this->RightClick(CentreOf(this->Page().header), {"Imagem"});
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text.Str(), "A proporção recomendada para a imagem é de 1 x 0.146");
  EXPECT_NE(this->Report.headerPath.Str(), text);

  // The real bitmap is taken stretched, and its path is kept by the report, the template, and the
  // settings.
  this->Prompter.QueueFile(logo.c_str());
  this->RightClick(CentreOf(this->Page().header), {"Imagem"});
  EXPECT_EQ(this->Page().header.kind, CQlmPrintRect::StretchedPicture);
  EXPECT_EQ(this->Page().header.source, CQlmPrintRect::PictureFile);
  EXPECT_EQ(this->Report.headerPath.Str(), logo);
  EXPECT_EQ(this->Page().headerPath.Str(), logo);
  EXPECT_EQ(SettingsLine().Header.Str(), logo);

  // With an empty path from the prompter, the footer's own ratio advice still appears.
  this->Prompter.QueueFile("");
  this->RightClick(CentreOf(this->Page().footer), {"Imagem"});
  EXPECT_EQ(this->Prompter.Messages.back().Text.Str(), "A proporção recomendada para a imagem é de 1 x 0.104");
  this->RightClick(CentreOf(this->Page().header), {"Limpar"});
  EXPECT_EQ(this->Page().header.kind, CQlmPrintRect::Empty);
}

TEST_F(PrintPreviewDialog, ExitAndTheCloseBoxDestroyTheWindow) {
  // The window goes only once events have run, so the test waits up to 5000 ms for its handle to
  // clear.
  this->Press(P::Exit);
  ASSERT_TRUE(QTest::qWaitFor([this] { return this->Dialog.GetSafeHwnd() == nullptr; }, 5000));
  EXPECT_EQ(this->Dialog.GetSafeHwnd(), nullptr);
  // A new dialog on the same report must not add a template; its close box destroys the window
  // too.
  CDialogPrintPreview again;
  again.printer = &this->Report;
  ASSERT_TRUE(again.Create(nullptr));
  EXPECT_EQ(this->Report.templates.GetCount(), 1);
  again.GetSafeHwnd()->close();
  ASSERT_TRUE(QTest::qWaitFor([&again] { return again.GetSafeHwnd() == nullptr; }, 5000));
  EXPECT_EQ(again.GetSafeHwnd(), nullptr);
}

}  // namespace
