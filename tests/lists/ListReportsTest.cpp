// The printed list reports of the five library kinds, each printed by its
// dialog's "Imprimir" into a PDF file over the sample project of the real
// head CT and read back with pdfinfo and pdftotext: the document name as the
// title, "Paciente: " and the project title, the header and the rows in the
// kind's format; an empty list, the choice of printer by the printers the
// system offers (the set-up form where it has any, default or not, else the
// file choice) and its cancelling, a teeth list longer than a page printed
// without a printer into the file the user names, an existing file replaced
// only after the user says so, a print that cannot start, and a long name
// cut off at the frame.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FixtureMultiPartLibraries.h"
#include "ListDialogFixture.h"
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "libraries/vtkEndoImpSec.h"
#include "libraries/vtkEndoImplant.h"
#include "libraries/vtkGeomsLib.h"
#include "lists/CDialogDentes2.h"
#include "lists/CDialogEndoImpList2.h"
#include "lists/CDialogGeoms2.h"
#include "lists/CDialogImplantList2.h"
#include "lists/CDialogOrtoImpList2.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmOrtoImps.h"

namespace {

constexpr const char* TeethHeader = "Índice Nome";

class ListReports : public ListDialogFixture {
protected:
  void SetUp() override {
    ListDialogFixture::SetUp();
    if (!this->Opened()) return;
    if (QlmCommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils is missing";
  }

  // "Imprimir" in the list dialog of `command`, printing into `file`; the PDF's path.
  template <class Dialog>
  std::string Print(UINT command, const std::string& file) {
    const std::string pdf = this->Files.File(file);
    this->PrintTo(pdf);
    this->Open<Dialog>(command, [](Dialog& dialog) { Click(dialog, Dialog::PrintID); });
    return pdf;
  }

  static std::string Info(const std::string& pdf, const std::string& field) {
    std::istringstream lines(QlmCommandOutput("pdfinfo '" + pdf + "'"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(field + ":", 0) == 0)
        return std::regex_replace(line.substr(field.size() + 1), std::regex("^ +"), "");
    }
    return "";
  }
  // The text of page `page` (0: all) as laid out, each line with its blanks collapsed.
  static std::vector<std::string> Lines(const std::string& pdf, int page = 0) {
    const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    std::istringstream text(QlmCommandOutput("pdftotext -layout" + pages + " '" + pdf + "' -"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
      line = std::regex_replace(line, std::regex("[ \t\f]+"), " ");
      lines.push_back(std::regex_replace(line, std::regex("^ | $"), ""));
    }
    return lines;
  }
  static std::vector<std::string> NonEmpty(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return !line.empty(); });
    return kept;
  }
  // The lines after the header, an empty row an empty line, up to the last row.
  static std::vector<std::string> RowsAfter(const std::vector<std::string>& lines, const std::string& header) {
    const auto found = std::find(lines.begin(), lines.end(), header);
    if (found == lines.end()) {
      ADD_FAILURE() << "no header " << header;
      return {};
    }
    std::vector<std::string> rows(found + 1, lines.end());
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  // Title, patient and header lines at the page's top.
  static void ExpectHead(const std::vector<std::string>& text, const std::string& title, const std::string& header) {
    const std::vector<std::string> lines = NonEmpty(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], title);
    EXPECT_EQ(lines[1], "Paciente: Amostra");
    EXPECT_EQ(lines[2], header);
  }
};

TEST_F(ListReports, TeethAndMeshesPrintTheirNamesAndAnEmptyListItsHeadOnly) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar"});
  ASSERT_EQ(this->Q->GeomsContainer->GetCount(), 0);
  const std::string teeth = this->Print<CDialogDentes2>(33258, "dentes.pdf");
  EXPECT_EQ(Info(teeth, "Title"), "Quorvantile Dentes Report");
  EXPECT_EQ(Info(teeth, "Pages"), "1");
  const std::vector<std::string> lines = Lines(teeth);
  ExpectHead(lines, "Quorvantile Dentes Report", TeethHeader);
  EXPECT_EQ(RowsAfter(lines, TeethHeader), (std::vector<std::string>{"1 Incisivo", "2 Molar"}));

  const std::string meshes = this->Print<CDialogGeoms2>(33274, "stls.pdf");
  EXPECT_EQ(Info(meshes, "Title"), "Quorvantile STLs Report");
  const std::vector<std::string> empty = Lines(meshes);
  ExpectHead(empty, "Quorvantile STLs Report", TeethHeader);
  EXPECT_EQ(NonEmpty(empty).size(), 3u);
}

