/*
 * A surface object kept in an archive and drawn in a layered window's surface layer, as a point
 * cloud or as a surface, optionally depth-sorted for opacity. SetPolyData takes every new mesh: it
 * recomputes normals, builds the point subset and measures area and volume. Display state lives in
 * fields that setters push to the surface and points actors. Load reads those fields raw and
 * ApplyStoredSettings replays them once the mesh is set. Store always writes the mesh compressed;
 * Load takes compressed or plain triangle lists, checks their sizes against the archive and merges
 * coincident vertices.
 */
#include "objects/CQlmObject.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkCommand.h>
#include <vtkDepthSortPolyData.h>
#include <vtkMaskPoints.h>
#include <vtkMassProperties.h>
#include <vtkPointLocator.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ct/CQlmLayeredWindow.h"
#include "libconvert/CQlmObserver.h"
#include "libconvert/vtkObserver.h"
#include "objects/CQlmGeometryCompressor.h"
#include "objects/QlmObjectColors.h"
#include "platform/CArchive.h"
#include "toolkit/QlmMeshNumbers.h"

namespace {
// Three corners of x, y and z.
constexpr int FloatsPerTriangle = 9;
// deflate never packs more than 1032 bytes into one; a larger claimed ratio is a lie.
constexpr int64_t MaximumInflation = 1032;

// Throws a badIndex archive exception carrying the reason.
[[noreturn]] void Refuse(const char* why) { throw CArchiveException(CArchiveException::badIndex, why); }
}  // namespace

// The surface starts unpickable and the points hidden; PaintActors applies the starting colour.
CQlmObject::CQlmObject() {
  this->SurfaceActor->SetMapper(this->SurfaceMapper);
  this->SurfaceActor->PickableOff();
  this->SurfaceActor->GetProperty()->SetInterpolationToPhong();
  this->PointsMapper->ScalarVisibilityOff();
  this->PointsActor->SetMapper(this->PointsMapper);
  this->PointsActor->VisibilityOff();
  this->PointsActor->PickableOff();
  this->PaintActors();
}

// Without a window there is no renderer to leave.
CQlmObject::~CQlmObject() {
  if (!this->Window) return;
  if (vtkRenderer* renderer = this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer)) {
    renderer->RemoveActor(this->SurfaceActor);
    renderer->RemoveActor(this->PointsActor);
  }
}

void CQlmObject::SetPolyData(vtkPolyData* mesh) {
  vtkNew<vtkPolyDataNormals> normals;
  normals->SetInputData(mesh);
  // Normals are split across edges sharper than 60 degrees.
  normals->SetFeatureAngle(60.0);
  vtkNew<vtkObserver> progress;
  progress->SetQlmObserver(this->Observer);
  normals->AddObserver(vtkCommand::ProgressEvent, progress);
  // The observer's text is swapped for the normals step and then restored; progress events are
  // forwarded to it.
  const CString previousText = this->Observer ? this->Observer->GetText() : CString();
  if (this->Observer) this->Observer->SetText("Calculando 3D...");
  normals->Update();
  if (this->Observer) this->Observer->SetText(previousText);

  this->Mesh = normals->GetOutput();
  this->SurfaceMapper->SetInputData(this->Mesh);
  this->DepthSorter->SetInputData(this->Mesh);

  vtkNew<vtkMaskPoints> cloud;
  cloud->SetInputData(this->Mesh);
  cloud->GenerateVerticesOn();
  // Keeps at most 60 % of the points, e.g. 6000 of 10000.
  cloud->SetMaximumNumberOfPoints(vtkIdType(0.6 * double(this->Mesh->GetNumberOfPoints())));
  cloud->Update();
  vtkNew<vtkPolyData> points;
  points->ShallowCopy(cloud->GetOutput());
  this->PointsMapper->SetInputData(points);

  // Reset first, so the early return below leaves both at zero.
  this->Area = this->Volume = 0.0f;
  // A mesh of a damaged file, which its reader leaves out, has no size to tell.
  if (this->Mesh->GetNumberOfPolys() == 0 || QlmMeshNumbers::HoldsNonNumber(this->Mesh)) return;
  vtkNew<vtkMassProperties> mass;
  mass->SetInputData(this->Mesh);
  mass->Update();
  this->Area = float(mass->GetSurfaceArea());
  this->Volume = float(mass->GetVolume());
}

