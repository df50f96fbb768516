/*
 * Checks the buffer CQlmPolyDataCompressor2 packs and what it unpacks. As the tests read it, the
 * buffer holds six floats of bounds, each axis as minimum then maximum, then two blocks, A for
 * coordinates and B for gates, each with an int32 raw length, an int32 packed length and zlib
 * bytes. Round trips are compared with the grid the bounds span and with MeshCompress encoding and
 * decoding the same points and corners. Polygons, empty and invalid meshes are covered, and every
 * damaged buffer must fail while leaving the target mesh as it was.
 */
#include "QlmMeshFixtures.h"
#include "QlmTestData.h"
#include "libconvert/CQlmPolyDataCompressor2.h"
#include "libconvert/CQlmZStream.h"
#include "libmeshcodec/MeshCompress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkUnsignedCharArray.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace {

using namespace QlmMeshFixtures;

// Returns what Compress returns, 1 when packed and 0 when refused; the object made by New is
// released with Delete after the call.
int Pack2(vtkPolyData* mesh, vtkUnsignedCharArray* buffer) {
  CQlmPolyDataCompressor2* packer = CQlmPolyDataCompressor2::New();
  packer->LinkPolyData(mesh);
  packer->LinkBufferCompressed(buffer);
  const int result = packer->Compress();
  packer->Delete();
  return result;
}

// The same links as Pack2, but Decompress fills the mesh from the buffer.
int Unpack2(vtkUnsignedCharArray* buffer, vtkPolyData* mesh) {
  CQlmPolyDataCompressor2* packer = CQlmPolyDataCompressor2::New();
  packer->LinkPolyData(mesh);
  packer->LinkBufferCompressed(buffer);
  const int result = packer->Decompress();
  packer->Delete();
  return result;
}

// memcpy sidesteps unaligned reads; values come out in this machine's byte order, and offset plus
// count floats must lie within bytes.
std::vector<float> Floats(const Bytes& bytes, size_t offset, size_t count)
{
  std::vector<float> values(count);
  std::memcpy(values.data(), bytes.data() + offset, count * sizeof(float));
  return values;
}

// Takes the first three ids of each polygon cell, so every cell read here must have at least
// three.
std::vector<std::array<vtkIdType, 3>> Triangles(vtkPolyData* mesh)
{
  std::vector<std::array<vtkIdType, 3>> triangles;
  vtkNew<vtkIdList> ids;
  for (vtkIdType c = 0; c < mesh->GetPolys()->GetNumberOfCells(); ++c) {
    mesh->GetPolys()->GetCellAtId(c, ids);
    triangles.push_back({ids->GetId(0), ids->GetId(1), ids->GetId(2)});
  }
  return triangles;
}

// The codec filled with the mesh's points and triangles, as the packer fills it.
MeshCompress CodecInput(vtkPolyData* mesh)
{
  // Points as floats and corners as ints, in point order and cell order.
  MeshCompress codec;
  for (vtkIdType p = 0; p < mesh->GetNumberOfPoints(); ++p) {
    double point[3];
    mesh->GetPoint(p, point);
    codec.Vertices.insert(codec.Vertices.end(), {float(point[0]), float(point[1]), float(point[2])});
  }
  for (const auto& triangle : Triangles(mesh)) {
    codec.Corners.insert(codec.Corners.end(), {int(triangle[0]), int(triangle[1]), int(triangle[2])});
  }
  return codec;
}

