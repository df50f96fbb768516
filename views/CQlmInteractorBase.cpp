/*
 * Turns pointer events into camera pans and into edits of an object transform. The render window,
 * camera, frame, object transform, cursor and pivot all come from a record shared through
 * Common(). Window coordinates are scaled by the host picture ratio into device display
 * coordinates, and the renderer maps between display and world. Object edits first check State
 * against a QlmState range, so SetMode must come first. Each edit works about the frame's position
 * and along the frame's axes. It is wrapped in PostMultiply and PreMultiply so its steps apply in
 * written order, after what the transform already holds.
 */
#include "views/CQlmInteractorBase.h"

#include <vtkCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <QRect>
#include <algorithm>
#include <cmath>

#include "toolkit/QlmPixelScale.h"
#include "views/CQlmHostPicture.h"
#include "views/CQlmInteractorRecord.h"
#include "views/QlmInteraction.h"

namespace {

constexpr double DegreesPerRadianExact = 57.29577791868205;

// The upper 3x3 column is the frame axis in world coordinates: column 0 gives x, 1 gives y and 2
// gives z.
void GetFrameAxis(vtkTransform* frame, int column, float axis[3]) {
  vtkMatrix4x4* matrix = frame->GetMatrix();
  for (int row = 0; row < 3; ++row) axis[row] = static_cast<float>(matrix->GetElement(row, column));
}

void GetFramePosition(vtkTransform* frame, float position[3]) {
  double origin[3];
  frame->GetPosition(origin);
  for (int i = 0; i < 3; ++i) position[i] = static_cast<float>(origin[i]);
}

// The coordinate (2 z, 1 y, 0 x) fixed by the plane of states first, first + 1, first + 2.
int PlaneCoordinate(int state, int first) { return 2 - (state - first); }

}  // namespace

// AboutZSpan is the z rotation in degrees for a drag across the full window width in the default
// rotate case.
CQlmInteractorBase::CQlmInteractorBase(float aboutZSpan) : AboutZSpan(aboutZSpan) {}

// The mode is also written to the shared record so others holding that record see it.
void CQlmInteractorBase::SetMode(int state) {
  this->State = state;
  this->Common().State = state;
}

void CQlmInteractorBase::SetModifiers(unsigned flags) { this->Common().SetModifiers(flags); }

bool CQlmInteractorBase::IsBound() { return this->Common().RenderWindow != nullptr; }

void CQlmInteractorBase::GetWindowSize(int& width, int& height) {
  const int* size = this->Common().RenderWindow->GetSize();
  width = size[0];
  height = size[1];
}

vtkCamera* CQlmInteractorBase::GetCamera() { return this->Common().Camera; }

// Logical pixels are scaled to device pixels, then the renderer's local-to-display step flips y to
// VTK's bottom-left origin. Fractions are truncated.
void CQlmInteractorBase::WindowToDisplay(int x, int y, int display[2]) {
  const double ratio = CQlmHostPicture::RatioOf(this->HostWindow());
  double u = QlmPixelScale::ToDevice(x, ratio);
  double v = QlmPixelScale::ToDevice(y, ratio);
  this->CoordinateRenderer()->LocalDisplayToDisplay(u, v);
  display[0] = static_cast<int>(u);
  display[1] = static_cast<int>(v);
}

// The reverse order of WindowToDisplay: flip y first, then scale down to logical pixels.
void CQlmInteractorBase::DisplayToWindow(int x, int y, int window[2]) {
  double u = x;
  double v = y;
  this->CoordinateRenderer()->DisplayToLocalDisplay(u, v);
  const double ratio = CQlmHostPicture::RatioOf(this->HostWindow());
  window[0] = QlmPixelScale::ToLogical(static_cast<int>(u), ratio);
  window[1] = QlmPixelScale::ToLogical(static_cast<int>(v), ratio);
}

// Example: radius 5 at ratio 1.5 gives 7.5, which lround makes 8 device pixels.
int CQlmInteractorBase::PickReach() {
  return static_cast<int>(std::lround(this->PickSearchRadius * CQlmHostPicture::RatioOf(this->HostWindow())));
}

void CQlmInteractorBase::DisplayToWorld(double x, double y, double z, double world[4]) {
  vtkRenderer* renderer = this->CoordinateRenderer();
  renderer->SetDisplayPoint(x, y, z);
  renderer->DisplayToWorld();
  renderer->GetWorldPoint(world);
  // The homogeneous point is divided by w; when w is 0 the point is left as the renderer gave it.
  if (world[3] != 0.0) {
    for (int i = 0; i < 3; ++i) world[i] /= world[3];
    world[3] = 1.0;
  }
}

