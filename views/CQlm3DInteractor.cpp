/*
 * Camera moves, standard views and picking of the single-view interactor, working on the renderers
 * and camera that SetWindow copies into the owned state record; SetWindow must run before any of
 * them. Each pivot and centre variant differs only in the point it hands to a shared helper
 * (ZoomAbout, RotateAbout, RollAbout). Rotations build a transform about that point and apply it
 * to the camera's focal point and position. Picks go through one cell picker, whose last actor and
 * position are copied into the record. The window's status texts are silenced while a pick runs.
 */
#include "views/CQlm3DInteractor.h"

#include <vtkCamera.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "libconvert/CQlmObserver.h"
#include "views/CQlm3DWindow.h"
#include "views/QlmInteraction.h"
#include "views/QlmPickRing.h"

// Returns null when allocation fails.
CQlm3DInteractor* CQlm3DInteractor::New() { return new (std::nothrow) CQlm3DInteractor; }

CQlm3DInteractor::CQlm3DInteractor() : CQlmInteractorBase(60.0f), Record(CQlmInteractorStruct::New()) {
  // The picker tolerance is a fraction of the render-window diagonal, so a single pick must land
  // almost on the actor; Pick widens the search with rings instead.
  this->Picker->SetTolerance(0.001);
}

CQlm3DInteractor::~CQlm3DInteractor() = default;

void CQlm3DInteractor::SetWindow(CQlm3DWindow* window) {
  CQlmInteractorStruct& record = *this->Record;
  record.RenderWindow = window->RenderWindow;
  record.Renderer = window->Renderer3;
  record.Renderer2 = window->Renderer2;
  record.Renderer1 = window->Renderer1;
  record.Renderer0 = window->Renderer0;
  record.PickRenderer = window->Renderer3;
  // All four layers share this camera, so every camera move here moves every layer.
  record.Camera = window->Renderer3->GetActiveCamera();
  // Refreshes the view transform from the newly bound camera so later conversions use it.
  this->UpdateViewTransform();
  this->Window = window;
}

QWidget* CQlm3DInteractor::HostWindow() { return this->Window ? this->Window->GetHostWindow() : nullptr; }

void CQlm3DInteractor::SetCenter(float x, float y, float z) {
  float* center = this->Record->CenterPoint;
  center[0] = x;
  center[1] = y;
  center[2] = z;
}

void CQlm3DInteractor::ZoomAboutPivot(int /*dx*/, int dy) { this->ZoomAbout(this->Record->PivotPoint, dy); }

void CQlm3DInteractor::ZoomAboutCenter(int /*dx*/, int dy) { this->ZoomAbout(this->Record->CenterPoint, dy); }

void CQlm3DInteractor::ZoomAbout(const float point[4], int dy) {
  this->AroundPoint(point, [this, dy] {
    const double centerY = this->Record->Renderer->GetCenter()[1];
    // factor = 1.1^(MotionFactor*dy/centerY). With MotionFactor 1 and dy equal to centerY the
    // factor is 1.1, so the scale shrinks by about 9%. A drag up gives a positive dy, a factor
    // above 1 and a zoom in; dy 0 leaves the scale as it is.
    const double factor = std::pow(1.1, this->MotionFactor * dy / centerY);
    vtkCamera* camera = this->GetCamera();
    camera->SetParallelScale(camera->GetParallelScale() / factor);
  });
}

void CQlm3DInteractor::RotateAboutPivot(int dx, int dy) { this->RotateAbout(this->Record->PivotPoint, dx, dy); }

void CQlm3DInteractor::RotateAboutCenter(int dx, int dy) { this->RotateAbout(this->Record->CenterPoint, dx, dy); }

void CQlm3DInteractor::RotateAbout(const float point[4], int dx, int dy) {
  int width = 0;
  int height = 0;
  this->GetWindowSize(width, height);
  const float m = this->MotionFactor;
  vtkCamera* camera = this->GetCamera();

  double up[3];
  camera->GetViewUp(up);
  this->CameraTransform->Identity();
  this->CameraTransform->Translate(point[0], point[1], point[2]);
  // The first turn is about view-up through the point, -20/height degrees per pixel of horizontal
  // drag times MotionFactor. With height 400, dx 10 and MotionFactor 1, that is -0.5 degrees.
  this->CameraTransform->RotateWXYZ(-20.0f / height * dx * m, up);
  this->CameraTransform->Translate(-point[0], -point[1], -point[2]);
  this->ApplyCameraTransform();
  // Refreshing here makes the second turn use the horizontal axis of the already turned camera.
  this->UpdateViewTransform();

  vtkMatrix4x4* view = this->ViewTransform->GetMatrix();
  // Row 0 of the view matrix is the camera's right axis in world coordinates; negated, it points
  // left.
  const double left[3] = {-view->GetElement(0, 0), -view->GetElement(0, 1), -view->GetElement(0, 2)};
  this->CameraTransform->Identity();
  this->CameraTransform->Translate(point[0], point[1], point[2]);
  // The tilt uses the vertical drag, scaled by the window width rather than the height.
  this->CameraTransform->RotateWXYZ(-20.0f / width * dy * m, left);
  this->CameraTransform->Translate(-point[0], -point[1], -point[2]);
  this->ApplyCameraTransform();
  this->UpdateViewTransform();
  // Re-squares view-up against the direction of projection to undo drift, then refits the clipping
  // range to the new camera.
  camera->OrthogonalizeViewUp();
  this->Record->Renderer->ResetCameraClippingRange();
}