TEST(CQlmPolyDataCompressor2, OneTriangleBufferHasBoundsThenBothStreams)
{
  // Points (1,-2,3), (4,5,3) and (-1,0,3.5): bounds x -1..4, y -2..5 and z 3..3.5.
  auto mesh = Mesh({1, -2, 3, 4, 5, 3, -1, 0, 3.5f}, {{0, 1, 2}});
  vtkNew<vtkUnsignedCharArray> buffer;
  ASSERT_EQ(Pack2(mesh, buffer), 1);

  const Bytes bytes = FromArray(buffer);
  ASSERT_GE(bytes.size(), 40u);
  EXPECT_EQ(Floats(bytes, 0, 6), (std::vector<float>{-1, 4, -2, 5, 3, 3.5f}));
  // 9 values of 12 bits are 108 bits, rounded up to 14 bytes.
  EXPECT_EQ(GetInt32(bytes, 24), 14) << "nine 12-bit values";
  // Block A's zlib bytes begin at 32, after the bounds and its two lengths.
  const int32_t packedA = GetInt32(bytes, 28);
  ASSERT_GT(packedA, 0);
  // Room is needed for A's zlib bytes and both lengths of B.
  ASSERT_LE(32u + packedA + 8, bytes.size());
  EXPECT_EQ(GetInt32(bytes, 32 + packedA), 1) << "three gate bits";
  const int32_t packedB = GetInt32(bytes, 36 + packedA);
  // 24 bounds bytes and four int32 lengths make the 40, and nothing follows B.
  EXPECT_EQ(bytes.size(), 40u + packedA + packedB);
  EXPECT_EQ(buffer->GetSize(), buffer->GetNumberOfValues()) << "users take the allocated size as the length";
  EXPECT_EQ(bytes[32], 0x78) << "zlib stream of level 9";
  EXPECT_EQ(bytes[33], 0xDA);
}

// Grid cell of a coordinate, with the codec's single-precision step.
int GridCell(double value, float minimum, float maximum)
{
  // A value maps to the nearest of the 2048 cells 0..2047: min 0 and max 2047 give step 1, so 3.6
  // falls in cell 4; a zero range puts everything in cell 0.
  const float step = (maximum - minimum) / 2047.0f;
  return step > 0 ? static_cast<int>(std::lround((static_cast<float>(value) - minimum) / step)) : 0;
}

using GridTriangle = std::array<std::array<int, 3>, 3>;

// Triangles as grid positions, each rotated to start at its smallest corner.
std::multiset<GridTriangle> GridTriangles(vtkPolyData* mesh, const std::vector<float>& bounds, bool truncate)
{
  // Flooring is applied to the source mesh and rounding to the restored one; the test holds that
  // rounding a restored point gives the cell that flooring its original gives.
  std::multiset<GridTriangle> result;
  for (const auto& triangle : Triangles(mesh)) {
    GridTriangle grid;
    for (int corner = 0; corner < 3; ++corner) {
      double point[3];
      mesh->GetPoint(triangle[corner], point);
      for (int axis = 0; axis < 3; ++axis) {
        const float minimum = bounds[2 * axis];
        const float step = (bounds[2 * axis + 1] - minimum) / 2047.0f;
        grid[corner][axis] = truncate ? (step > 0 ? static_cast<int>((static_cast<float>(point[axis]) - minimum) / step) : 0)
                                      : GridCell(point[axis], minimum, bounds[2 * axis + 1]);
      }
    }
    // Rotation keeps a triangle's winding but ignores which corner comes first, and the multiset
    // ignores triangle order, so the codec may reorder triangles and rotate corners but not flip
    // them.
    std::rotate(grid.begin(), std::min_element(grid.begin(), grid.end()), grid.end());
    result.insert(grid);
  }
  return result;
}

TEST(CQlmPolyDataCompressor2, ClosedMeshComesBackAsItsTrianglesOnTheGrid)
{
  auto sphere = Sphere(32);
  vtkNew<vtkUnsignedCharArray> buffer;
  ASSERT_EQ(Pack2(sphere, buffer), 1);
  vtkNew<vtkPolyData> restored;
  ASSERT_EQ(Unpack2(buffer, restored), 1);

  const std::vector<float> bounds = Floats(FromArray(buffer), 0, 6);
  // Every point comes back, none merged or dropped.
  EXPECT_EQ(restored->GetNumberOfPoints(), sphere->GetNumberOfPoints());
  EXPECT_EQ(GridTriangles(restored, bounds, false), GridTriangles(sphere, bounds, true));
}

