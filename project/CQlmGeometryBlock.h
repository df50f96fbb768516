#pragma once
// The imported-geometry block of project files: for each imported geometry in
// list order, an int32 length L and L bytes of its compressed mesh buffer
// (CQlmPolyDataCompressor2). Nothing else is in the block.
//
// A buffer starts with the mesh codec's box, six floats, and the codec puts
// every point it unpacks on a grid spanning that box: a buffer whose box
// holds a value that is not a number, or a span beyond the floats, unpacks
// to points that are not numbers. No such buffer goes into a block.
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <vector>

class vtkUnsignedCharArray;

class CQlmGeometryBlock {
public:
  // Whether the box of `mesh` can be stored: every point a number, as a
  // float, and the points spanning each axis within the floats.
  static bool CanHold(vtkPolyData* mesh);

  // Compresses `mesh` and appends its length and buffer to `block`. False, with
  // the block unchanged, when the block cannot hold the mesh (CanHold), it
  // cannot be compressed, or the block would outgrow an int32 byte count.
  static bool AppendMesh(vtkUnsignedCharArray* block, vtkPolyData* mesh);

  // Index of the first buffer of `block`, from buffer `from` on (0-based),
  // whose box holds a value that is not a number or spans beyond the floats;
  // -1 when there is none. A block that ends within a buffer is looked at up
  // to there.
  static int FirstMeshHoldingNonNumber(vtkUnsignedCharArray* block, int from = 0);

  // Takes buffer `index` (0-based) with its length out of `block`; nothing
  // when the block holds no such buffer.
  static void RemoveMesh(vtkUnsignedCharArray* block, int index);

  // Decompresses the `count` meshes of `block`, in order, and returns the
  // bytes they fill from the block's start; the bytes after them are not
  // looked at. -1 (and `meshes` empty) when a length is negative or runs past
  // the block, or a buffer does not decompress.
  static vtkIdType ExtractMeshes(vtkUnsignedCharArray* block, int count,
                                 std::vector<vtkSmartPointer<vtkPolyData>>& meshes);
};
