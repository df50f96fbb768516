// The print command on the sample project: after the confirmation, one A4
// page titled "Quorvantile Report" on the default printer, unasked, with the
// panoramic, cross-section, axial and 3D views captured as on screen in its
// first four cells; the project's own templates untouched. Without a
// default printer the user chooses as for a printed list: in the print
// dialog where the system has printers, else in the file choice.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPlaneSource.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <QImage>
#include <QPrinter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProjectFrameFixture.h"
#include "QlmCommandOutput.h"
#include "QlmTestData.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "output/CQlmPrintPreview.h"
#include "platform/gui/CPrintDialog.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

// Width and height of every picture of the PDF, in the order they are drawn.
std::vector<std::pair<int, int>> PictureSizes(const std::string& pdf) {
  // The first two lines of the `pdfimages -list` output are its header and are skipped before the
  // rows are read.
  std::istringstream lines(QlmCommandOutput("pdfimages -list '" + pdf + "'"));
  std::vector<std::pair<int, int>> sizes;
  std::string line;
  for (int header = 0; header < 2 && std::getline(lines, line); ++header) {
  }
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int page = 0, number = 0, width = 0, height = 0;
    std::string type;
    // Columns: page num type width height ...; soft masks of a picture are listed as type "smask".
    if (fields >> page >> number >> type >> width >> height && type == "image") sizes.emplace_back(width, height);
  }
  return sizes;
}

// The window's pixel size, compared with the size of the picture captured from it.
std::pair<int, int> SizeOf(vtkRenderWindow* window) { return {window->GetSize()[0], window->GetSize()[1]}; }

// A flat magenta square of `side` mm facing the camera of `renderer` at its focal point.
vtkSmartPointer<vtkActor> SquareFacingTheCamera(vtkRenderer* renderer, double side) {
  vtkCamera* camera = renderer->GetActiveCamera();
  double focal[3], up[3], direction[3], right[3];
  camera->GetFocalPoint(focal);
  camera->GetViewUp(up);
  camera->GetDirectionOfProjection(direction);
  // right = direction × up; looking along (0,0,-1) with up (0,1,0) gives right = (1,0,0).
  vtkMath::Cross(direction, up, right);
  vtkNew<vtkPlaneSource> plane;
  double corner[3], across[3], upwards[3];
  for (int i = 0; i < 3; ++i) {
    // A 20 mm side at focal point 0 gives corner (-10,-10,0), Point1 (10,-10,0) and Point2
    // (-10,10,0), a square centred on the focal point.
    corner[i] = focal[i] - side / 2 * (right[i] + up[i]);
    across[i] = corner[i] + side * right[i];
    upwards[i] = corner[i] + side * up[i];
  }
  plane->SetOrigin(corner);
  plane->SetPoint1(across);
  plane->SetPoint2(upwards);
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputConnection(plane->GetOutputPort());
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  actor->GetProperty()->SetColor(1, 0, 1);
  // Full ambient with no diffuse keeps the colour flat under any lighting, so the magenta test on
  // the page can find it.
  actor->GetProperty()->SetAmbient(1);
  actor->GetProperty()->SetDiffuse(0);
  return actor;
}

// Millimetres across and down of the magenta pixels of `page`, rasterised at `dpi`.
std::pair<double, double> MagentaExtentMM(const QImage& page, int dpi) {
  // The bounds start inverted so the first matching pixel sets all four; if no pixel matches,
  // right stays -1 and the result is {0, 0}.
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb pixel = page.pixel(x, y);
      if (qRed(pixel) < 200 || qGreen(pixel) > 60 || qBlue(pixel) < 200) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (right < 0) return {0, 0};
  // Extents are inclusive: 237 pixels at 300 dpi give 237 × 25.4 / 300 ≈ 20.07 mm.
  return {(right - left + 1) * 25.4 / dpi, (bottom - top + 1) * 25.4 / dpi};
}

