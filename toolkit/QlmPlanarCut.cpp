/*
 * Cuts a mesh with a placement's z = 0 plane. It takes each cell's signed distances to that plane
 * and contours them at zero. Shared cut points are merged through a point locator. The result is
 * then moved into the plane's own frame. Cut covers every cell, CutCells only a list of ids, and
 * SamePlane compares placements with a relative tolerance so that a cut made for one can serve
 * another.
 */
#include "toolkit/QlmPlanarCut.h"

#include <vtkCell.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkGenericCell.h>
#include <vtkMatrix4x4.h>
#include <vtkMergePoints.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>

#include "toolkit/QlmMeshNumbers.h"

namespace {
// Room for the cut: cells^0.75 rounded down to a multiple of 1024, at least 1024.
vtkIdType SizeEstimate(vtkIdType cells) {
  // With 1,000,000 cells, 1e6^0.75 is about 31622, rounded down to 30720; below about 10,300 cells
  // the result is under 1024 and the floor of 1024 applies.
  const vtkIdType estimate = vtkIdType(std::pow(double(cells), 0.75)) / 1024 * 1024;
  return std::max<vtkIdType>(estimate, 1024);
}
}  // namespace

bool QlmPlanarCut::SamePlane(const double a[16], const double b[16]) {
  // Each value may differ from a's by 1e-9 times one plus its size: a translation of 1000 allows
  // about 1e-6.
  return std::equal(a, a + 16, b, [](double x, double y) { return std::abs(x - y) <= 1e-9 * (1.0 + std::abs(x)); });
}

void QlmPlanarCut::Cut(vtkPolyData* input, vtkMatrix4x4* plane, vtkPolyData* output) {
  CutCells(input, plane, nullptr, output);
}

void QlmPlanarCut::CutCells(vtkPolyData* input, vtkMatrix4x4* plane, const std::vector<vtkIdType>* cells,
                            vtkPolyData* output) {
  // Cleared first, so each early return leaves an empty output.
  output->Initialize();
  if (!input || input->GetNumberOfCells() == 0 || input->GetNumberOfPoints() == 0) return;
  if (QlmMeshNumbers::HoldsNonNumber(input)) return;

  // The estimate follows the number of cells actually cut, so a short list reserves less room.
  const vtkIdType estimate = SizeEstimate(cells ? vtkIdType(cells->size()) : input->GetNumberOfCells());
  vtkNew<vtkPoints> merged;
  merged->Allocate(estimate, estimate / 2);
  vtkNew<vtkCellArray> verts, lines, polys;
  verts->AllocateEstimate(estimate, 2);
  lines->AllocateEstimate(estimate, 2);
  polys->AllocateEstimate(estimate, 3);

  // The placement's third column is its local z axis, the plane's normal, and its fourth column is
  // the origin. Distance is the offset along that axis, not normalised. For a zero contour only
  // its sign and its ratios along an edge matter.
  const double normal[3] = {plane->GetElement(0, 2), plane->GetElement(1, 2), plane->GetElement(2, 2)};
  const double origin[3] = {plane->GetElement(0, 3), plane->GetElement(1, 3), plane->GetElement(2, 3)};
  vtkPoints* points = input->GetPoints();
  auto distance = [&](vtkIdType id) {
    double p[3];
    points->GetPoint(id, p);
    return (p[0] - origin[0]) * normal[0] + (p[1] - origin[1]) * normal[1] + (p[2] - origin[2]) * normal[2];
  };

  vtkNew<vtkMergePoints> locator;
  // Cut points lie on the input's cells, so the input's bounds hold every point the locator
  // receives.
  locator->InitPointInsertion(merged, input->GetBounds(), estimate);
  vtkNew<vtkPointData> outPointData;
  vtkNew<vtkCellData> outCellData;
  outPointData->InterpolateAllocate(input->GetPointData(), estimate, estimate / 2);
  outCellData->CopyAllocate(input->GetCellData(), estimate, estimate / 2);
  vtkNew<vtkDoubleArray> cellScalars;
  vtkNew<vtkGenericCell> cell;
  vtkIdType cellPoints;
  const vtkIdType* cellIds;
  auto cutCell = [&](vtkIdType cellId) {
    input->GetCellPoints(cellId, cellPoints, cellIds);
    cellScalars->SetNumberOfValues(cellPoints);
    bool below = false, above = false;
    for (vtkIdType i = 0; i < cellPoints; ++i) {
      const double value = distance(cellIds[i]);
      cellScalars->SetValue(i, value);
      // A vertex exactly on the plane counts for both sides, so a cell touching the plane only
      // there is still contoured.
      below = below || value <= 0.0;
      above = above || value >= 0.0;
    }
    // A cell wholly on one side has no contour.
    if (!below || !above) return;
    input->GetCell(cellId, cell);
    // Contour interpolates the zero crossings and inserts them through the locator, so a point
    // shared by neighbouring cells is made once; cell data are copied from cellId.
    cell->Contour(0.0, cellScalars, locator, verts, lines, polys, input->GetPointData(), outPointData,
                  input->GetCellData(), cellId, outCellData);
  };
  if (cells) {
    for (vtkIdType cellId : *cells) cutCell(cellId);
  } else {
    for (vtkIdType cellId = 0; cellId < input->GetNumberOfCells(); ++cellId) cutCell(cellId);
  }

  vtkNew<vtkMatrix4x4> toPlane;
  // The inverse maps world to plane-local coordinates, so the cut points get z near 0.
  vtkMatrix4x4::Invert(plane, toPlane);
  vtkNew<vtkTransform> inverse;
  inverse->SetMatrix(toPlane);
  vtkNew<vtkPoints> local;
  inverse->TransformPoints(merged, local);
  output->SetPoints(local);
  // Only non-empty cell arrays are attached, so a plane that misses the mesh gives no cells.
  if (verts->GetNumberOfCells() > 0) output->SetVerts(verts);
  if (lines->GetNumberOfCells() > 0) output->SetLines(lines);
  if (polys->GetNumberOfCells() > 0) output->SetPolys(polys);
  // Gives back the spare room reserved by the estimates.
  output->Squeeze();
}
