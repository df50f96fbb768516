// 767767, 767768 and 445890 files read straight into the controller, the
// stored view values mapped into a view state, and an imported object's mesh
// in both of its record forms.
#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkImageData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <limits>

#include "SerialisedCreatorTest.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPolyLine.h"
#include "objects/CQlmGeometries.h"
#include "project/CQlmProjectCreator1.h"
#include "project/CQlmProjectCreator2.h"

using namespace SerialisedFixtures;

namespace {

constexpr const char* OutdatedConverter =
    "Conversor desatualizado\nEntre em contato com a Quillmar Imediatamente\nAtualização importante para cirurgias "
    "guiadas!";

class SerialisedGenerationsTest : public SerialisedCreatorTest {
protected:
  std::unique_ptr<CQlmProjectCreator1> Read1(const Bytes& bytes, int expected) {
    int result = -1;
    auto creator = this->Read<CQlmProjectCreator1>(bytes, result);
    EXPECT_EQ(result, expected);
    return creator;
  }
  void ExpectOneOutdatedMessage() {
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    const CQlmScriptedPrompter::Shown& shown = this->Prompter.Messages[0];
    EXPECT_EQ(shown.Text, OutdatedConverter);
    EXPECT_EQ(shown.Caption, "Atenção");
    EXPECT_EQ(shown.Buttons, QlmButtons::OkCancel);
    this->Prompter.Messages.clear();
  }
};

// 767767 is refused after the message, whatever the answer; 767768 with a
// trailer flag of 0 is accepted after it.
TEST_F(SerialisedGenerationsTest, OlderConverterAndTrailerZero) {
  Bytes refused = Build767768(*this->Source, {}).Data();
  ProjectFixtures::PokeInt32(refused, 0, 767767);
  this->Prompter.QueueAnswer(QlmAnswer::Ok);
  EXPECT_EQ(this->Read1(refused, 0)->FormatCode, 767767);
  this->ExpectOneOutdatedMessage();
  this->FreshController();

  Trailer767768 zero;
  zero.Flag = 0;
  const auto creator = this->Read1(Build767768(*this->Source, zero).Data(), 1);
  EXPECT_EQ(creator->HasTrailer, 0);
  this->ExpectOneOutdatedMessage();
  EXPECT_EQ(this->Controller->Geometries->GetObjectList().GetListItemAt(1)->Name, "Modelo inferior");
}

// The trailer's second volume and reserved words, present or not; a file
// that ends right after the names is accepted without a message.
TEST_F(SerialisedGenerationsTest, Trailer767768) {
  struct Case {
    const char* Name;
    bool Reserved;
    bool EndAfterNames;
    int HasTrailer;
    int SecondVolume;
    int32_t Word;
  };
  const Case cases[] = {{"reserved words", true, false, 1, 1, 31},
                        {"no reserved words", false, false, 1, 1, 0},
                        {"ends after the names", true, true, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Trailer767768 trailer;
    trailer.Reserved = c.Reserved;
    FileBuilder file = Build767768(*this->Source, trailer);
    Bytes bytes = file.Data();
    // The names end where the trailer flag begins: the fourth item (code, volume, objects, two names).
    if (c.EndAfterNames) bytes.resize(file.Boundaries[4]);
    const auto creator = this->Read1(bytes, 1);
    EXPECT_EQ(creator->HasTrailer, c.HasTrailer);
    EXPECT_EQ(this->Controller->SecondVolume, c.SecondVolume);
    EXPECT_EQ(this->Controller->CTData2->ImageData->GetNumberOfPoints(), c.SecondVolume ? 144 : 0);
    EXPECT_EQ(this->Controller->Reserved[0], c.Word);
    EXPECT_EQ(this->Controller->Reserved[1], c.Word ? -7 : 0);
    EXPECT_EQ(this->Controller->Geometries->GetObjectList().GetListItemAt(0)->Name, "Guia cirúrgica");
    EXPECT_TRUE(this->Prompter.Messages.empty());
    this->FreshController();
  }
}

// 445890 has no reserved words and ends with the stored view values, which
// map into a view state: the 3D camera's focal point first in the file, the
// view-up the front view's.
TEST_F(SerialisedGenerationsTest, Generation445890AndItsViewState) {
  int result = -1;
  const auto creator = this->Read<CQlmProjectCreator2>(Build445890(*this->Source, ModelViewValues()).Data(), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(this->Controller->Reserved[0], 0);
  EXPECT_EQ(this->Controller->Reserved[1], 0);
  EXPECT_EQ(this->Controller->PolyLine->GetBalls().GetCount(), 3);
  const CQlmViewState state = creator->StoredViewValues.ToViewState();
  EXPECT_EQ(state.CurveCountValue, 11);
  EXPECT_FLOAT_EQ(state.SectionSpacing, 0.75f);
  EXPECT_EQ(state.PanoramicCurve, 3);
  EXPECT_DOUBLE_EQ(state.AxialCamera.Position[1], -0.5);
  EXPECT_DOUBLE_EQ(state.CrossCamera.ParallelScale, 4.5);
  EXPECT_DOUBLE_EQ(state.Camera3D.Position[1], -200);
  EXPECT_DOUBLE_EQ(state.Camera3D.FocalPoint[1], 1.5);
  EXPECT_DOUBLE_EQ(state.Camera3D.ViewUp[2], 1);
  EXPECT_DOUBLE_EQ(state.Camera3D.ParallelScale, 61.25);
  EXPECT_FLOAT_EQ(state.DisplayMaximum, 3000);
  EXPECT_EQ(state.SingleCrossSection, 1);
  EXPECT_EQ(state.Indicators3DShown[0], 1);  // 7 in the file
  EXPECT_EQ(state.ViewsInUse[3], 0);
  EXPECT_FLOAT_EQ(state.SplitterFractions[0], 0.4f);

  // The writer keeps the view state; values out of range are a new project's.
  EXPECT_EQ(this->Controller->Creator202106->ViewState.CurveCountValue, 11);
  CQlmStoredViewValues wild = ModelViewValues();
  wild.CurveCountValue = 500;
  wild.Background3D[1] = std::numeric_limits<float>::quiet_NaN();
  this->FreshController();
  this->Read<CQlmProjectCreator2>(Build445890(*this->Source, wild).Data(), result);
  ASSERT_EQ(result, 1);
  const CQlmViewState fresh;
  EXPECT_EQ(this->Controller->Creator202106->ViewState.CurveCountValue, fresh.CurveCountValue);
  EXPECT_FLOAT_EQ(this->Controller->Creator202106->ViewState.Background3D[1], fresh.Background3D[1]);
  EXPECT_FLOAT_EQ(this->Controller->Creator202106->ViewState.SectionWidth, 20.0f);

  // One word short: refused.
  const Bytes whole = Build445890(*this->Source, ModelViewValues()).Data();
  this->FreshController();
  this->Read<CQlmProjectCreator2>(Bytes(whole.begin(), whole.end() - 4), result);
  EXPECT_EQ(result, 0);
}

// 767768 stores no view state and its restore names no reformat: opened,
// the sections are the filters' own, as wide and as far apart as the arch's
// marks show them, and the 3D view is the plain front view of the objects.
TEST_F(SerialisedGenerationsTest, Generation767768OpensWithTheFiltersOwnReformat) {
  const std::string path = this->Folder.File("Antigo.qlm");
  QlmBytes::WriteFile(path, Build767768(*this->Source, {}).Data());
  ASSERT_EQ(this->Controller->OpenProject(path, "Antigo", "Antigo.qlm", "qlm"), 1);
  const CQlmQuorvantile& q = *this->Controller;
  ASSERT_EQ(q.LoadedVersion, 767768);
  const CQlmCTCrossFilter9& cross = *q.CTFilter->GetCrossFilter();
  EXPECT_FLOAT_EQ(cross.GetSectionWidth(), 32.0f);
  EXPECT_FLOAT_EQ(cross.GetSectionSpacing(), 2.0f);
  EXPECT_FLOAT_EQ(q.PolyLine->GetSectionWidth(), cross.GetSectionWidth());
  EXPECT_FLOAT_EQ(q.PolyLine->GetSectionSpacing(), cross.GetSectionSpacing());
  EXPECT_NEAR(this->ShareOfFrontView(), 1.0, 1e-6);
}

// An arch away from the volume gives way to the default arch.
TEST_F(SerialisedGenerationsTest, ArchAwayFromTheVolumeIsTheDefault) {
  const float far[] = {-900, 0, 0, 0, 900, 0, 900, 0, 0};
  this->Source->PolyLine->SetPoints(3, far);
  int result = -1;
  this->Read<CQlmProjectCreator2>(Build445890(*this->Source, ModelViewValues()).Data(), result);
  ASSERT_EQ(result, 1);
  const CQlmPolyLine fresh;
  EXPECT_EQ(this->Controller->PolyLine->GetBalls().GetCount(), fresh.GetBalls().GetCount());
  EXPECT_FLOAT_EQ(this->Controller->PolyLine->GetLength(), fresh.GetLength());
}

// The same triangles in a plain record (the triangle count in place of the
// form 13, then the raw vertices) and in a compressed one read to the same mesh.
TEST_F(SerialisedGenerationsTest, PlainAndCompressedMeshFormsReadAlike) {
  // Two triangles sharing an edge, and a third that repeats the first.
  const float vertices[3][9] = {
      {0, 0, 0, 10, 0, 0, 0, 10, 0}, {10, 0, 0, 10, 10, 0, 0, 10, 0}, {0, 0, 0, 10, 0, 0, 0, 10, 0}};
  ReportFixtures::Record plain;
  plain.Int(1);  // one object
  for (int i = 0; i < 6; ++i) plain.Float(0.5f);
  plain.Float(0.65f).Int(2).Int(1).Int(0).Int(0).Int(0).Int(1);
  plain.Int(3);
  for (const auto& triangle : vertices) {
    for (float value : triangle) plain.Float(value);
  }
  Bytes bytes = FileBuilder(767768).Object(*this->Source->CTData).Raw(plain.Data).Text("Placa").Data();
  this->Read1(bytes, 1);
  CQlmObject& read = *this->Controller->Geometries->GetObjectList().GetListItemAt(0);
  EXPECT_EQ(read.GetCompressedMesh(), 0);
  EXPECT_EQ(read.Name, "Placa");

  vtkNew<vtkPoints> points;
  vtkNew<vtkCellArray> cells;
  for (const auto& triangle : vertices) {
    const vtkIdType ids[3] = {points->InsertNextPoint(&triangle[0]), points->InsertNextPoint(&triangle[3]),
                              points->InsertNextPoint(&triangle[6])};
    cells->InsertNextCell(3, ids);
  }
  vtkNew<vtkPolyData> soup;
  soup->SetPoints(points);
  soup->SetPolys(cells);
  const vtkSmartPointer<vtkPolyData> compressed = AsRead(soup);
  vtkPolyData* fromPlain = read.GetPolyData();
  ASSERT_EQ(fromPlain->GetNumberOfPoints(), compressed->GetNumberOfPoints());
  ASSERT_EQ(fromPlain->GetNumberOfPolys(), compressed->GetNumberOfPolys());
  EXPECT_EQ(fromPlain->GetNumberOfPolys(), 3);
  for (vtkIdType i = 0; i < fromPlain->GetNumberOfPoints(); ++i) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(fromPlain->GetPoint(i)[axis], compressed->GetPoint(i)[axis]);
  }
  vtkNew<vtkIdList> a, b;
  for (vtkIdType cell = 0; cell < fromPlain->GetNumberOfPolys(); ++cell) {
    fromPlain->GetCellPoints(cell, a);
    compressed->GetCellPoints(cell, b);
    for (vtkIdType k = 0; k < 3; ++k) EXPECT_EQ(a->GetId(k), b->GetId(k));
  }
}

}  // namespace
