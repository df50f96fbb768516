#pragma once
// The points and triangle indices of a library file's meshes, read apart
// from the file's structure. The reader passes over each mesh's stored
// arrays and notes them here; Fill then reads them straight from the file,
// narrowing the points to floats and telling, in the same pass, whether a
// coordinate is not a number or one that no view draws (QlmImplantSizes),
// and the indices straight into their cell array, checking each against the
// points of its mesh in the pass that fills the triangles' cell offsets.
//
// See also: CQlmLibraryReader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "libraries/QlmBlockConversions.h"
#include "platform/CString.h"

class CFile;

class CQlmMeshBlocks {
public:
  // Bytes of a stored point (three doubles) and of a stored triangle (three 32-bit indices).
  static constexpr size_t PointSize = 3 * sizeof(double);
  static constexpr size_t TriangleSize = 3 * sizeof(int32_t);

  // A mesh's stored arrays and the arrays they go into.
  struct Mesh {
    // Where the mesh is, as the suffix of the reasons: " no item 3".
    CString Place;
    int32_t PointCount = 0;
    // Where the points' doubles are stored; their floats go into `Coordinates`
    // (3 x PointCount), and the worst of them (QlmBlockConversions::Values)
    // into `Values`.
    uint64_t PointsAt = 0;
    float* Coordinates = nullptr;
    QlmBlockConversions::Values* Values = nullptr;
    int32_t TriangleCount = 0;
    // Where the triangles' indices are stored; they go into `Ids` (3 x
    // TriangleCount) and their offsets into `Offsets` (TriangleCount + 1).
    uint64_t TrianglesAt = 0;
    int32_t* Ids = nullptr;
    int32_t* Offsets = nullptr;
  };

  // What Fill found first, in the order of the file.
  struct Damage {
    enum Kind { None, EndOfFile, IndexOutside };
    Kind What = None;
    // With What other than None: the mesh's place and point count and, for
    // IndexOutside, its first index outside.
    CString Place;
    int32_t PointCount = 0;
    int32_t Index = 0;
  };

  // Reads from `file` (through CFile::ReadAt), which must outlive Fill.
  explicit CQlmMeshBlocks(const CFile& file) : File(file) {}

  // Notes a mesh, after those noted before it in the file.
  void Add(const Mesh& mesh);
  // Reads every noted mesh and forgets them, on every core or, for a file
  // that must come from the disk, in the order of the file on the calling
  // thread. A mesh that breaks off early or holds an index outside leaves its
  // arrays partly filled (and its Values unknown).
  Damage Fill(bool onEveryCore);

private:
  // Some hundreds of KiB of one mesh's points or indices.
  struct Block {
    size_t Mesh;
    bool Triangles;
    // First point or triangle and how many.
    size_t First;
    size_t Count;
  };

  // What a block's reading found.
  struct Found {
    Damage::Kind What = Damage::None;
    QlmBlockConversions::Values Values = QlmBlockConversions::Values::Drawn;
  };

  Found FillBlock(const Block& block) const;
  Found FillPoints(const Mesh& mesh, size_t first, size_t count) const;
  Damage::Kind FillTriangles(const Mesh& mesh, size_t first, size_t count) const;
  Damage Describe(const Block& block, Damage::Kind what) const;

  const CFile& File;
  std::vector<Mesh> Meshes;
  std::vector<Block> Blocks;
  uint64_t StoredBytes = 0;
};