// The depth sorter sorts against the surface layer's camera; without a renderer its camera stays
// as it was.
void CQlmObject::SetWindow(CQlmLayeredWindow* window) {
  this->Window = window;
  vtkRenderer* renderer = window ? window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr;
  if (renderer) this->DepthSorter->SetCamera(renderer->GetActiveCamera());
}

void CQlmObject::AddToRenderer() {
  vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr;
  if (!renderer) return;
  renderer->AddActor(this->SurfaceActor);
  renderer->AddActor(this->PointsActor);
}

void CQlmObject::SetColor(float r, float g, float b) {
  this->Color[0] = r, this->Color[1] = g, this->Color[2] = b;
  this->SelectColor(this->ColorChoice);
}

void CQlmObject::SetColor2(float r, float g, float b) {
  this->Color2[0] = r, this->Color2[1] = g, this->Color2[2] = b;
  this->SelectColor(this->ColorChoice);
}

void CQlmObject::SelectColor(int choice) {
  this->ColorChoice = choice;
  this->PaintActors();
}

void CQlmObject::PaintActors() {
  // ColorChoice 1 selects Color2; any other value selects Color.
  const float* color = this->ColorChoice == 1 ? this->Color2 : this->Color;
  this->SurfaceActor->GetProperty()->SetColor(color[0], color[1], color[2]);
  this->PointsActor->GetProperty()->SetColor(color[0], color[1], color[2]);
}

void CQlmObject::SetDepthSort(int on) {
  // Unchanged values do nothing. On: the object's opacity and the sorter's output. Off: opaque and
  // the mesh itself.
  if (on == this->DepthSort) return;
  if (on) {
    this->SurfaceActor->GetProperty()->SetOpacity(this->Opacity);
    this->DepthSorter->SetInputData(this->Mesh);
    this->SurfaceMapper->SetInputConnection(this->DepthSorter->GetOutputPort());
  } else {
    this->SurfaceActor->GetProperty()->SetOpacity(1.0);
    this->SurfaceMapper->SetInputData(this->Mesh);
    // An empty input makes the sorter release its sorted copy; without a
    // camera it never sorted.
    this->DepthSorter->SetInputData(vtkNew<vtkPolyData>());
    // The sorter updates only when it has a camera.
    if (this->DepthSorter->GetCamera()) this->DepthSorter->Update();
  }
  this->DepthSort = on;
}

// While invisible only the mode is stored. Mode 0 shows points; modes 1 and 2 show the surface as
// VTK wireframe or surface representation; other values change nothing.
void CQlmObject::SetDisplayMode(int mode) {
  this->DisplayMode = mode;
  if (!this->Visible) return;
  if (mode == 0) {
    this->PointsActor->SetVisibility(1);
    this->SurfaceActor->SetVisibility(0);
  } else if (mode == 1 || mode == 2) {
    this->PointsActor->SetVisibility(0);
    this->SurfaceActor->SetVisibility(1);
    // With depth sort on, wireframe draws the mesh itself, opaque; only the surface mode goes
    // through the sorter.
    if (this->DepthSort && mode == 1) {
      this->SurfaceMapper->SetInputData(this->Mesh);
      this->SurfaceActor->GetProperty()->SetOpacity(1.0);
    } else if (this->DepthSort) {
      this->SurfaceMapper->SetInputConnection(this->DepthSorter->GetOutputPort());
      this->SurfaceActor->GetProperty()->SetOpacity(this->Opacity);
    }
    this->SurfaceActor->GetProperty()->SetRepresentation(mode);
  }
}

void CQlmObject::SetVisibility(int visible) {
  this->Visible = visible;
  this->ShowActorOfMode();
}

// Both actors go off first, so a hidden object or a mode outside 0 to 2 shows nothing.
void CQlmObject::ShowActorOfMode() {
  this->SurfaceActor->VisibilityOff();
  this->PointsActor->VisibilityOff();
  if (!this->Visible) return;
  if (this->DisplayMode == 0) this->PointsActor->VisibilityOn();
  if (this->DisplayMode == 1 || this->DisplayMode == 2) this->SurfaceActor->VisibilityOn();
}

void CQlmObject::SetPickable(int pickable) {
  this->SurfaceActor->SetPickable(pickable ? 1 : 0);
  this->Pickable = pickable;
}