// With printers, default or not, the set-up form asks; without any, the
// file choice. Cancelled, nothing is printed.
TEST_F(ListReports, CancellingTheChoiceOfPrinterPrintsNothingWhateverPrintersTheSystemHas) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo"});
  const std::string defaultPdf = this->Files.File("padrao.pdf");
  const struct {
    const char* name;
    std::function<void()> offer;
    std::vector<UINT> opened;
    int fileChoices;
  } cases[] = {
      {"none", [this] { this->Printers.OfferNone(); }, {CDialogDentes2::TemplateID}, 1},
      {"no default",
       [this] { this->Printers.OfferNoDefault(); },
       {CDialogDentes2::TemplateID, CPrintDialog::SetupTemplate},
       0},
      {"default",
       [&] { this->Printers.OfferDefault(defaultPdf); },
       {CDialogDentes2::TemplateID, CPrintDialog::SetupTemplate},
       0},
  };
  for (const auto& c : cases) {
    c.offer();
    const size_t captionsBefore = this->Prompter.FileCaptions.size();
    this->Open<CDialogDentes2>(33258, [](CDialogDentes2& dialog) { Click(dialog, CDialogDentes2::PrintID); });
    EXPECT_EQ(this->OpenedTemplates, c.opened) << c.name;
    EXPECT_EQ(this->Prompter.FileCaptions.size() - captionsBefore, size_t(c.fileChoices)) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(this->Files.File(""))) << c.name;
  }
  EXPECT_EQ(this->PrinterChoices(), 3);
}

// Printers offered, the set-up form asks even where one is the default, and
// the list prints on the printer chosen there; the default printer itself
// prints nothing unasked.
TEST_F(ListReports, WithPrintersTheSetUpFormAsksAndTheListPrintsOnTheChosenPrinter) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar"});
  const std::string defaultPdf = this->Files.File("padrao.pdf");
  const struct {
    const char* name;
    std::function<void()> offer;
    const char* file;
  } cases[] = {
      {"no default", [this] { this->Printers.OfferNoDefault(); }, "sem-padrao.pdf"},
      {"default", [&] { this->Printers.OfferDefault(defaultPdf); }, "com-padrao.pdf"},
  };
  for (const auto& c : cases) {
    c.offer();
    const std::string pdf = this->Print<CDialogDentes2>(33258, c.file);
    EXPECT_EQ(this->OpenedTemplates, (std::vector<UINT>{CDialogDentes2::TemplateID, CPrintDialog::SetupTemplate}))
        << c.name;
    EXPECT_EQ(RowsAfter(Lines(pdf), TeethHeader), (std::vector<std::string>{"1 Incisivo", "2 Molar"})) << c.name;
  }
  EXPECT_TRUE(this->Prompter.FileCaptions.empty()) << "no file choice";
  EXPECT_FALSE(std::filesystem::exists(defaultPdf));
}

// "Lima" has three positions, the second without sections: its objects have parts in slots 1 and 3.
TEST_F(ListReports, EndodonticAndOrthodonticObjectsPrintTheirPartsAndAnEmptyLineAfterEach) {
  if (!this->Opened()) return;
  QLM_REQUIRE_TEST_DATA(FixtureMultiPartLibraries::PieceMesh);
  using namespace FixtureMultiPartLibraries;
  auto* endo = Emptied<vtkEndoImpLib>(*this->Q, CQlmQuorvantile::Endodontic);
  ASSERT_NE(endo, nullptr);
  const float gold[3] = {0.95f, 0.75f, 0.2f};
  PutItem<vtkEndoImplant, vtkEndoImpSec>(endo, "Lima", gold, {2, 0, 2});
  ASSERT_TRUE(PutOrthodontic(*this->Q));
  for (int i = 0; i < 2; ++i) {
    const double point[3] = {-10.0 + 20.0 * i, 0.0, 0.0};
    ASSERT_EQ(this->Q->EndoImpsContainer->AddObject(this->Q->WindowPanoramic, point, Name, Identifier, "Lima", 0, -1),
              1);
  }
  const double point[3] = {0.0, 0.0, 0.0};
  ASSERT_EQ(this->Q->OrtoImpsContainer->AddObject(this->Q->WindowPanoramic, point, Name, Identifier, "Bracket", 0, -1),
            1);

  const struct {
    std::function<std::string()> print;
    const char* title;
    std::vector<std::string> rows;
  } kinds[] = {
      {[this] { return this->Print<CDialogEndoImpList2>(33304, "endo.pdf"); },
       "Quorvantile Endo Implantes Report",
       {"1 Lima", "1-1 A1", "1-3 C1", "", "2 Lima", "2-1 A1", "2-3 C1"}},
      {[this] { return this->Print<CDialogOrtoImpList2>(33192, "orto.pdf"); },
       "Quorvantile Orto Implantes Report",
       {"1 Bracket", "1-1 A1", "1-2 B1"}},
  };
  for (const auto& kind : kinds) {
    const std::string pdf = kind.print();
    EXPECT_EQ(Info(pdf, "Title"), kind.title);
    const std::vector<std::string> lines = Lines(pdf);
    ExpectHead(lines, kind.title, TeethHeader);
    EXPECT_EQ(RowsAfter(lines, TeethHeader), kind.rows) << kind.title;
  }
}

