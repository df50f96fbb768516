// A new object inserted with its tool on the teeth in the axial view of a
// project that the import made from the DICOM test series is drawn in the
// 3D view at the button's release: in the project as imported, without
// objects, and in the project saved and opened again with an implant on a
// front tooth. The 3D view, zoomed out with the mouse wheel to show the
// crowns of the bottom slice, looks from behind the head: the front and the
// back teeth lie some 30 mm apart in its depth. What the 3D view draws of
// the new object is read from its pictures with and without the object.
#include <vtkActor.h>
#include <vtkImageData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "ImportRun.h"
#include "QlmTempDir.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleLibrariesFixture.h"
#include "ct/CQlmCTData.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CQlm3DWindow.h"

namespace {

using SampleCrowns::Vector;

struct NewObject {
  const char* Name;
  UINT Tool;
  // A click in the axial view inserts it; else choosing the tool does.
  bool Clicked;
};

const NewObject NewObjects[] = {
    {"GenericImplant", InsertImplantCommand, true},
    {"LibraryImplant", 33165, true},  // "Insere Imp. Personalizado"
    {"Tooth", InsertTeethCommand, true},
    {"Mesh", InsertMeshCommand, true},
    {"Endodontic", InsertEndoCommand, true},
    {"Orthodontic", InsertOrtoCommand, true},
    {"Nerve", 32952, false},  // "Reformatar/Cria / Edita Nervo": a project without nerves gets its first
};

void PrintTo(const NewObject& object, std::ostream* out) { *out << object.Name; }

// Enamel (HU + 1024): brighter than any bone of the series.
constexpr double Enamel = 2800.0;

// The enamel voxel of the bottom slice that comes first by `first` (voxel
// indexes i, j), as a point of the volume.
Vector ToothOfBottomSlice(vtkImageData& volume, const std::function<bool(int, int, int, int)>& first) {
  const int* dimensions = volume.GetDimensions();
  int found[2] = {-1, -1};
  for (int j = 0; j < dimensions[1]; ++j) {
    for (int i = 0; i < dimensions[0]; ++i) {
      if (volume.GetScalarComponentAsDouble(i, j, 0, 0) < Enamel) continue;
      if (found[0] < 0 || first(i, j, found[0], found[1])) found[0] = i, found[1] = j;
    }
  }
  EXPECT_GE(found[0], 0) << "no enamel in the bottom slice";
  const double* origin = volume.GetOrigin();
  const double* spacing = volume.GetSpacing();
  return {origin[0] + found[0] * spacing[0], origin[1] + found[1] * spacing[1], origin[2]};
}

// The face lies at low y, the patient's right at low x.
Vector FrontTooth(vtkImageData& volume) {
  return ToothOfBottomSlice(volume, [](int, int j, int, int foundJ) { return j < foundJ; });
}
Vector RightmostTooth(vtkImageData& volume) {
  return ToothOfBottomSlice(volume, [](int i, int, int foundI, int) { return i < foundI; });
}

// The surfaces of the renderer that are shown.
std::set<vtkProp*> ShownSurfaces(vtkRenderer& renderer) {
  std::set<vtkProp*> surfaces;
  vtkPropCollection* props = renderer.GetViewProps();
  props->InitTraversal();
  while (vtkProp* prop = props->GetNextProp()) {
    if (prop->IsA("vtkActor") && prop->GetVisibility()) surfaces.insert(prop);
  }
  return surfaces;
}

// How many pixels of the view's last picture `surfaces` draw: those that
// change when the view is drawn again without them.
int PixelsDrawnBy(CQlm3DWindow& view, const std::vector<vtkProp*>& surfaces) {
  const QImage shown = view.GetImage();
  for (vtkProp* surface : surfaces) surface->VisibilityOff();
  view.Render();
  const QImage without = view.GetImage();
  for (vtkProp* surface : surfaces) surface->VisibilityOn();
  view.Render();
  int pixels = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) pixels += shown.pixel(x, y) != without.pixel(x, y);
  }
  return pixels;
}

