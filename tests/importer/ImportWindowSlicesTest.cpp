// The window's slices kept: typed into the fields, set by dragging the
// side picture's lines, refused when wrong, and the project written of
// them, from the reading made for the pictures.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BoxShowingPrompter.h"
#include "ImportRun.h"
#include "ImportWindowTest.h"
#include "QlmListRows.h"
#include "QlmOpenDialog.h"
#include "platform/CQlmScriptedPrompter.h"

namespace fs = std::filesystem;

// The folder's one series is listed as its DICOM attributes say (Patient's
// Name "Conceição^Maria", Study Date 20240315, Series Description "plain", 24 slices of 256 x 256, 0,957
// mm pixels 1,5 mm apart); slices 3 to 20 kept are those of the head CT
// from its third slice on, and the end offers to open the project.
TEST_F(ImportWindowTest, AFolderChosenNarrowedAndNamedBecomesTheProjectOfItsSlices) {
  D dialog({}, "/opt/quorvantile/Quorvantile", ImportRun::Program());
  std::vector<std::pair<std::string, std::string>> opened;
  dialog.SetOpener([&opened](const std::string& program, const std::string& project) {
    opened.emplace_back(program, project);
    return true;
  });
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFile(CString(this->Folder.File("Paciente")));
  this->Prompter.QueueAnswer(QlmAnswer::Yes);
  std::vector<std::string> rows;
  std::vector<int> wholeLines, narrowLines;
  QlmOpenDialog::Run(dialog, [&] {
    ASSERT_TRUE(Activate(dialog));
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    wholeLines = this->LineRows(dialog);
    this->Retype(dialog, D::FirstID, "3");
    this->Retype(dialog, D::LastID, "20");
    narrowLines = this->LineRows(dialog);

    this->Click(dialog, IDOK);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Conceição Maria|15/03/2024|CT|plain|256 x 256 x 24|0,957 x 0,957 x 1,500 mm|"}));
  EXPECT_FALSE(dialog.GetModel().GetSlicePicture().IsEmpty());
  ASSERT_FALSE(wholeLines.empty());
  ASSERT_FALSE(narrowLines.empty());
  // The lines move inward: the slices kept span less of the side picture.
  EXPECT_LT(narrowLines.back() - narrowLines.front(), wholeLines.back() - wholeLines.front());

  ASSERT_TRUE(fs::exists(this->Project));
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], 18);
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, 2), 0u);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Projeto gravado em " + this->Project +
                                                     ".\n\nAbrir o projeto no Quorvantile?"));
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"/opt/quorvantile/Quorvantile", this->Project}}));
}

// The series is read once, for its pictures: the project is written from
// that reading, whole or narrowed, after its files are gone (a CD taken out).
TEST_F(ImportWindowTest, TheProjectIsWrittenFromTheSlicesReadForThePictures) {
  struct Case {
    const char* First;
    const char* Last;
    int Slices;
  };
  for (const Case& c : {Case{"1", "24", 24}, Case{"3", "20", 18}}) {
    SCOPED_TRACE(c.First);
    QlmTempDir exam;
    fs::copy(ImportRun::Series("plain"), exam.Path());
    const std::string project = exam.File("Paciente.qlm");
    D dialog({}, "", ImportRun::Program());
    CQlmScriptedPrompter prompter;
    prompter.QueueFolder(CString(exam.Path().string()));
    prompter.QueueFile(CString(project));
    QlmOpenDialog::Run(dialog, [&] {
      this->Click(dialog, D::FolderID);
      ASSERT_FALSE(dialog.GetModel().GetSlicePicture().IsEmpty());
      for (const fs::directory_entry& file : fs::directory_iterator(exam.Path())) fs::remove(file.path());
      this->Retype(dialog, D::FirstID, c.First);
      this->Retype(dialog, D::LastID, c.Last);
      this->Click(dialog, IDOK);
    });
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Text, CString("Projeto gravado em " + project + "."));
    const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(project);
    ASSERT_TRUE(volume);
    ASSERT_EQ(volume->GetDimensions()[2], c.Slices);
    EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, std::stoi(c.First) - 1), 0u);
  }
}

// The slices kept set by dragging the side picture's two lines, numbered at
// their right ends, with the mouse, each from slice to slice with its number in its field as it moves:
// the last slice's line (the top one) dragged down about 6 slices, a press
// away from both lines that moves neither, the first slice's line dragged up
// past the other, which stops it 3 slices short. The project holds the
// slices kept, as the head CT has them.
TEST_F(ImportWindowTest, DraggingTheSidePicturesLinesSetsTheSlicesKept) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFile(CString(this->Project));
  int last = 0;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    const std::vector<int> whole = this->LineRows(dialog);
    ASSERT_EQ(whole.size(), 2u);
    const int top = whole.front(), bottom = whole.back();
    const double pitch = (bottom - top) / 23.0;
    const auto [leftNumbers, rightNumbers] = this->NumberPixels(dialog);
    EXPECT_EQ(leftNumbers, 0);
    EXPECT_GT(rightNumbers, 0);
    const int dropped = top + static_cast<int>(std::lround(6 * pitch));

    const QString moving = this->DragOnSide(dialog, top, dropped, D::LastID);
    last = this->FieldText(dialog, D::LastID).toInt();
    EXPECT_EQ(moving.toInt(), last);
    EXPECT_NEAR(last, 18, 1);
    EXPECT_EQ(dialog.GetModel().GetLastSlice(), last);
    EXPECT_EQ(this->LineRows(dialog), (std::vector<int>{top + static_cast<int>(std::lround((24 - last) * pitch)), bottom}));

    this->DragOnSide(dialog, (dropped + bottom) / 2, bottom, D::FirstID);
    EXPECT_EQ(this->FieldText(dialog, D::FirstID), "1");
    EXPECT_EQ(dialog.GetModel().GetFirstSlice(), 1);

    EXPECT_EQ(this->DragOnSide(dialog, bottom, top - 4, D::FirstID).toInt(), last - 2);
    EXPECT_EQ(dialog.GetModel().GetFirstSlice(), last - 2);
    EXPECT_EQ(dialog.GetModel().GetLastSlice(), last);
    this->Click(dialog, IDOK);
  });
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], 3);
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, last - 3), 0u);
}

// A wrong slice number typed and left with Tab: one refusal box, however
// the box takes the focus from the fields, and the slices kept as they were.
TEST_F(ImportWindowTest, AWrongSliceLeftWithTabIsRefusedOnce) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  struct Case {
    UINT Field;
    const char* Typed;
    const char* Refusal;
  };
  const Case cases[] = {
      {D::FirstID, "30", "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {D::LastID, "25", "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {D::LastID, "", "Digite um número inteiro."},
  };
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Typed);
      // Back in the window once a box has gone, as a window manager gives it back.
      ASSERT_TRUE(Activate(dialog));
      BoxShowingPrompter boxes;
      this->Retype(dialog, c.Field, c.Typed);
      ASSERT_EQ(boxes.Messages.size(), 1u);
      EXPECT_EQ(boxes.Messages[0].Text, c.Refusal);
      EXPECT_EQ(dialog.GetModel().GetFirstSlice(), 1);
      EXPECT_EQ(dialog.GetModel().GetLastSlice(), 24);
      this->Retype(dialog, c.Field, c.Field == D::FirstID ? "1" : "24");
    }
  });
}