TEST_F(ListReports, ImplantsBelowTenCarryALeadingZero) {
  if (!this->Opened()) return;
  this->InsertImplants(10);
  const std::string header = "Índice Diâmetro Comprimento C.Comprim Ângulo";
  const std::string pdf = this->Print<CDialogImplantList2>(32872, "implantes.pdf");
  EXPECT_EQ(Info(pdf, "Title"), "Quorvantile Implant List Report");
  const std::vector<std::string> lines = Lines(pdf);
  ExpectHead(lines, "Quorvantile Implant List Report", header);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    const CQlmImplant3D& implant = *this->Q->ImplantContainer->GetList3D()->GetListItemAt(i);
    expected.push_back(CString::Formatted("%02d %.2fmm %.2fmm %.2fmm %.1fgr", i + 1, double(implant.GetDiameter()),
                                          double(implant.GetLength()), double(implant.GetConectorHeight()),
                                          double(implant.GetConectorAngle()))
                           .Str());
  }
  EXPECT_EQ(RowsAfter(lines, header), expected);
}

// Without a printer "Imprimir" offers the PDF file, as "Arquivo/Imprimir" does.
TEST_F(ListReports, WithoutAPrinterALongListGoesToTheNamedPdfFileEachRowOnceUnderEachPagesHead) {
  if (!this->Opened()) return;
  this->Printers.OfferNone();
  constexpr int count = 60;
  this->PlaceTeeth(std::vector<const char*>(count, "Molar"));
  const std::string pdf = this->Print<CDialogDentes2>(33258, "muitos.pdf");
  EXPECT_EQ(this->Prompter.FileCaptions, std::vector<CString>{"Imprimir em Arquivo"});
  EXPECT_EQ(this->OpenedTemplates, std::vector<UINT>{CDialogDentes2::TemplateID}) << "no print dialog";
  const int pages = std::atoi(Info(pdf, "Pages").c_str());
  ASSERT_GE(pages, 2);
  std::map<int, int> printed;
  for (int page = 1; page <= pages; ++page) {
    const std::vector<std::string> lines = Lines(pdf, page);
    ExpectHead(lines, "Quorvantile Dentes Report", TeethHeader);
    for (const std::string& row : RowsAfter(lines, TeethHeader)) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(row, match, std::regex("(\\d+) Molar"))) << row;
      ++printed[std::stoi(match[1])];
    }
  }
  ASSERT_EQ(printed.size(), size_t(count));
  for (const auto& [number, times] : printed) EXPECT_EQ(times, 1) << number;
  EXPECT_EQ(printed.begin()->first, 1);
  EXPECT_EQ(printed.rbegin()->first, count);
}

