// One frame of a left drag (trackball rotation) in the preview of the
// geometry import dialog, the head CT's bone surface (399,757 triangles)
// read from a binary STL file through "Importar  STL" (normals at 30
// degrees), the mouse move through the preview control, its style, the
// render and the copy into the control; against a bare off-screen render
// window of the control's size with the same mesh and normals, turned by
// the same camera step each frame, rendered and read back.
// Wall-clock time. Target: PreviewDragFrame <= 1.5 x BareRotateFrame. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
//     env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 ./LibraryEditorPreviewBenchmark
#include <benchmark/benchmark.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>
#include <vtkXMLPolyDataReader.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <string>

#include "QlmDisplay.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "editors/CDialogImportGeometry.h"
#include "platform/CQlmScriptedPrompter.h"
#include "views/CQlm3DWindow.h"

namespace {

constexpr int DragStep = 4;
constexpr int DragSpan = 120;

// The bone surface as a binary STL file.
std::string BoneStl(const QlmTempDir& folder) {
  vtkNew<vtkXMLPolyDataReader> reader;
  reader->SetFileName(QlmTestData::Path(QlmTestData::CraniumSurface).c_str());
  vtkNew<vtkSTLWriter> writer;
  writer->SetInputConnection(reader->GetOutputPort());
  writer->SetFileTypeToBinary();
  const std::string path = folder.File("Osso.stl");
  writer->SetFileName(path.c_str());
  writer->Write();
  return path;
}

// The import dialog, open without a modal loop, with the bone read into its preview.
class DraggedPreview {
public:
  DraggedPreview() {
    CQlmScriptedPrompter prompter;
    prompter.QueueFile(CString(BoneStl(this->Folder)));
    this->Dialog.Create(nullptr);
    this->Dialog.ShowWindow(SW_SHOW);
    this->Dialog.OnCmdMsg(CQlmPlacementDialog::ImportStlID, QlmCmdCode::Command, nullptr);
    this->Widget = this->Dialog.GetPreview().GetSafeHwnd();
    this->X = this->Widget->width() / 2 - DragSpan / 2;
    this->Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
  }
  ~DraggedPreview() { this->Mouse(QEvent::MouseButtonRelease, Qt::NoButton); }

  // The next mouse move, back and forth across the span.
  void Move() {
    const int centre = this->Widget->width() / 2;
    if (this->X + this->Direction * DragStep > centre + DragSpan / 2 ||
        this->X + this->Direction * DragStep < centre - DragSpan / 2)
      this->Direction = -this->Direction;
    this->X += this->Direction * DragStep;
    this->Mouse(QEvent::MouseMove, Qt::LeftButton);
    this->Widget->repaint();
  }

  // The degrees one move turns the camera.
  double StepAngle() {
    vtkCamera* camera = this->Dialog.GetPreviewRenderer()->GetActiveCamera();
    double before[3], after[3];
    camera->GetDirectionOfProjection(before);
    this->Move();
    camera->GetDirectionOfProjection(after);
    return vtkMath::DegreesFromRadians(vtkMath::AngleBetweenVectors(before, after));
  }

  QSize Size() const { return this->Widget->size(); }
  vtkPolyData* Mesh() const { return this->Dialog.GetWorkingMesh(); }

private:
  void Mouse(QEvent::Type type, Qt::MouseButtons held) {
    const QPointF at(this->X, this->Widget->height() / 2);
    QMouseEvent event(type, at, this->Widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(this->Widget, &event);
  }

  QlmTempDir Folder;
  CDialogImportGeometry Dialog;
  QWidget* Widget = nullptr;
  int X = 0;
  int Direction = 1;
};

// Never destroyed, as the program's: the dialog's devices and windows go with the process.
void Application() {
  static int argc = 1;
  static char name[] = "QlmEditorBenchmark";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// The preview, made once; null, with the benchmark skipped, without a display or the data.
DraggedPreview* Preview(benchmark::State& state) {
  std::string why;
  if (!QlmDisplay::Available()) why = "no X display: run under xvfb-run";
  if (why.empty()) QlmTestData::Has(QlmTestData::CraniumSurface, why);
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  Application();
  static DraggedPreview* preview = new DraggedPreview;
  return preview;
}

void PreviewDragFrame(benchmark::State& state) {
  DraggedPreview* preview = Preview(state);
  if (!preview) return;
  for (auto _ : state) preview->Move();
  state.SetItemsProcessed(state.iterations());
}

void BareRotateFrame(benchmark::State& state) {
  DraggedPreview* preview = Preview(state);
  if (!preview) return;
  const double step = preview->StepAngle();
  const QSize size = preview->Size();
  vtkNew<vtkRenderWindow> window;
  window->DoubleBufferOff();
  window->SwapBuffersOff();
  window->OffScreenRenderingOn();
  window->SetSize(size.width(), size.height());
  vtkNew<vtkRenderer> renderer;
  window->AddRenderer(renderer);
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputData(preview->Mesh());
  vtkNew<vtkActor> actor;
  actor->SetMapper(mapper);
  renderer->AddActor(actor);
  renderer->ResetCamera();
  vtkNew<vtkUnsignedCharArray> pixels;
  window->Render();
  for (auto _ : state) {
    renderer->GetActiveCamera()->Azimuth(step);
    window->Render();
    window->GetPixelData(0, 0, size.width() - 1, size.height() - 1, 0, pixels, 0);
    benchmark::DoNotOptimize(pixels->GetPointer(0));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["degrees"] = step;
}

}  // namespace

BENCHMARK(PreviewDragFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BareRotateFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
