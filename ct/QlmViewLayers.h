#pragma once
// The layer renderers of the view windows (CQlmLayeredWindow, and each cell of
// CQlmLayeredWindow9) that the planned objects draw into.
namespace QlmViewLayers {

// Points and lines.
constexpr int LineLayer = 1;
// The outlines of the objects that a 2D view cuts.
constexpr int OutlineLayer = 2;
// The bottom layer: images and surfaces.
constexpr int SurfaceLayer = 3;

}  // namespace QlmViewLayers