void CQlmInteractorBase::DisplayToWorldFloat(double x, double y, double z, float world[4]) {
  double point[4];
  this->DisplayToWorld(x, y, z, point);
  for (int i = 0; i < 4; ++i) world[i] = static_cast<float>(point[i]);
}

void CQlmInteractorBase::WorldToDisplay(double x, double y, double z, double display[3]) {
  vtkRenderer* renderer = this->CoordinateRenderer();
  renderer->SetWorldPoint(x, y, z, 1.0);
  renderer->WorldToDisplay();
  renderer->GetDisplayPoint(display);
}

// Both transforms are reset each call, so ViewTransform always holds the camera's current view
// matrix.
void CQlmInteractorBase::UpdateViewTransform() {
  vtkCamera* camera = this->GetCamera();
  this->CameraTransform->Identity();
  this->CameraTransform->SetupCamera(camera->GetPosition(), camera->GetFocalPoint(), camera->GetViewUp());
  this->ViewTransform->Identity();
  this->ViewTransform->Concatenate(this->CameraTransform->GetMatrix());
}

void CQlmInteractorBase::PanDisplacement(int x0, int y0, int x1, int y1, double displacement[3]) {
  double focus[3];
  this->GetCamera()->GetFocalPoint(focus);
  double focusDisplay[3];
  this->WorldToDisplay(focus[0], focus[1], focus[2], focusDisplay);
  float from[4];
  float to[4];
  // Both pointer positions are unprojected at the focal point's depth, so the displacement lies in
  // the plane through the focus parallel to the screen.
  this->DisplayToWorldFloat(x0, y0, focusDisplay[2], from);
  this->DisplayToWorldFloat(x1, y1, focusDisplay[2], to);
  for (int i = 0; i < 3; ++i) displacement[i] = static_cast<float>(to[i] - from[i]);
}

// Shifting focus and position by the same vector keeps the view direction and distance.
void CQlmInteractorBase::MoveCamera(const double displacement[3]) {
  vtkCamera* camera = this->GetCamera();
  double focus[3];
  double position[3];
  camera->GetFocalPoint(focus);
  camera->GetPosition(position);
  for (int i = 0; i < 3; ++i) {
    focus[i] += displacement[i];
    position[i] += displacement[i];
  }
  camera->SetFocalPoint(focus);
  camera->SetPosition(position);
}

void CQlmInteractorBase::Pan(int x0, int y0, int x1, int y1) {
  double displacement[3];
  this->PanDisplacement(x0, y0, x1, y1, displacement);
  this->MoveCamera(displacement);
}

// The first pan moves the focus to sit under the point, the operation then acts about it, and the
// reverse pan restores the screen offset. Display positions are truncated to whole pixels.
void CQlmInteractorBase::AroundPoint(const float point[4], const std::function<void()>& operation) {
  double pointDisplay[3];
  double focus[3];
  double focusDisplay[3];
  this->WorldToDisplay(point[0], point[1], point[2], pointDisplay);
  this->GetCamera()->GetFocalPoint(focus);
  this->WorldToDisplay(focus[0], focus[1], focus[2], focusDisplay);
  const int px = static_cast<int>(pointDisplay[0]);
  const int py = static_cast<int>(pointDisplay[1]);
  const int fx = static_cast<int>(focusDisplay[0]);
  const int fy = static_cast<int>(focusDisplay[1]);
  this->Pan(fx, fy, px, py);
  operation();
  this->Pan(px, py, fx, fy);
}

// min and max order the corners so a drag in any direction gives a rectangle with positive size.
void CQlmInteractorBase::DrawZoomRectangle(int x, int y) {
  int corner[2];
  int pointer[2];
  this->DisplayToWindow(this->PressPosition[0], this->PressPosition[1], corner);
  this->DisplayToWindow(x, y, pointer);
  const QRect rect(QPoint(std::min(corner[0], pointer[0]), std::min(corner[1], pointer[1])),
                   QPoint(std::max(corner[0], pointer[0]), std::max(corner[1], pointer[1])));
  this->ZoomRectangle.Show(this->HostWindow(), rect);
}

void CQlmInteractorBase::HideZoomRectangle() { this->ZoomRectangle.Hide(); }

