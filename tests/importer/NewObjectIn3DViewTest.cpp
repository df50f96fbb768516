// A new object inserted with its tool on the teeth in the axial view of a
// project that the import made from the DICOM test series is drawn in the
// 3D view at the button's release: in the project as imported, without
// objects, and in the project saved and opened again with an implant on a
// front tooth. The 3D view, zoomed out with the mouse wheel to show the
// crowns of the bottom slice, looks from behind the head: the front and the
// back teeth lie some 30 mm apart in its depth. What the 3D view draws of
// the new object is read from its pictures with and without the object.
//
// Scanners place a series anywhere in the patient's frame (a table's
// height, a cone-beam's field of view off the middle): projects imported
// from copies of a CT and a cone-beam series moved up to 1.5 m open with a
// 3D view that shows the volume, read from what its panoramic indicator
// draws as opened, turned a little and after the 3D bar's "Frente", and each
// new object; the camera of "Frente", saved, opens as it was.
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ImportRun.h"
#include "QlmCommandOutput.h"
#include "QlmTempDir.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleLibrariesFixture.h"
#include "ct/CQlmCTData.h"
#include "views/C3DFrame.h"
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

// How many pixels differ between two pictures of a view.
int DifferingPixels(const QImage& shown, const QImage& without) {
  int pixels = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) pixels += shown.pixel(x, y) != without.pixel(x, y);
  }
  return pixels;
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
  return DifferingPixels(shown, without);
}

// The sample libraries' items inserted in a project that the import made,
// the window shown with every library tool bar.
class ImportedProjectFixture : public SampleLibrariesFixture {
protected:
  void SetUp() override {
    SampleLibrariesFixture::SetUp();
    if (!this->Opened()) return;
    ShowWindowWithEveryToolBar(*this->Frame);
  }

  // The object's tool chosen and, for an object placed with a click, a click
  // in the axial view of slice `slice` on planning point (`x`, `y`); what
  // the 3D view drew at the release of the shown surfaces that came with it.
  int PixelsOfNewObject(const NewObject& object, int slice, double x, double y) {
    CQlmQuorvantile& q = *this->Q;
    const std::set<vtkProp*> before = ShownSurfaces(*q.Window3D->Renderer3);
    ChooseCommand(*this->Frame, object.Tool);
    if (object.Clicked) {
      q.AxialView->SetSlice(slice);
      QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, x, y));
    }
    std::vector<vtkProp*> added;
    for (vtkProp* surface : ShownSurfaces(*q.Window3D->Renderer3))
      if (!before.count(surface)) added.push_back(surface);
    EXPECT_FALSE(added.empty()) << "nothing inserted";
    return PixelsDrawnBy(*q.Window3D, added);
  }

  vtkImageData& Volume() const { return *this->Q->CTData->ImageData; }

  // `notches` turns of the mouse wheel that zoom the 3D view out.
  void ZoomOut3D(int notches) {
    QWidget* view = this->Q->View3D->GetSafeHwnd();
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    for (int notch = 0; notch < notches; ++notch) {
      QWheelEvent out(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
      QApplication::sendEvent(view, &out);
    }
  }

  // A copy of the project that the import made of the series in `folder`,
  // once a process for each `name`, opened.
  void OpenImported(const std::string& name, const std::string& folder) {
    static const QlmTempDir imports;
    static std::map<std::string, QlmProgramRun> runs;
    const std::string imported = imports.File(name + ".qlm");
    if (!runs.count(name)) runs.emplace(name, ImportRun::Import({folder, "-o", imported}));
    const QlmProgramRun& run = runs.at(name);
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const std::string project = this->Files.File("Paciente.qlm");
    std::filesystem::copy_file(imported, project);
    this->Frame = Start(project);
    this->Q = this->Frame->GetController();
    ASSERT_EQ(this->Q->ProjectOpen, 1);
  }
};

class NewObjectIn3DViewTest : public ImportedProjectFixture, public ::testing::WithParamInterface<NewObject> {
protected:
  // The project of the imported series, implants placed on the maxilla, the 3D view zoomed out.
  void SetUp() override {
    ImportedProjectFixture::SetUp();
    if (!this->Opened()) return;
    this->PrepareViews();
  }

  // A copy of the project that the import made once for the suite.
  void StartProgram() override {
    QLM_REQUIRE_JAW_SERIES();
    this->OpenImported("Paciente", ImportRun::Series("plain"));
  }

  // Implants go up into the maxilla; seven notches of the wheel zoom the 3D
  // view out until it shows the bottom slice.
  void PrepareViews() {
    ChooseMenuEntry(*this->Frame, MaxillaCommand);
    this->ZoomOut3D(7);
  }