void CQlmObject::SetSmooth(int smooth) {
  this->SurfaceActor->GetProperty()->SetInterpolation(smooth ? VTK_PHONG : VTK_FLAT);
  this->Smooth = smooth ? 1 : 0;
}

void CQlmObject::SetShine(int shine) {
  this->SurfaceActor->GetProperty()->SetSpecular(shine ? 1.0 : 0.0);
  // Shine gives full specular with power 25; off sets both to 0.
  this->SurfaceActor->GetProperty()->SetSpecularPower(shine ? 25.0 : 0.0);
  this->Shine = shine ? 1 : 0;
}

void CQlmObject::Serialize(CArchive& archive) {
  if (archive.IsStoring())
    this->Store(archive);
  else
    this->Load(archive);
}

void CQlmObject::Store(CArchive& archive) {
  // Marked compressed because Store always writes the mesh compressed.
  this->MeshForm = CompressedForm;
  QlmObjectColors::Write(archive, this->Color);
  QlmObjectColors::Write(archive, this->Color2);
  // Load reads the same fields in this order: both colours, the opacity, then seven int32 values
  // ending with the mesh form.
  archive << this->Opacity << int32_t(this->DisplayMode) << int32_t(this->Visible) << int32_t(this->Pickable)
          << int32_t(this->ColorChoice) << int32_t(this->DepthSort) << int32_t(this->Smooth)
          << int32_t(CompressedForm);
  CQlmGeometryCompressor compressor;
  // A missing mesh passes null points and cells to the compressor.
  compressor.SetPoints(this->Mesh ? this->Mesh->GetPoints() : nullptr);
  compressor.SetPolys(this->Mesh ? this->Mesh->GetPolys() : nullptr);
  compressor.PrepareSizes();
  if (!compressor.Compress()) throw CArchiveException(CArchiveException::genericException, "mesh does not compress");
  // Header of triangle count, raw size and compressed size, then the packed bytes.
  archive << int32_t(compressor.GetTriangleCount()) << int32_t(compressor.GetRawSize())
          << int32_t(compressor.GetCompressedSize());
  archive.Write(compressor.GetCompressedData().data(), compressor.GetCompressedData().size());
}

void CQlmObject::Load(CArchive& archive) {
  QlmObjectColors::Read(archive, this->Color);
  QlmObjectColors::Read(archive, this->Color2);
  int32_t values[7];
  archive >> this->Opacity;
  for (int32_t& value : values) archive >> value;
  this->DisplayMode = values[0], this->Visible = values[1], this->Pickable = values[2];
  this->ColorChoice = values[3], this->DepthSort = values[4], this->Smooth = values[5];
  // Either CompressedForm or, for a plain mesh, its triangle count.
  this->MeshForm = values[6];
  this->CompressedMesh = this->MeshForm == CompressedForm ? 1 : 0;

  vtkNew<vtkPoints> points;
  // Capacity hints only; the arrays grow as triangles arrive.
  points->Allocate(5000, 10000);
  vtkNew<vtkCellArray> cells;
  cells->AllocateEstimate(10000, 3);
  if (this->CompressedMesh)
    this->LoadCompressedTriangles(archive, points, cells);
  else
    this->LoadPlainTriangles(archive, this->MeshForm, points, cells);
  // Duplicate vertices are merged before the mesh reaches SetPolyData.
  this->SetPolyData(this->MergeTriangles(points, cells));
  this->ApplyStoredSettings();
}

void CQlmObject::LoadCompressedTriangles(CArchive& archive, vtkPoints* points, vtkCellArray* cells) {
  int32_t triangles, rawSize, compressedSize;
  archive >> triangles >> rawSize >> compressedSize;
  // The raw size must equal triangles × BytesPerTriangle, computed in 64 bits so the product
  // cannot overflow.
  if (triangles < 0 || int64_t(rawSize) != int64_t(triangles) * CQlmGeometryCompressor::BytesPerTriangle)
    Refuse("triangle count and raw size disagree");
  // Checked before allocating, so a size larger than the rest of the archive never reaches the
  // buffer.
  if (compressedSize < 0 || uint64_t(compressedSize) > archive.GetBytesLeft())
    throw CArchiveException(CArchiveException::endOfFile, "compressed mesh runs past the end");
  // Example: 100 compressed bytes allow a raw size of at most 103200.
  if (int64_t(rawSize) > int64_t(compressedSize) * MaximumInflation) Refuse("compressed mesh too short");
  std::vector<uint8_t> packed(static_cast<size_t>(compressedSize));
  archive.ReadExact(packed.data(), packed.size());
  CQlmGeometryCompressor compressor;
  compressor.SetTriangleCount(triangles);
  compressor.SetRawSize(rawSize);
  compressor.SetCompressedSize(compressedSize);
  compressor.SetCompressedData(std::move(packed));
  std::vector<uint8_t> raw;
  // Zero triangles skip inflation; raw stays empty and nothing is appended.
  if (triangles > 0 && !compressor.Decompress(raw)) Refuse("compressed mesh does not inflate to its raw size");
  // The inflated bytes are read as floats, nine per triangle.
  this->AppendTriangles(reinterpret_cast<const float*>(raw.data()), triangles, points, cells);
}