class NewObjectIn3DViewTest : public SampleLibrariesFixture, public ::testing::WithParamInterface<NewObject> {
protected:
  // The project of the imported series, the window shown with every library
  // tool bar, implants placed on the maxilla, the 3D view zoomed out.
  void SetUp() override {
    SampleLibrariesFixture::SetUp();
    if (!this->Opened()) return;
    ShowWindowWithEveryToolBar(*this->Frame);
    this->PrepareViews();
  }

  // A copy of the project that the import made once for the suite.
  void StartProgram() override {
    QLM_REQUIRE_JAW_SERIES();
    static const QlmTempDir imports;
    static const QlmProgramRun run =
        ImportRun::Import({ImportRun::Series("plain"), "-o", imports.File("Paciente.qlm")});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const std::string project = this->Files.File("Paciente.qlm");
    std::filesystem::copy_file(imports.File("Paciente.qlm"), project);
    this->Frame = Start(project);
    this->Q = this->Frame->GetController();
    ASSERT_EQ(this->Q->ProjectOpen, 1);
  }

  // Implants go up into the maxilla; seven notches of the wheel zoom the 3D
  // view out until it shows the bottom slice.
  void PrepareViews() {
    ChooseMenuEntry(*this->Frame, MaxillaCommand);
    QWidget* view = this->Q->View3D->GetSafeHwnd();
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    for (int notch = 0; notch < 7; ++notch) {
      QWheelEvent out(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
      QApplication::sendEvent(view, &out);
    }
  }

  // The object's tool chosen and, for an object placed with a click, a click
  // in the axial view on volume point `at` of the bottom slice; what the 3D
  // view drew at the release of the shown surfaces that came with it.
  int PixelsOfNewObject(const NewObject& object, const Vector& at) {
    CQlmQuorvantile& q = *this->Q;
    const std::set<vtkProp*> before = ShownSurfaces(*q.Window3D->Renderer3);
    ChooseCommand(*this->Frame, object.Tool);
    if (object.Clicked) {
      q.AxialView->SetSlice(0);
      const Vector planning = SampleCrowns::ToPlanning(q, at);
      QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, planning[0], planning[1]));
    }
    std::vector<vtkProp*> added;
    for (vtkProp* surface : ShownSurfaces(*q.Window3D->Renderer3))
      if (!before.count(surface)) added.push_back(surface);
    EXPECT_FALSE(added.empty()) << "nothing inserted";
    return PixelsDrawnBy(*q.Window3D, added);
  }

  vtkImageData& Volume() const { return *this->Q->CTData->ImageData; }
};

// A new object drawn in the 3D view covers some hundreds of its pixels here
// (over 200 each); one that the view clips away, none.
constexpr int DrawnWhole = 100;

TEST_P(NewObjectIn3DViewTest, IsDrawnAtTheReleaseInAProjectWithoutObjects) {
  if (!this->Opened()) return;
  EXPECT_GE(this->PixelsOfNewObject(GetParam(), FrontTooth(this->Volume())), DrawnWhole);
}

TEST_P(NewObjectIn3DViewTest, IsDrawnAtTheReleaseInAProjectOpenedWithAnImplant) {
  if (!this->Opened()) return;
  this->PixelsOfNewObject(NewObjects[0], FrontTooth(this->Volume()));
  const std::string planned = this->Files.File("Planejado.qlm");
  this->SaveAs(planned);
  this->CloseAndOpen(planned);
  ASSERT_EQ(this->Q->ProjectOpen, 1);
  ChooseMenuEntry(*this->Frame, MaxillaCommand);
  EXPECT_GE(this->PixelsOfNewObject(GetParam(), RightmostTooth(this->Volume())), DrawnWhole);
}

INSTANTIATE_TEST_SUITE_P(Objects, NewObjectIn3DViewTest, ::testing::ValuesIn(NewObjects),
                         [](const ::testing::TestParamInfo<NewObject>& info) { return info.param.Name; });

}  // namespace