TEST(CQlmPolyDataCompressor2, RealMeshRoundTripsToTheCodecsQuantisedMesh)
{
  QLM_REQUIRE_TEST_DATA("meshes/pig.stl");
  vtkNew<vtkSTLReader> reader;
  reader->SetFileName(QlmTestData::Path("meshes/pig.stl").c_str());
  reader->Update();
  vtkPolyData* pig = reader->GetOutput();
  ASSERT_GT(pig->GetNumberOfPolys(), 1000);

  vtkNew<vtkUnsignedCharArray> buffer;
  ASSERT_EQ(Pack2(pig, buffer), 1);
  vtkNew<vtkPolyData> restored;
  ASSERT_EQ(Unpack2(buffer, restored), 1);

  MeshCompress codec = CodecInput(pig);
  ASSERT_EQ(codec.Encode(), MeshCodecError::Success);
  ASSERT_EQ(codec.Decode(), MeshCodecError::Success);

  ASSERT_EQ(restored->GetNumberOfPoints() * 3, static_cast<vtkIdType>(codec.Vertices.size()));
  for (vtkIdType p = 0; p < restored->GetNumberOfPoints(); ++p) {
    double point[3];
    restored->GetPoint(p, point);
    // Exact equality: the packer's output must be the codec's own decoding, bit for bit.
    ASSERT_TRUE(float(point[0]) == codec.Vertices[3 * p] && float(point[1]) == codec.Vertices[3 * p + 1] &&
                float(point[2]) == codec.Vertices[3 * p + 2]) << "vertex " << p;
  }
  const auto triangles = Triangles(restored);
  ASSERT_EQ(triangles.size() * 3, codec.Corners.size());
  for (size_t t = 0; t < triangles.size(); ++t) {
    ASSERT_TRUE(triangles[t][0] == codec.Corners[3 * t] && triangles[t][1] == codec.Corners[3 * t + 1] &&
                triangles[t][2] == codec.Corners[3 * t + 2]) << "triangle " << t;
  }
}

// A coordinate stream of several zlib chunks is still one stream that plain uncompress reads.
TEST(CQlmPolyDataCompressor2, LargeMeshStreamsInflateWithPlainZlibAndRoundTrip)
{
  // Big enough for the coordinate stream to span more than two zlib chunks, which the check below
  // makes sure of.
  auto sphere = Sphere(200);
  vtkNew<vtkUnsignedCharArray> buffer;
  ASSERT_EQ(Pack2(sphere, buffer), 1);
  const Bytes bytes = FromArray(buffer);

  MeshCompress codec = CodecInput(sphere);
  ASSERT_EQ(codec.Encode(), MeshCodecError::Success);
  ASSERT_GT(codec.CoordinateBytes.size(), 2 * CQlmZStream::ChunkSize);

  // Blocks start after the 24 bounds bytes; each must inflate with plain uncompress to exactly the
  // codec's stream.
  size_t offset = 24;
  for (const Bytes* stream : {&codec.CoordinateBytes, &codec.GateBytes}) {
    ASSERT_EQ(size_t(GetInt32(bytes, offset)), stream->size());
    const auto packed = size_t(GetInt32(bytes, offset + 4));
    ASSERT_LE(offset + 8 + packed, bytes.size());
    Bytes raw(stream->size());
    // The capacity in, the inflated size out.
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, bytes.data() + offset + 8, packed), Z_OK);
    EXPECT_EQ(raw, *stream);
    offset += 8 + packed;
  }
  // The buffer ends where B ends.
  EXPECT_EQ(offset, bytes.size());

  vtkNew<vtkPolyData> restored;
  ASSERT_EQ(Unpack2(buffer, restored), 1);
  // Decode after Encode gives the point and triangle counts the unpacked mesh must have.
  ASSERT_EQ(codec.Decode(), MeshCodecError::Success);
  EXPECT_EQ(size_t(restored->GetNumberOfPoints()), codec.Vertices.size() / 3);
  EXPECT_EQ(size_t(restored->GetNumberOfPolys()), codec.Corners.size() / 3);
}