// "laudo" typed where "laudo.pdf" exists: "Imprimir" asks before replacing
// it; No keeps it and asks for the file again, Yes prints over it.
TEST_F(ListReports, WithoutAPrinterAnExistingPdfIsReplacedOnlyAfterYes) {
  if (!this->Opened()) return;
  this->Printers.OfferNone();
  this->PlaceTeeth({"Incisivo", "Molar"});
  const std::string typed = this->Files.File("laudo");
  const std::string existing = typed + ".pdf";
  const QlmBytes::Bytes before = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
  QlmBytes::WriteFile(existing, before);
  const std::string other = this->Files.File("outro.pdf");
  const auto print = [&](QlmAnswer answer, const std::vector<std::string>& names) {
    this->Prompter.QueueFile(CString(typed));
    this->Prompter.QueueAnswer(answer);
    for (const std::string& name : names) this->Prompter.QueueFile(CString(name));
    this->Open<CDialogDentes2>(33258, [](CDialogDentes2& dialog) { Click(dialog, CDialogDentes2::PrintID); });
  };
  print(QlmAnswer::No, {other});
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text.Str(), "laudo.pdf já existe.\nDeseja substituí-lo?");
  EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Imprimir em Arquivo"));
  EXPECT_EQ(this->Prompter.Messages[0].Buttons, QlmButtons::YesNo);
  EXPECT_EQ(this->Prompter.FileCaptions, (std::vector<CString>{"Imprimir em Arquivo", "Imprimir em Arquivo"}));
  EXPECT_EQ(QlmBytes::ReadFile(existing), before);
  EXPECT_EQ(RowsAfter(Lines(other), TeethHeader), (std::vector<std::string>{"1 Incisivo", "2 Molar"}));

  print(QlmAnswer::Yes, {});
  EXPECT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(RowsAfter(Lines(existing), TeethHeader), (std::vector<std::string>{"1 Incisivo", "2 Molar"}));
  EXPECT_EQ(this->Prompter.Unscripted, 0);
}

// The job cannot start in a folder that does not exist: the user is told,
// the list stays, and a second "Imprimir" to a good file prints it.
TEST_F(ListReports, APrintThatCannotStartIsToldAndTheListStaysForAnotherTry) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar"});
  const std::string nowhere = this->Files.File("falta/dentes.pdf");
  const std::string good = this->Files.File("dentes.pdf");
  this->PrintTo(nowhere);
  this->Open<CDialogDentes2>(33258, [&](CDialogDentes2& dialog) {
    Click(dialog, CDialogDentes2::PrintID);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(), "Não foi possível imprimir no arquivo " + nowhere + ".");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Imprimir"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(dialog.Control.GetItemCount(), 2);
    this->PrintTo(good);
    Click(dialog, CDialogDentes2::PrintID);
  });
  EXPECT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(RowsAfter(Lines(good), TeethHeader), (std::vector<std::string>{"1 Incisivo", "2 Molar"}));
}

// A name of a thousand letters is cut off at the frame's right line: the
// rendered page has no ink right of it.
TEST_F(ListReports, ALongNameEndsAtTheFrame) {
  if (!this->Opened()) return;
  if (QlmCommandOutput("command -v pdftoppm").empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
  ASSERT_TRUE(FixtureTeethLibrary::Put(*this->Q));
  const std::string name(1000, 'M');
  vtkGeomsLib::SafeDownCast(this->Q->Libraries[CQlmQuorvantile::Teeth])->GetItem(1)->Name = name.c_str();
  const double point[3] = {0.0, 0.0, 0.0};
  ASSERT_EQ(this->Q->DentesContainer->AddTooth(this->Q->WindowPanoramic, point, FixtureTeethLibrary::Name,
                                               FixtureTeethLibrary::Identifier, name.c_str(), 0, -1),
            1);
  const std::string pdf = this->Print<CDialogDentes2>(33258, "longo.pdf");
  const std::vector<std::string> rows = RowsAfter(Lines(pdf), TeethHeader);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 12), "1 MMMMMMMMMM");
  QlmCommandOutput("pdftoppm -r 100 -gray -singlefile '" + pdf + "' '" + this->Files.File("longo") + "'");
  const QImage page(QString::fromStdString(this->Files.File("longo.pgm")));
  ASSERT_FALSE(page.isNull());
  // Ink (any grey) per column; the frame's sides are the columns inked over half the page's height.
  std::vector<int> ink(size_t(page.width()), 0);
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) ink[size_t(x)] += qGray(page.pixel(x, y)) < 250 ? 1 : 0;
  }
  int frameRight = -1;
  for (int x = 0; x < page.width(); ++x) {
    if (ink[size_t(x)] > page.height() / 2) frameRight = x;
  }
  ASSERT_GT(frameRight, page.width() / 2);
  for (int x = frameRight + 2; x < page.width(); ++x) EXPECT_EQ(ink[size_t(x)], 0) << "column " << x;
}

}  // namespace