class ProjectReportPrintTest : public ProjectFrameFixture {
protected:
  void SetUp() override {
    ProjectFrameFixture::SetUp();
    // A skip from the base SetUp must end here, before any test data or tools are required.
    if (IsSkipped()) return;
    QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
    // `pdfimages` and `pdfinfo` are used to read the printed PDF, so their absence skips the test
    // rather than failing it.
    if (QlmCommandOutput("command -v pdfimages").empty()) GTEST_SKIP() << "poppler-utils is missing";
    EnsureConfigFile();
    this->Frame = Start(SampleFile("Amostra.qlm"));
    this->Q = this->Frame->GetController();
    ASSERT_EQ(this->Q->ProjectOpen, 1);
  }

  // The frame owns the controller that Q points to, so Q is valid only while Frame lives.
  std::unique_ptr<CMainFrame> Frame;
  CQlmQuorvantile* Q = nullptr;
};

TEST_F(ProjectReportPrintTest, PrintWritesOnePageWithTheFourViewsAsOnScreenOnTheDefaultPrinterUnasked) {
  CQlmQuorvantile& q = *this->Q;
  // Printing must not add or remove any of the project's templates.
  const int templatesBefore = q.PrintPreview->templates.GetCount();
  const std::string pdf = this->Files.File("relatorio.pdf");
  this->Printers.OfferDefault(pdf);
  this->Prompter.QueueAnswer(QlmAnswer::Yes);
  // Cleared so that only dialogs opened by Print are counted.
  this->ModalDialogs.clear();

  q.Print();

  EXPECT_TRUE(this->Prompter.FileCaptions.empty());
  // A default printer must be used without any dialog.
  EXPECT_TRUE(this->ModalDialogs.empty()) << "no print dialog";
  ASSERT_FALSE(this->Prompter.Messages.empty());
  EXPECT_EQ(this->Prompter.Messages.front().Text.Str(), "Confirma a impressão?");
  EXPECT_EQ(this->Prompter.Messages.front().Caption.Str(), "Atenção");
  const std::string info = QlmCommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Title:           Quorvantile Report"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  // The expected pictures in drawing order, each at its window's own pixel size, showing the views
  // are captured as on screen.
  const std::vector<std::pair<int, int>> expected = {SizeOf(q.WindowPanoramic->RenderWindow),
                                                     SizeOf(q.WindowCross->RenderWindow),
                                                     SizeOf(q.WindowAxial->RenderWindow),
                                                     SizeOf(q.Window3D->RenderWindow)};
  EXPECT_EQ(PictureSizes(pdf), expected);
  EXPECT_EQ(q.PrintPreview->templates.GetCount(), templatesBefore);
}