TEST(CQlmPolyDataCompressor2, PolygonsGiveTheirFirstTriangleAndEmptyMeshStaysEmpty)
{
  // A four-point polygon and a cell of two ids; the quad's bytes after the bounds match the single
  // triangle's, so only its first three ids are packed and neither the fourth point nor the two-id
  // cell reaches a stream.
  auto quad = Mesh({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2, 3}, {3, 0}});
  auto triangle = Mesh({0, 0, 0, 1, 0, 0, 1, 1, 0}, {{0, 1, 2}});
  vtkNew<vtkUnsignedCharArray> quadBuffer;
  vtkNew<vtkUnsignedCharArray> triangleBuffer;
  ASSERT_EQ(Pack2(quad, quadBuffer), 1);
  ASSERT_EQ(Pack2(triangle, triangleBuffer), 1);
  Bytes quadBytes = FromArray(quadBuffer);
  // Only the unused fourth point changes the bounds.
  EXPECT_EQ(Bytes(quadBytes.begin() + 24, quadBytes.end()), [&] {
    Bytes b = FromArray(triangleBuffer);
    return Bytes(b.begin() + 24, b.end());
  }());

  vtkNew<vtkPolyData> empty;
  vtkNew<vtkUnsignedCharArray> emptyBuffer;
  ASSERT_EQ(Pack2(empty, emptyBuffer), 1);
  // Filled beforehand, so the check sees the empty buffer clear the mesh rather than leave it as
  // it was.
  auto restored = Mesh({0, 0, 0, 1, 0, 0, 1, 1, 0}, {{0, 1, 2}});
  ASSERT_EQ(Unpack2(emptyBuffer, restored), 1);
  EXPECT_EQ(restored->GetNumberOfPoints(), 0);
  EXPECT_EQ(restored->GetNumberOfPolys(), 0);
}

TEST(CQlmPolyDataCompressor2, RefusesMissingObjectsAndPointIdsBeyondThePoints)
{
  vtkNew<vtkUnsignedCharArray> buffer;
  // Id 3 has no point, so packing is refused and the buffer is left holding no values.
  auto broken = Mesh({0, 0, 0, 1, 0, 0, 1, 1, 0}, {{0, 1, 3}});
  EXPECT_EQ(Pack2(broken, buffer), 0);
  EXPECT_EQ(buffer->GetNumberOfValues(), 0);
  EXPECT_EQ(Pack2(nullptr, buffer), 0);
  EXPECT_EQ(Unpack2(buffer, nullptr), 0);
  // A null object passed to Delete must do no harm.
  CQlmPolyDataCompressor2::Delete(nullptr);
}

// The buffer of one triangle on three points.
Bytes OneTriangleBuffer2() {
  // ASSERT cannot return from a function with a value, hence EXPECT.
  auto mesh = Mesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}});
  vtkNew<vtkUnsignedCharArray> buffer;
  EXPECT_EQ(Pack2(mesh, buffer), 1);
  return FromArray(buffer);
}

// The bounds of that buffer followed by the caller's raw streams A and B under zlib.
Bytes WithStreams(const Bytes& rawA, const Bytes& rawB)
{
  // Keeps only the bounds and packs the caller's raw streams with true lengths, so that only their
  // content, past every length and zlib check, is wrong.
  Bytes buffer = OneTriangleBuffer2();
  buffer.resize(24);
  for (const Bytes* raw : {&rawA, &rawB}) {
    const Bytes packed = Deflate(*raw);
    AppendInt32(buffer, static_cast<int32_t>(raw->size()));
    AppendInt32(buffer, static_cast<int32_t>(packed.size()));
    buffer.insert(buffer.end(), packed.begin(), packed.end());
  }
  return buffer;
}