void CQlmInteractorBase::MoveObject(int x, int y) {
  const int state = this->State;
  if (!QlmState::InRange(state, QlmState::MoveInPlaneXY, QlmState::MoveAlongZ)) return;
  CQlmInteractorRecord& record = this->Common();
  double direction[3];
  record.Camera->GetDirectionOfProjection(direction);
  double pointer[4];
  double last[4];
  // Both positions are unprojected at display depth 0 and then taken into frame coordinates
  // together with the view direction.
  this->DisplayToWorld(x, y, 0.0, pointer);
  this->DisplayToWorld(this->LastPosition[0], this->LastPosition[1], 0.0, last);

  vtkLinearTransform* toFrame = record.FrameTransform->GetLinearInverse();
  double pointerInFrame[3];
  double lastInFrame[3];
  double directionInFrame[3];
  toFrame->TransformPoint(pointer, pointerInFrame);
  toFrame->TransformPoint(last, lastInFrame);
  toFrame->TransformVector(direction, directionInFrame);

  double moved[3] = {0.0, 0.0, 0.0};
  // Plane states shoot a ray from each position along the view direction to frame coordinate c = 0
  // and take the difference of the hits. The distance t uses fabs. A ray parallel to the plane
  // moves nothing.
  if (state <= QlmState::MoveInPlaneYZ) {
    const int c = PlaneCoordinate(state, QlmState::MoveInPlaneXY);
    if (directionInFrame[c] == 0.0) return;
    const double t1 = std::fabs(pointerInFrame[c] / directionInFrame[c]);
    const double t0 = std::fabs(lastInFrame[c] / directionInFrame[c]);
    for (int i = 0; i < 3; ++i) {
      moved[i] = (pointerInFrame[i] + t1 * directionInFrame[i]) - (lastInFrame[i] + t0 * directionInFrame[i]);
    }
  } else {
    // Axis states keep only that frame coordinate of the pointer change.
    const int axis = state - QlmState::MoveAlongX;
    moved[axis] = pointerInFrame[axis] - lastInFrame[axis];
  }
  double world[3];
  // The move is found in frame axes and applied to the object in world axes.
  record.FrameTransform->TransformVector(moved, world);
  this->TranslateObject(world);
}

void CQlmInteractorBase::RotateObject(int a, int b) {
  const int state = this->State;
  if (!QlmState::InRange(state, QlmState::RotateFirst, QlmState::RotateAboutZ)) return;
  CQlmInteractorRecord& record = this->Common();
  int width = 0;
  int height = 0;
  this->GetWindowSize(width, height);
  // Each drag is scaled so a full window height or width turns 20 degrees times MotionFactor. For
  // example, a = h with m = 1 gives -20 degrees about y.
  const float m = this->MotionFactor;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  float x[3];
  float y[3];
  float z[3];
  float p[3];
  GetFrameAxis(record.FrameTransform, 0, x);
  GetFrameAxis(record.FrameTransform, 1, y);
  GetFrameAxis(record.FrameTransform, 2, z);
  GetFramePosition(record.FrameTransform, p);

  vtkTransform* object = record.ObjectTransform;
  object->PostMultiply();
  object->Translate(-p[0], -p[1], -p[2]);
  // The listed cases pair a and b with two frame axes, or use b alone about one axis. Any other
  // state in range turns about z by AboutZSpan.
  switch (state) {
    case 40:
      object->RotateWXYZ(-20.0f / h * a * m, y);
      object->RotateWXYZ(20.0f / w * b * m, x);
      break;
    case 41:
      object->RotateWXYZ(-20.0f / h * a * m, y);
      object->RotateWXYZ(20.0f / w * b * m, z);
      break;
    case 42:
      object->RotateWXYZ(-20.0f / h * b * m, y);
      object->RotateWXYZ(20.0f / w * a * m, z);
      break;
    case 43:
      object->RotateWXYZ(-20.0f / h * b * m, x);
      break;
    case 44:
      object->RotateWXYZ(-20.0f / h * b * m, y);
      break;
    default:
      object->RotateWXYZ(this->AboutZSpan / w * b * m, z);
      break;
  }
  object->Translate(p[0], p[1], p[2]);
  object->PreMultiply();
}