void CQlm3DInteractor::ApplyCameraTransform() {
  vtkCamera* camera = this->GetCamera();
  double focus[3];
  double position[3];
  // Both points go through one transform so the view direction turns together with them.
  this->CameraTransform->TransformPoint(camera->GetFocalPoint(), focus);
  this->CameraTransform->TransformPoint(camera->GetPosition(), position);
  camera->SetFocalPoint(focus);
  camera->SetPosition(position);
}

void CQlm3DInteractor::RollAboutPivot(int x0, int y0, int x1, int y1) {
  this->RollAbout(this->Record->PivotPoint, x0, y0, x1, y1);
}

void CQlm3DInteractor::RollAboutCenter(int x0, int y0, int x1, int y1) {
  this->RollAbout(this->Record->CenterPoint, x0, y0, x1, y1);
}

void CQlm3DInteractor::RollAbout(const float point[4], int x0, int y0, int x1, int y1) {
  this->AroundPoint(point, [=, this] {
    const double* center = this->Record->Renderer->GetCenter();
    const double k = this->DegreesPerRadian;
    const double angle =
        k * std::atan2(y1 - center[1], x1 - center[0]) - k * std::atan2(y0 - center[1], x0 - center[0]);
    vtkCamera* camera = this->GetCamera();
    camera->Roll(angle);
    camera->OrthogonalizeViewUp();
  });
}

void CQlm3DInteractor::AreaZoom() {
  // The band is hidden before the size test, so it disappears even when it turns out empty.
  this->HideZoomRectangle();
  const int left = std::min(this->PressPosition[0], this->ReleasePosition[0]);
  const int right = std::max(this->PressPosition[0], this->ReleasePosition[0]);
  const int bottom = std::min(this->PressPosition[1], this->ReleasePosition[1]);
  const int top = std::max(this->PressPosition[1], this->ReleasePosition[1]);
  const int rectWidth = right - left;
  const int rectHeight = top - bottom;
  // A band with zero width or height, as from a click without a drag, changes nothing.
  if (rectWidth <= 0 || rectHeight <= 0) return;
  int width = 0;
  int height = 0;
  this->GetWindowSize(width, height);
  // Brings the band's centre to the window centre before zooming, so the zoom is about the band.
  this->Pan(width / 2, height / 2, (left + right) / 2, (bottom + top) / 2);
  // The longer side of the band sets the factor, using integer division. A window of 800x600 with
  // a band of 200x100 gives 800/200 = 4, and a band 300 wide gives 2.
  const int factor = rectWidth > rectHeight ? width / rectWidth : height / rectHeight;
  this->GetCamera()->Zoom(factor);
}

void CQlm3DInteractor::SetParallelScale(double scale) {
  this->GetCamera()->SetParallelScale(static_cast<float>(scale));
}

void CQlm3DInteractor::ZoomIn() { this->SetParallelScale(this->GetCamera()->GetParallelScale() * 0.75); }

void CQlm3DInteractor::ZoomOut() { this->SetParallelScale(this->GetCamera()->GetParallelScale() / 0.75); }

void CQlm3DInteractor::WheelZoomIn() { this->SetParallelScale(this->GetCamera()->GetParallelScale() * 0.85); }

void CQlm3DInteractor::WheelZoomOut() { this->SetParallelScale(this->GetCamera()->GetParallelScale() / 0.85); }

void CQlm3DInteractor::ResetZoom() {
  vtkRenderer* renderer = this->Record->Renderer;
  double shown[6];
  renderer->ComputeVisiblePropBounds(shown);
  // The volume may lie anywhere in the patient's frame, far from the origin.
  if (!vtkMath::AreBoundsInitialized(shown) && vtkMath::AreBoundsInitialized(this->VolumeBounds)) {
    renderer->ResetCamera(this->VolumeBounds);
  } else {
    renderer->ResetCamera();
  }
  // For the parallel camera this divides the parallel scale by 1.5, enlarging the framed bounds.
  this->GetCamera()->Zoom(1.5);
}

void CQlm3DInteractor::SetVolumeBounds(const double bounds[6]) { std::copy_n(bounds, 6, this->VolumeBounds); }

void CQlm3DInteractor::SetStandardView(double x, double y, double z, double upX, double upY, double upZ) {
  vtkCamera* camera = this->GetCamera();
  // The position only gives a direction from the origin; ResetZoom then moves the camera along it
  // to frame the bounds.
  camera->SetFocalPoint(0.0, 0.0, 0.0);
  camera->SetPosition(x, y, z);
  camera->SetViewUp(upX, upY, upZ);
  this->ResetZoom();
}

