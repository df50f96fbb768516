#pragma once
// Small scenes for the views' tests: flat-coloured squares and lines whose
// pixels come out in exactly their colour (no lighting).
#include <vtkActor.h>
#include <vtkSmartPointer.h>

#include <array>
#include <vector>

namespace QlmSceneFixtures {

// A square of side `size` mm centred at (x, y, z), facing +z.
vtkSmartPointer<vtkActor> Square(double x, double y, double z, double size, double r, double g, double b);

// A line from (x0, y0, z) to (x1, y1, z).
vtkSmartPointer<vtkActor> Line(double x0, double y0, double x1, double y1, double z);

// An outline through the points (x, y) at z = 0 as two-point lines sharing
// their ends, as a cut draws one; closed back to the first point when asked.
vtkSmartPointer<vtkActor> Outline(const std::vector<std::array<double, 2>>& points, bool closed);

}  // namespace QlmSceneFixtures