void CQlmObject::LoadPlainTriangles(CArchive& archive, int count, vtkPoints* points, vtkCellArray* cells) {
  if (count < 0) Refuse("negative triangle count");
  // Checked in 64 bits before allocating the buffer.
  if (uint64_t(count) * CQlmGeometryCompressor::BytesPerTriangle > archive.GetBytesLeft())
    throw CArchiveException(CArchiveException::endOfFile, "plain mesh runs past the end");
  std::vector<float> vertices(size_t(count) * FloatsPerTriangle);
  archive.ReadExact(vertices.data(), vertices.size() * sizeof(float));
  this->AppendTriangles(vertices.data(), count, points, cells);
}

void CQlmObject::AppendTriangles(const float* vertices, int count, vtkPoints* points, vtkCellArray* cells) {
  for (int k = 0; k < count; ++k, vertices += FloatsPerTriangle) {
    vtkIdType ids[3];
    // Every triangle gets three new points; MergeTriangles shares the coincident ones later.
    for (int corner = 0; corner < 3; ++corner) ids[corner] = points->InsertNextPoint(vertices + 3 * corner);
    cells->InsertNextCell(3, ids);
    this->Report(k, unsigned(count));
  }
}

vtkSmartPointer<vtkPolyData> CQlmObject::MergeTriangles(vtkPoints* points, vtkCellArray* cells) {
  vtkNew<vtkPoints> merged;
  vtkNew<vtkCellArray> triangles;
  const vtkIdType total = cells->GetNumberOfCells();
  if (total > 0) {
    vtkNew<vtkPointLocator> locator;
    // The locator spans the bounds of all loaded points and returns an existing id for a
    // coincident point.
    locator->InitPointInsertion(merged, points->GetBounds());
    auto cell = vtk::TakeSmartPointer(cells->NewIterator());
    vtkIdType examined = 0;
    for (cell->GoToFirstCell(); !cell->IsDoneWithTraversal(); cell->GoToNextCell()) {
      vtkIdType count;
      const vtkIdType* ids;
      cell->GetCurrentCell(count, ids);
      vtkIdType unique[3];
      for (int corner = 0; corner < 3; ++corner) locator->InsertUniquePoint(points->GetPoint(ids[corner]), unique[corner]);
      // Triangles with any two corners merged are dropped, e.g. corners that map to ids 4, 4 and
      // 7.
      if (unique[0] != unique[1] && unique[1] != unique[2] && unique[0] != unique[2]) triangles->InsertNextCell(3, unique);
      // Counted from 1, so the last report equals the total.
      this->Report(++examined, unsigned(total));
    }
  }
  // Without cells the mesh is empty.
  auto mesh = vtkSmartPointer<vtkPolyData>::New();
  mesh->SetPoints(merged);
  mesh->SetPolys(triangles);
  return mesh;
}

void CQlmObject::Report(long step, unsigned int total) {
  // The step and the total go to the observer by address.
  if (this->Observer) this->Observer->SendMessageA(&step, &total, 0);
}

// The loaded fields are applied through the setters after the mesh exists, in this order.
void CQlmObject::ApplyStoredSettings() {
  this->SelectColor(this->ColorChoice);
  this->ShowActorOfMode();
  this->SetPickable(this->Pickable);
  this->SetDepthSort(this->DepthSort);
  this->SetDisplayMode(this->DisplayMode);
  this->SetSmooth(this->Smooth);
  this->SetShine(this->Shine);
}