void CQlm3DInteractor::ViewFront() { this->SetStandardView(0, -1, 0, 0, 0, 1); }

void CQlm3DInteractor::ViewBack() { this->SetStandardView(0, 1, 0, 0, 0, 1); }

void CQlm3DInteractor::ViewLeft() { this->SetStandardView(1, 0, 0, 0, 0, 1); }

void CQlm3DInteractor::ViewRight() { this->SetStandardView(-1, 0, 0, 0, 0, 1); }

void CQlm3DInteractor::ViewTop() { this->SetStandardView(0, 0, 1, 0, 1, 0); }

void CQlm3DInteractor::ViewBottom() { this->SetStandardView(0, 0, -1, 0, -1, 0); }

void CQlm3DInteractor::ViewIsoMand() {
  // Starts from the right view, then turns 45 degrees about view-up and then 45 degrees upward.
  this->ViewRight();
  vtkCamera* camera = this->GetCamera();
  camera->ComputeViewPlaneNormal();
  camera->OrthogonalizeViewUp();
  camera->Azimuth(45.0);
  camera->Elevation(45.0);
  camera->OrthogonalizeViewUp();
  this->Record->Renderer->ResetCameraClippingRange();
}

void CQlm3DInteractor::ViewIsoMax() {
  this->ViewRight();
  vtkCamera* camera = this->GetCamera();
  camera->ComputeViewPlaneNormal();
  camera->OrthogonalizeViewUp();
  // Unlike ViewIsoMand, the camera rolls 180 degrees first and applies elevation before azimuth.
  camera->Roll(180.0);
  camera->Elevation(45.0);
  camera->Azimuth(45.0);
  camera->OrthogonalizeViewUp();
  this->Record->Renderer->ResetCameraClippingRange();
}

bool CQlm3DInteractor::PickActorAt(int x, int y) {
  // PickDepth is the depth handed to the picker: Pick sets 1.0 and PickCursorPoint sets 0.0.
  this->Picker->Pick(x, y, this->PickDepth, this->Record->PickRenderer);
  return this->Picker->GetActor() != nullptr;
}

void CQlm3DInteractor::SetStatusShowText(int show) {
  if (!this->Window) return;
  CQlmObserver* start = this->Window->StartObserver->GetStatusTarget();
  CQlmObserver* end = this->Window->EndObserver->GetStatusTarget();
  if (start) start->SetShowText(show);
  // The start and end observers may share one target, which is then set only once.
  if (end && end != start) end->SetShowText(show);
}

void CQlm3DInteractor::Pick(int x, int y) {
  this->SetStatusShowText(0);
  this->PickDepth = 1.0;
  // The loop stops at the first ring pixel that hits; if none hits, the picker's last miss leaves
  // the stored actor null.
  for (const auto& [px, py] : QlmPickRing::Pixels(x, y, this->PickReach())) {
    if (this->PickActorAt(px, py)) break;
  }
  this->SetStatusShowText(1);
  this->Record->PickedActor = this->Picker->GetActor();
  double position[3];
  this->Picker->GetPickPosition(position);
  for (int i = 0; i < 3; ++i) this->Record->PickPosition[i] = static_cast<float>(position[i]);
}

void CQlm3DInteractor::PickCursorPoint(int x, int y) {
  this->SetStatusShowText(0);
  this->PickDepth = 0.0;
  const bool hit = this->PickActorAt(x, y);
  this->SetStatusShowText(1);
  this->Record->PickedActor = this->Picker->GetActor();
  // A miss still clears the picked actor but leaves the cursor point where it was.
  if (!hit) return;
  double position[3];
  this->Picker->GetPickPosition(position);
  for (int i = 0; i < 3; ++i) this->Record->CursorPoint[i] = static_cast<float>(position[i]);
}

void CQlm3DInteractor::DragCursorPoint(int x, int y) {
  float world[4];
  this->DisplayToWorldFloat(x, y, 0.1, world);
  for (int i = 0; i < 3; ++i) this->Record->CursorPoint[i] = world[i];
}

void CQlm3DInteractor::MoveObjectAlongAxis(int /*x*/, int y) {
  const int state = this->State;
  // Only the three drag-along states move the object; any other state returns at once.
  if (!QlmState::InRange(state, QlmState::DragAlongX, QlmState::DragAlongZ)) return;
  const float scale = static_cast<float>(this->GetCamera()->GetParallelScale());
  // The distance scales with the parallel scale, so the same drag moves farther when zoomed out.
  // With scale 60, a 10-pixel drag gives 10 * 60 * 0.004 = 2.4.
  const float distance = (y - this->LastPosition[1]) * scale * 0.004f;
  double along[3] = {0.0, 0.0, 0.0};
  // The state's offset from DragAlongX picks the axis: 0 for x, 1 for y and 2 for z.
  along[state - QlmState::DragAlongX] = distance;
  double world[3];
  // The step along the frame axis becomes a world vector before the object is moved.
  this->Record->FrameTransform->TransformVector(along, world);
  this->TranslateObject(world);
}
