/*
 * Sets up a source controller that holds a model project, and builds that model. SetUp fills the
 * model, saves it as Modelo.qlm, then creates and initialises the source controller and has its
 * Creator202106 load that file. Tests build their serialised fixtures from this source and read
 * them into the test's own controller. FreshController swaps only that controller. The source and
 * ModelPath stay in place until TearDown releases the source before the base fixture.
 */
#include "SerialisedCreatorTest.h"

#include <vtkImageData.h>

#include "ProjectFixtures.h"
#include "ReportFixtures.h"

using namespace ProjectFixtures;

// A fatal assertion here skips the test body, so every test starts from a source that loaded the
// model with result 1.
void SerialisedCreatorTest::SetUp() {
  CreatorTest::SetUp();
  CQlmProjectData model;
  FillModel(model);
  this->ModelPath = this->SaveInFolder(model, "Modelo.qlm");
  this->Source = CQlmQuorvantile::New();
  this->Source->CreateObjects();
  this->Source->Initialize();
  this->Source->Creator202106->Path = this->ModelPath;
  ASSERT_EQ(this->Source->Creator202106->Load(), 1);
}

// The source was made with New() and is released here, before the base fixture it was built
// alongside.
void SerialisedCreatorTest::TearDown() {
  this->Source->Teardown();
  delete this->Source;
  CreatorTest::TearDown();
}

// Only the base fixture is rebuilt. Source and ModelPath survive, so a test can read file after
// file into new controllers against the same source.
void SerialisedCreatorTest::FreshController() {
  CreatorTest::TearDown();
  CreatorTest::SetUp();
}

void SerialisedCreatorTest::FillModel(CQlmProjectData& data) {
  FillSmallProject(data);
  data.HasSecondVolume = 1;
  data.SecondVolumeBlock->DeepCopy(data.MainVolumeBlock);
  // k = 0 gives Guia cirúrgica, green 0, CutShown {1, 0, 0}, Shine 1 and sphere 6; k = 1 gives
  // Modelo inferior, green 0.25, CutShown {0, 1, 1}, Shine 0 and sphere 10.
  for (int k = 0; k < 2; ++k) {
    CQlmGeometryRecord record;
    record.Name = k ? "Modelo inferior" : "Guia cirúrgica";
    record.Color[1] = 0.25f * k;
    record.CutShown[k] = 1;
    record.CutShown[2] = k;
    record.Shine = 1 - k;
    record.Mesh = SerialisedFixtures::AsRead(Sphere(6 + 4 * k));
    data.Geometries.push_back(record);
  }
  data.BuildGeometryBlock();
  data.Implants = {Implant(1), Implant(2)};
  data.RequestTexts[0] = "José da Silva";
  data.RequestTexts[9] = "Guia com anilhas";
  CQlmRullerRecord ruler;
  ruler.Point2[0] = 3.5f;
  ruler.Slice = ruler.CurrentSlice = 1;
  data.RulersAxial = data.RulersPanoramic = data.RulersCross = {ruler};
  double centre[3];
  SmallVolume()->GetCenter(centre);
  // Three nerves sit at the small volume's centre with counts 8, 9 and 10 and sides 0, 1 and 0;
  // the third repeats the second's name.
  for (int k = 0; k < 3; ++k) {
    CQlmNerveRecord nerve;
    for (int i = 0; i < 3; ++i) nerve.Translation[i] = static_cast<float>(centre[i]);
    nerve.Axial.Count = nerve.Panoramic.Count = 8 + k;
    nerve.Axial.Points[1][0] = 5.0f + k;
    nerve.Panoramic.Points[1][1] = 2.0f * k;
    nerve.Name = k ? "Nervo Esquerdo" : "Nervo Direito";
    nerve.Side = k % 2;
    data.Nerves.push_back(nerve);
  }
  ReportFixtures::FillReport(*data.Report);
}

CQlmStoredViewValues SerialisedCreatorTest::ModelViewValues() {
  CQlmStoredViewValues values;
  values.CurveCountValue = 11;
  values.CurveSpacing = 0.5f;
  values.SectionWidth = 20.0f;
  values.SectionSpacing = 0.75f;
  values.AxialSlice = 1;
  values.CrossPosition = 2;
  values.PanoramicCurve = 3;
  values.AxialCamera = {{0.25f, -0.5f, 40}, {0.25f, -0.5f, 0}, 3.5};
  values.CrossCamera = {{1, 2, 30}, {1, 2, 0}, 4.5};
  values.PanoramicCamera = {{-1, 0.5f, 20}, {-1, 0.5f, 0}, 5.5};
  values.Camera3D = {{0, -200, 11}, {0.5f, 1.5f, 11}, 61.25};
  values.Background3D[2] = 0.5f;
  values.DisplayMinimum = 100;
  values.DisplayMaximum = 3000;
  values.SingleCrossSection = 1;
  values.Indicators3DShown[0] = 7;
  values.Indicators3DShown[2] = 1;
  values.ViewsInUse[3] = 0;
  values.SplitterFractions[0] = 0.4f;
  values.Indicators3DTransparent = 1;
  values.ImplantDiameter = 4.5f;
  values.ImplantLength = 13;
  values.ImplantConnector = 1.5f;
  values.ImplantColors[3][0] = 0.25f;
  return values;
}
