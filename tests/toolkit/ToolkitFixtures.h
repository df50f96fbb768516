#pragma once
// Small pieces shared by the toolkit tests.
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <utility>
#include <vector>

// The points of `data`, x, y and z of each in turn.
inline std::vector<double> Coordinates(vtkPolyData* data) {
  std::vector<double> coordinates;
  for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i) {
    const double* p = data->GetPoint(i);
    coordinates.insert(coordinates.end(), p, p + 3);
  }
  return coordinates;
}

// An arch curve of the points (x, y) in the plane z = 0.
inline vtkNew<vtkPolyData> Curve(const std::vector<std::pair<double, double>>& points) {
  vtkNew<vtkPoints> curvePoints;
  for (const auto& [x, y] : points) curvePoints->InsertNextPoint(x, y, 0.0);
  vtkNew<vtkPolyData> curve;
  curve->SetPoints(curvePoints);
  return curve;
}