TEST_F(ProjectReportPrintTest, LifeSizeCaptureKeepsItsMillimetresOnPaperAtAnyPrinterResolution) {
  CQlmQuorvantile& q = *this->Q;
  vtkRenderer* top = q.WindowAxial->Renderer0;
  auto square = SquareFacingTheCamera(top, 20.0);
  // The 20 mm square is in the axial renderer only during the capture and is removed straight
  // after.
  top->AddActor(square);
  CQlmPrintPreview& report = *q.PrintPreview;
  report.NewTemplate(CQlmPrintTemplate::A4, 5, 0xFFFFFF);
  report.SetArea(0, 0, 420, 594);
  // Laying out the template creates the cells before cell 0 is read.
  report.LayoutCurrent();
  CQlmPrintRect* cell = report.currentTemplate->cells.GetAt(0);
  report.CaptureAxialTrueScale(cell);
  top->RemoveActor(square);
  ASSERT_EQ(cell->kind, CQlmPrintRect::Picture);
  EXPECT_EQ(cell->trueScale, 1);

  // The printer resolution varies, but each PDF is rasterised at 300 dpi, where 20 mm is about 236
  // pixels.
  for (int dpi : {300, 1200}) {
    const std::string pdf = this->Files.File("quadrado" + std::to_string(dpi) + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(dpi);
    ASSERT_TRUE(report.PrintOn(printer, true, nullptr)) << dpi;
    const std::string picture = this->Files.File("quadrado" + std::to_string(dpi));
    // `-singlefile` writes one image named after `picture` with ".ppm" appended, which is what is
    // loaded next.
    QlmCommandOutput("pdftoppm -r 300 -singlefile '" + pdf + "' '" + picture + "'");
    const QImage page(QString::fromStdString(picture + ".ppm"));
    ASSERT_FALSE(page.isNull()) << dpi;
    const auto [across, down] = MagentaExtentMM(page, 300);
    // The tolerance of 0.5 mm is about 6 pixels at 300 dpi.
    EXPECT_NEAR(across, 20.0, 0.5) << dpi;
    EXPECT_NEAR(down, 20.0, 0.5) << dpi;
  }
}

// Without a default printer: the print dialog where printers exist (its
// Cancel prints nothing), the file choice where none does; a name typed
// there without ".pdf" gets it.
TEST_F(ProjectReportPrintTest, WithoutADefaultPrinterTheUserChoosesThePrinterAsForAList) {
  // Given without an extension; the program is expected to write "relatorio.pdf" beside it.
  const std::string typed = this->Files.File("relatorio");
  const struct {
    const char* name;
    std::function<void()> offer;
    std::vector<UINT> dialogs;
    std::vector<CString> fileChoices;
  } cases[] = {
      {"no default", [this] { this->Printers.OfferNoDefault(); }, {CPrintDialog::PrintTemplate}, {}},
      {"none", [this] { this->Printers.OfferNone(); }, {}, {"Imprimir em Arquivo"}},
  };
  // Each case queues one Yes for the confirmation, plus a file name only where a file choice is
  // expected.
  for (const auto& c : cases) {
    c.offer();
    this->ModalDialogs.clear();
    this->Prompter.FileCaptions.clear();
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    if (!c.fileChoices.empty()) this->Prompter.QueueFile(typed.c_str());
    this->Q->Print();
    EXPECT_EQ(this->ModalDialogs, c.dialogs) << c.name;
    EXPECT_EQ(this->Prompter.FileCaptions, c.fileChoices) << c.name;
    // In the "no default" case the dialog is closed with Cancel, so no file may be written.
    EXPECT_EQ(std::filesystem::exists(typed + ".pdf"), !c.fileChoices.empty()) << c.name;
  }
  const std::string info = QlmCommandOutput("pdfinfo '" + typed + ".pdf'");
  EXPECT_NE(info.find("Title:           Quorvantile Report"), std::string::npos) << info;
  EXPECT_FALSE(std::filesystem::exists(typed));
  // The two messages are the confirmations of the two cases; any other message would make this
  // count wrong.
  EXPECT_EQ(this->Prompter.Messages.size(), 2u) << "the two confirmations only";
}

TEST_F(ProjectReportPrintTest, APrintThatCannotStartIsTold) {
  this->Printers.OfferNone();
  // The expected error message repeats this path exactly.
  const std::string nowhere = this->Files.File("falta/relatorio.pdf");
  this->Prompter.QueueAnswer(QlmAnswer::Yes);
  this->Prompter.QueueFile(nowhere.c_str());
  this->Q->Print();
  // The first message is the confirmation; the second reports the failure.
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[1].Text.Str(), "Não foi possível imprimir no arquivo " + nowhere + ".");
  EXPECT_EQ(this->Prompter.Messages[1].Caption.Str(), "Imprimir");
  EXPECT_EQ(this->Prompter.Messages[1].Icon, QlmIcon::Error);
}

TEST_F(ProjectReportPrintTest, AnsweringNoPrintsNothing) {
  this->Prompter.QueueAnswer(QlmAnswer::No);
  // Answering No must open no file choice, and Unscripted must stay 0.
  this->Q->Print();
  EXPECT_TRUE(this->Prompter.FileCaptions.empty());
  EXPECT_EQ(this->Prompter.Unscripted, 0);
}

}  // namespace