// B's lengths follow the 24 bounds bytes, A's two lengths and A's packed bytes: a packed A of 20
// bytes puts B at 52.
size_t OffsetB(const Bytes& b)
{
  return 32 + static_cast<size_t>(GetInt32(b, 28));
}

// Make builds fresh bytes for each run of the test.
struct DamagedBuffer2 {
  const char* Name;
  std::function<Bytes()> Make;
};

// Test names and CTest listings show the case name, not the bytes.
void PrintTo(const DamagedBuffer2& c, std::ostream* os) { *os << c.Name; }

class PolyDataCompressor2Damaged : public testing::TestWithParam<DamagedBuffer2> {};

// The mesh has 4 points and 1 triangle beforehand; a refusal must leave both counts, so nothing is
// written part way.
TEST_P(PolyDataCompressor2Damaged, FailsAndLeavesThePolyDataAlone)
{
  auto buffer = ToArray(GetParam().Make());
  auto mesh = Mesh({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1}, {{0, 1, 2}});
  EXPECT_EQ(Unpack2(buffer, mesh), 0);
  EXPECT_EQ(mesh->GetNumberOfPoints(), 4);
  EXPECT_EQ(mesh->GetNumberOfPolys(), 1);
}

// Cases cut the buffer at each field, set lengths beyond it, negative or off by one from the 14
// that nine values give, flip bytes inside A's zlib data, or give valid zlib streams whose content
// the codec cannot decode: five coordinate bytes with one gate byte, and fourteen coordinate bytes
// with no gates; each test takes its name from Name.
INSTANTIATE_TEST_SUITE_P(Cases, PolyDataCompressor2Damaged,
                         testing::Values(DamagedBuffer2{"Empty", [] { return Bytes{}; }},
                                         DamagedBuffer2{"BoundsCut", [] { return Bytes(20, 0); }},
                                         DamagedBuffer2{"LengthsOfACut",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          // 30 bytes end after A's raw length and two bytes of
                                                          // its packed length.
                                                          b.resize(30);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"LastByteCut",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          b.pop_back();
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"PackedLengthOfABeyondBuffer",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          PutInt32(b, 28, 1 << 30);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"NegativePackedLengthOfA",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          PutInt32(b, 28, -8);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"PackedLengthOfBBeyondBuffer",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          // One byte more than B has after its lengths.
                                                          PutInt32(b, OffsetB(b) + 4, GetInt32(b, OffsetB(b) + 4) + 1);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"RawLengthOfALarger",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          PutInt32(b, 24, 15);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"RawLengthOfASmaller",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          PutInt32(b, 24, 13);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"RawLengthOfBHuge",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          PutInt32(b, OffsetB(b), INT32_MAX);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"NegativeRawLengthOfB",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          PutInt32(b, OffsetB(b), -1);
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"StreamACorrupt",
                                                        [] {
                                                          Bytes b = OneTriangleBuffer2();
                                                          // Bytes 34 and 35 lie past the two-byte zlib header
                                                          // at 32, inside A's deflate data.
                                                          b[34] ^= 0x5A;
                                                          b[35] ^= 0xA5;
                                                          return b;
                                                        }},
                                         DamagedBuffer2{"CoordinatesEndInsideASeed",
                                                        [] { return WithStreams(Bytes(5, 0x80), Bytes{0x00}); }},
                                         DamagedBuffer2{"GatesEndBeforeTheSeedsEdges",
                                                        [] { return WithStreams(Bytes(14, 0x80), Bytes{}); }}),
                         [](const testing::TestParamInfo<DamagedBuffer2>& info) { return info.param.Name; });

}  // namespace