void CQlmInteractorBase::RotateObjectInView(int x0, int y0, int x1, int y1) {
  CQlmInteractorRecord& record = this->Common();
  const float* pivot = record.PivotPoint;
  double pivotDisplay[3];
  this->WorldToDisplay(pivot[0], pivot[1], pivot[2], pivotDisplay);
  vtkCamera* camera = record.Camera;
  camera->ComputeViewPlaneNormal();
  double normal[3];
  camera->GetViewPlaneNormal(normal);
  // The turn is the change in angle of the pointer around the pivot's screen position, converted
  // to degrees. The rotation itself is about the view normal through the frame position.
  const double angle = (std::atan2(y0 - pivotDisplay[1], x0 - pivotDisplay[0]) -
                        std::atan2(y1 - pivotDisplay[1], x1 - pivotDisplay[0])) *
                       DegreesPerRadianExact;
  float p[3];
  GetFramePosition(record.FrameTransform, p);
  vtkTransform* object = record.ObjectTransform;
  object->PostMultiply();
  object->Translate(-p[0], -p[1], -p[2]);
  object->RotateWXYZ(angle, normal);
  object->Translate(p[0], p[1], p[2]);
  object->PreMultiply();
}

void CQlmInteractorBase::ScaleObject(int /*a*/, int b) {
  const int state = this->State;
  if (!QlmState::InRange(state, QlmState::ScaleUniform, QlmState::ScaleXY)) return;
  CQlmInteractorRecord& record = this->Common();
  int width = 0;
  int height = 0;
  this->GetWindowSize(width, height);
  // Example: b = height / 2 with MotionFactor 1 gives 1.1^-1, about 0.909, so a positive b
  // shrinks.
  const double f = std::pow(1.1, static_cast<double>(b) / height * this->MotionFactor * -2.0);
  // Rows follow the state offset from ScaleUniform: uniform, x only, y only, z only, then x and y.
  const double factors[5][3] = {{f, f, f}, {f, 1, 1}, {1, f, 1}, {1, 1, f}, {f, f, 1}};
  const double* scale = factors[state - QlmState::ScaleUniform];
  float p[3];
  GetFramePosition(record.FrameTransform, p);
  double orientation[4];
  record.FrameTransform->GetOrientationWXYZ(orientation);

  vtkTransform* object = record.ObjectTransform;
  object->PostMultiply();
  object->Translate(-p[0], -p[1], -p[2]);
  // Undoing the frame's orientation before scaling and restoring it after makes the factors act
  // along the frame's axes.
  object->RotateWXYZ(-orientation[0], orientation[1], orientation[2], orientation[3]);
  object->Scale(scale[0], scale[1], scale[2]);
  object->RotateWXYZ(orientation[0], orientation[1], orientation[2], orientation[3]);
  object->Translate(p[0], p[1], p[2]);
  object->PreMultiply();
}

void CQlmInteractorBase::PickPointOnPlane(int x, int y) {
  const int state = this->State;
  if (!QlmState::InRange(state, QlmState::PointOnPlaneZ, QlmState::PointOnPlaneX)) return;
  CQlmInteractorRecord& record = this->Common();
  // PointOnPlaneZ fixes z (2); the next two states fix y and x.
  const int c = PlaneCoordinate(state, QlmState::PointOnPlaneZ);
  double pointer[4];
  this->DisplayToWorld(x, y, 0.0, pointer);
  double direction[3];
  record.Camera->GetDirectionOfProjection(direction);
  vtkLinearTransform* toFrame = record.FrameTransform->GetLinearInverse();
  double pointerInFrame[3];
  double directionInFrame[3];
  toFrame->TransformPoint(pointer, pointerInFrame);
  toFrame->TransformVector(direction, directionInFrame);

  float* cursor = record.CursorPoint;
  // A view ray parallel to the plane gives no hit, so the cursor is set to the origin with w 1.
  if (directionInFrame[c] == 0.0) {
    std::fill(cursor, cursor + 3, 0.0f);
    cursor[3] = 1.0f;
    return;
  }
  // Same ray hit as in MoveObject; the hit is then taken back to world coordinates for the cursor.
  const double t = std::fabs(pointerInFrame[c] / directionInFrame[c]);
  double onPlane[3];
  for (int i = 0; i < 3; ++i) onPlane[i] = pointerInFrame[i] + t * directionInFrame[i];
  double world[3];
  record.FrameTransform->TransformPoint(onPlane, world);
  for (int i = 0; i < 3; ++i) cursor[i] = static_cast<float>(world[i]);
  cursor[3] = 1.0f;
}

// The modifiers are recorded before the position is converted, so handlers find both ready.
void CQlmInteractorBase::BeginEvent(unsigned flags, int x, int y, int display[2]) {
  this->SetModifiers(flags);
  this->WindowToDisplay(x, y, display);
}

// PostMultiply applies the world-space translation after the current transform rather than inside
// its frame.
void CQlmInteractorBase::TranslateObject(const double world[3]) {
  vtkTransform* object = this->Common().ObjectTransform;
  object->PostMultiply();
  object->Translate(world);
  object->PreMultiply();
}