  // PixelsOfNewObject with a click on volume point `at` of the bottom slice.
  int PixelsOfNewObject(const NewObject& object, const Vector& at) {
    const Vector planning = SampleCrowns::ToPlanning(*this->Q, at);
    return ImportedProjectFixture::PixelsOfNewObject(object, 0, planning[0], planning[1]);
  }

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

// A copy of test series `Series` with every Image Position (Patient) moved
// by `Shift` (mm); the notches of the wheel that zoom the 3D view out to
// show new objects whole, as they stand up to 15 mm on a slice.
struct Placement {
  const char* Name;
  const char* Series;
  double Shift[3];
  int Notches;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.Name; }

// The plain CT series lies from z -37 mm, across x = 0; the cone-beam one
// (0.05 mm voxels, 12.8 mm across, 1.2 mm high) at x -122, y -98.5, z -37.
// The 3D view opens with the volume's height in view: 36 mm of the CT, but
// 1.2 mm of the cone-beam one, zoomed out to 11 mm.
const Placement Placements[] = {
    {"CTFrom400", "plain", {0, 0, 437}, 0},
    {"CTFromMinus1500", "plain", {0, 0, -1463}, 0},
    {"CTTo1500OffCentre", "plain", {-380, 260, 1502.5}, 0},
    {"CTOffCentre", "plain", {420, -350, 0}, 0},
    {"ConeBeamAsScanned", "cone-beam-050", {0, 0, 0}, 14},
    {"ConeBeamAt1500", "cone-beam-050", {250, -300, 1537}, 14},
    {"ConeBeamAtMinus1500", "cone-beam-050", {-160, 420, -1463}, 14},
};

// Writes the moved copy of the placement's series into `folder` with pydicom.
bool WriteMoved(const Placement& placement, const std::string& folder) {
  const std::string command = R"(/usr/bin/python3 -c '
import os, sys
from pydicom import dcmread
source, target = sys.argv[1:3]
shift = [float(v) for v in sys.argv[3:6]]
os.makedirs(target, exist_ok=True)
for name in sorted(os.listdir(source)):
    ds = dcmread(os.path.join(source, name))
    ds.ImagePositionPatient = ["%.3f" % (float(p) + s) for p, s in zip(ds.ImagePositionPatient, shift)]
    ds.save_as(os.path.join(target, name))
print(len(os.listdir(target)))
' ')" + ImportRun::Series(placement.Series) + "' '" + folder + "' " +
                              std::to_string(placement.Shift[0]) + " " + std::to_string(placement.Shift[1]) + " " +
                              std::to_string(placement.Shift[2]);
  return QlmCommandOutput(command) == "24\n";
}

class VolumePlacedAnywhere : public ImportedProjectFixture, public ::testing::WithParamInterface<Placement> {
protected:
  void StartProgram() override {
    QLM_REQUIRE_JAW_SERIES();
    const Placement& placement = GetParam();
    static const QlmTempDir series;
    const std::string folder = series.File(placement.Name);
    if (!std::filesystem::exists(folder)) ASSERT_TRUE(WriteMoved(placement, folder)) << "pydicom wrote no series";
    this->OpenImported(placement.Name, folder);
  }

  // How many pixels of the 3D view the panoramic indicator draws, shown and
  // hidden again through the 3D bar's "Indicadores 3D".
  int PixelsOfPanoramicIndicator() {
    CQlm3DWindow& view = *this->Q->Window3D;
    view.Render();
    const QImage without = view.GetImage();
    ChooseDropDownEntry(*this->Frame, C3DFrame::Indicators3D, "Panorâmica");
    const QImage shown = view.GetImage();
    ChooseDropDownEntry(*this->Frame, C3DFrame::Indicators3D, "Panorâmica");
    return DifferingPixels(shown, without);
  }
};

// The 3D camera's position, focal point and parallel scale.
std::vector<double> CameraValues(CQlm3DWindow& view) {
  vtkCamera& camera = *view.Renderer3->GetActiveCamera();
  std::vector<double> values(camera.GetPosition(), camera.GetPosition() + 3);
  values.insert(values.end(), camera.GetFocalPoint(), camera.GetFocalPoint() + 3);
  values.push_back(camera.GetParallelScale());
  return values;
}

// The panoramic indicator across the volume covers thousands of pixels.
constexpr int VolumeShown = 1000;

TEST_P(VolumePlacedAnywhere, TheOpened3DViewShowsTheVolumeAndEachNewObject) {
  if (!this->Opened()) return;
  EXPECT_GE(this->PixelsOfPanoramicIndicator(), VolumeShown) << "as opened";
  // A small turn of the 3D bar's "Rotaciona 3D" keeps the volume in view.
  ChooseCommand(*this->Frame, 32818);
  CWnd& view = *this->Q->View3D;
  const QPoint centre(view.GetSafeHwnd()->width() / 2, view.GetSafeHwnd()->height() / 2);
  QlmViewMouse::Drag(view, centre, centre + QPoint(4, 3));
  EXPECT_GE(this->PixelsOfPanoramicIndicator(), VolumeShown) << "turned";
  // Each kind at the middle of the middle slice, taken back before the next.
  this->ZoomOut3D(GetParam().Notches);
  const int middle = this->Volume().GetDimensions()[2] / 2;
  for (const NewObject& object : NewObjects) {
    if (!object.Clicked) continue;
    EXPECT_GE(this->PixelsOfNewObject(object, middle, 0.0, 0.0), DrawnWhole) << object.Name;
    ChooseCommand(*this->Frame, 32933);  // "Desfazer"
  }
  // The standard view frames the volume when nothing else is shown.
  ChooseDropDownEntry(*this->Frame, C3DFrame::StandardViews, "Frente");
  EXPECT_GE(this->PixelsOfPanoramicIndicator(), VolumeShown) << "after \"Frente\"";
  // Saved, that 3D camera opens again as it was.
  const std::vector<double> saved = CameraValues(*this->Q->Window3D);
  const std::string path = this->Files.File("Frente.qlm");
  this->SaveAs(path);
  this->CloseAndOpen(path);
  ASSERT_EQ(this->Q->ProjectOpen, 1);
  const std::vector<double> opened = CameraValues(*this->Q->Window3D);
  for (size_t k = 0; k < saved.size(); ++k) EXPECT_NEAR(opened[k], saved[k], 1e-3) << "camera value " << k;
}

INSTANTIATE_TEST_SUITE_P(Placements, VolumePlacedAnywhere, ::testing::ValuesIn(Placements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.Name; });

}  // namespace
