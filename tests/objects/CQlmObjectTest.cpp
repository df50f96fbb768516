/*
 * Tests the object that shows a triangle mesh as a surface and a point cloud, and the record it
 * stores and reads. Small builders write records byte by byte: a 56-byte header whose last int32
 * is the mesh form, then either a compressed block or raw floats. The compressed block holds
 * triangle count, raw size and packed size at offsets 56, 60 and 64, with zlib data from 68. In
 * the plain form, the form field is the triangle count and the raw floats start at 56. Records
 * pass through a memory file and an archive, while a recording observer captures progress text and
 * steps. Truncated, inconsistent and mutated records must read or throw CArchiveException.
 */
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCubeSource.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>
#include <vtkTriangleFilter.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "QlmBytes.h"
#include "libconvert/CQlmObserver.h"
#include "objects/CQlmObject.h"
#include "objects/CQlmObjectList.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"

namespace {

using QlmBytes::Bytes;
using Triangle = std::array<float, 9>;

using QlmBytes::Put;

// Turns the source's faces into triangles. The returned output is held by the smart pointer after
// the filter itself is deleted.
vtkSmartPointer<vtkPolyData> Triangulated(vtkAlgorithm* source) {
  vtkNew<vtkTriangleFilter> triangles;
  triangles->SetInputConnection(source->GetOutputPort());
  triangles->Update();
  return triangles->GetOutput();
}

vtkSmartPointer<vtkPolyData> Cube() {
  vtkNew<vtkCubeSource> cube;
  // Builds a 2 by 2 by 2 cube: area 6 × 4 = 24 and volume 8, the values the mesh test expects.
  cube->SetXLength(2), cube->SetYLength(2), cube->SetZLength(2);
  return Triangulated(cube);
}

vtkSmartPointer<vtkPolyData> Sphere() {
  vtkNew<vtkSphereSource> sphere;
  sphere->SetRadius(5);
  // Builds a sphere of 12 × (8 − 2) + 2 = 74 points, so a 60 % cloud may keep at most 44 of them.
  sphere->SetThetaResolution(12), sphere->SetPhiResolution(8);
  return Triangulated(sphere);
}

// The record's header (offsets 0 to 52) with default settings and mesh form `form`.
Bytes Header(int32_t form) {
  // Writes seven floats, then seven int32 values, each four bytes: 56 bytes in all, so `form` ends
  // up at offset 52.
  Bytes bytes;
  for (float v : {0.95f, 0.95f, 0.45f, 1.0f, 1.0f, 1.0f, 0.65f}) Put(bytes, v);
  for (int32_t v : {2, 1, 0, 0, 0, 1, form}) Put(bytes, v);
  return bytes;
}

// Writes nine floats per triangle, 36 bytes each: three vertices of x, y, z in order.
Bytes RawTriangles(const std::vector<Triangle>& triangles) {
  Bytes raw;
  for (const Triangle& t : triangles)
    for (float v : t) Put(raw, v);
  return raw;
}

Bytes CompressedRecord(const std::vector<Triangle>& triangles) {
  Bytes bytes = Header(CQlmObject::CompressedForm);
  const Bytes raw = RawTriangles(triangles);
  // compressBound gives room for the worst case. compress2 at level 9 then rewrites `length` to
  // the packed size, so only that many bytes are appended after the three counts.
  uLongf length = compressBound(raw.size());
  Bytes packed(length);
  compress2(packed.data(), &length, raw.data(), raw.size(), 9);
  Put(bytes, int32_t(triangles.size()));
  Put(bytes, int32_t(raw.size()));
  Put(bytes, int32_t(length));
  bytes.insert(bytes.end(), packed.begin(), packed.begin() + length);
  return bytes;
}

Bytes PlainRecord(const std::vector<Triangle>& triangles) {
  // The triangle count goes in the form field, and the raw floats follow the header directly.
  Bytes bytes = Header(int32_t(triangles.size()));
  const Bytes raw = RawTriangles(triangles);
  bytes.insert(bytes.end(), raw.begin(), raw.end());
  return bytes;
}

// Two triangles sharing an edge, a third apart.
const std::vector<Triangle> ThreeTriangles = {
    Triangle{0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangle{1, 0, 0, 1, 1, 0, 0, 1, 0}, Triangle{5, 5, 5, 6, 5, 5, 5, 6, 5}};

// Closing the archive flushes it into the memory file before its bytes are taken.
Bytes Written(CQlmObject& object) {
  CMemFile file;
  CArchive writer(&file, CArchive::store);
  object.Serialize(writer);
  writer.Close();
  return file.Data();
}

// Lets any failure of Serialize reach the caller; the record tests expect CArchiveException.
void Read(const Bytes& bytes, CQlmObject& object) {
  CMemFile file(bytes);
  CArchive reader(&file, CArchive::load);
  object.Serialize(reader);
}

// Flattens the points in id order, so two meshes compare equal only with the same points in the
// same order.
std::vector<double> Coordinates(vtkPolyData* mesh) {
  std::vector<double> all;
  for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
    const double* p = mesh->GetPoint(i);
    all.insert(all.end(), p, p + 3);
  }
  return all;
}

// Records every text set and every progress step. Shown starts as "Pronto" and is what GetText
// reports.
class RecordingTextObserver : public CQlmObserver {
public:
  std::vector<CString> Texts;
  std::vector<std::pair<long, unsigned>> Steps;
  CString Shown = "Pronto";
  void SetText(CString text) override {
    this->Texts.push_back(text);
    this->Shown = text;
  }
  CString GetText() const override { return this->Shown; }

protected:
  // Stores the observer's Current and Total at each progress step.
  void Execute() override { this->Steps.emplace_back(*this->Current, *this->Total); }
};

TEST(CQlmObject, NewObjectHasTheDefaultLook) {
  CQlmObject object;
  double rgb[3];
  object.GetSurfaceActor()->GetProperty()->GetColor(rgb);
  // Checks only blue: a fresh object's surface colour ends in 0.45 with Phong shading. It is not
  // pickable, and its point cloud starts hidden without scalar colouring.
  EXPECT_FLOAT_EQ(rgb[2], 0.45f);
  EXPECT_EQ(object.GetSurfaceActor()->GetProperty()->GetInterpolation(), VTK_PHONG);
  EXPECT_FALSE(object.GetSurfaceActor()->GetPickable());
  EXPECT_FALSE(object.GetPointsActor()->GetVisibility());
  EXPECT_FALSE(object.GetPointsMapper()->GetScalarVisibility());
}

TEST(CQlmObject, MeshGivesAreaVolumeAndAPointCloudOfAtMostSixtyPercent) {
  CQlmObject object;
  object.SetPolyData(Cube());
  EXPECT_NEAR(object.GetArea(), 24.0, 1e-4);
  EXPECT_NEAR(object.GetVolume(), 8.0, 1e-4);
  // Swapping in the sphere rebuilds the point cloud. It must have vertex cells and no more points
  // than 60 % of the mesh points, truncated to an integer.
  object.SetPolyData(Sphere());
  vtkPolyData* cloud = vtkPolyData::SafeDownCast(object.GetPointsMapper()->GetInput());
  ASSERT_NE(cloud, nullptr);
  EXPECT_GT(cloud->GetNumberOfVerts(), 0);
  EXPECT_LE(cloud->GetNumberOfPoints(), vtkIdType(0.6 * object.GetPolyData()->GetNumberOfPoints()));
}

TEST(CQlmObject, ProgressTextShowsWhileComputingAndWithoutObserverNothingBreaks) {
  // An object with no observer must still compute its area.
  CQlmObject quiet;
  quiet.SetPolyData(Sphere());
  EXPECT_GT(quiet.GetArea(), 0);

  RecordingTextObserver observer;
  CQlmObject object;
  object.SetObserver(&observer);
  object.SetPolyData(Sphere());
  // Expects exactly two texts: the progress message while computing, then "Pronto", which GetText
  // returned beforehand.
  ASSERT_EQ(observer.Texts.size(), 2u);
  EXPECT_EQ(observer.Texts[0], CString("Calculando 3D..."));
  EXPECT_EQ(observer.Texts[1], CString("Pronto"));
}

TEST(CQlmObject, DisplayModesVisibilityAndDepthSort) {
  CQlmObject object;
  object.SetPolyData(Sphere());
  vtkActor* surface = object.GetSurfaceActor();
  vtkActor* points = object.GetPointsActor();

  // Mode 0 shows only the points; mode 1 draws the surface as wireframe.
  object.SetDisplayMode(0);
  EXPECT_TRUE(points->GetVisibility());
  EXPECT_FALSE(surface->GetVisibility());
  object.SetDisplayMode(1);
  EXPECT_EQ(surface->GetProperty()->GetRepresentation(), VTK_WIREFRAME);

  // A hidden object keeps its mode: switching mode while hidden shows nothing, and showing again
  // brings back mode 0's points only.
  object.SetVisibility(0);
  object.SetDisplayMode(0);
  EXPECT_FALSE(points->GetVisibility());
  EXPECT_FALSE(surface->GetVisibility());
  object.SetVisibility(1);
  EXPECT_TRUE(points->GetVisibility());
  EXPECT_FALSE(surface->GetVisibility());

  // In mode 2, depth sort applies the 0.65 opacity and feeds the mapper a mesh other than the
  // object's own.
  object.SetDisplayMode(2);
  object.SetDepthSort(1);
  EXPECT_FLOAT_EQ(surface->GetProperty()->GetOpacity(), 0.65);
  EXPECT_NE(object.GetSurfaceMapper()->GetInput(), object.GetPolyData());
  // The new opacity appears only once mode 2 is applied again; a repeated SetDepthSort(1) keeps
  // 0.65.
  object.SetOpacity(0.4f);
  object.SetDepthSort(1);
  EXPECT_FLOAT_EQ(surface->GetProperty()->GetOpacity(), 0.65);
  object.SetDisplayMode(2);
  EXPECT_FLOAT_EQ(surface->GetProperty()->GetOpacity(), 0.4);
  // Mode 1 is opaque and uses the plain mesh, and so is mode 2 without depth sort.
  object.SetDisplayMode(1);
  EXPECT_FLOAT_EQ(surface->GetProperty()->GetOpacity(), 1.0);
  EXPECT_EQ(object.GetSurfaceMapper()->GetInput(), object.GetPolyData());
  object.SetDisplayMode(2);
  object.SetDepthSort(0);
  EXPECT_FLOAT_EQ(surface->GetProperty()->GetOpacity(), 1.0);
  EXPECT_EQ(object.GetSurfaceMapper()->GetInput(), object.GetPolyData());
}

TEST(CQlmObject, ColourChoiceSmoothAndShine) {
  CQlmObject object;
  // With colour choice 1 the actors show the second colour, so the later SetColor leaves green at
  // 0.2 rather than 0.5.
  object.SetColor2(0.1f, 0.2f, 0.3f);
  object.SelectColor(1);
  double rgb[3];
  object.GetPointsActor()->GetProperty()->GetColor(rgb);
  EXPECT_FLOAT_EQ(rgb[1], 0.2f);
  object.SetColor(1.0f, 0.5f, 0.2f);
  object.GetSurfaceActor()->GetProperty()->GetColor(rgb);
  EXPECT_FLOAT_EQ(rgb[1], 0.2f);
  // Smooth off gives flat shading; shine on sets specular power 25.
  object.SetSmooth(0);
  EXPECT_EQ(object.GetSurfaceActor()->GetProperty()->GetInterpolation(), VTK_FLAT);
  object.SetShine(1);
  EXPECT_EQ(object.GetSurfaceActor()->GetProperty()->GetSpecularPower(), 25.0);
}

TEST(CQlmObjectRecord, WriteThenReadKeepsSettingsAndMergedTriangles) {
  CQlmObject object;
  object.SetPolyData(Sphere());
  object.SetColor(0.1f, 0.2f, 0.3f);
  object.SetColor2(0.4f, 0.5f, 0.6f);
  object.SetOpacity(0.3f);
  object.SelectColor(1);
  object.SetDepthSort(1);
  object.SetDisplayMode(1);
  object.SetPickable(1);
  object.SetSmooth(0);
  object.SetShine(1);
  object.Name = "Mandibula";
  const Bytes bytes = Written(object);
  // The compressed record's size is the 68 bytes up to the packed data plus the packed size stored
  // at offset 64.
  EXPECT_EQ(bytes.size(), 68 + size_t(*reinterpret_cast<const int32_t*>(&bytes[64])));

  CQlmObject copy;
  Read(bytes, copy);
  // The copy must come back with every colour and display setting. Its shine and name stay at
  // their defaults, and its mesh is flagged compressed.
  EXPECT_EQ(std::vector<float>(copy.GetColor(), copy.GetColor() + 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(std::vector<float>(copy.GetColor2(), copy.GetColor2() + 3), (std::vector<float>{0.4f, 0.5f, 0.6f}));
  EXPECT_FLOAT_EQ(copy.GetOpacity(), 0.3f);
  EXPECT_EQ(copy.GetColorChoice(), 1);
  EXPECT_EQ(copy.GetDepthSort(), 1);
  EXPECT_EQ(copy.GetDisplayMode(), 1);
  EXPECT_EQ(copy.GetPickable(), 1);
  EXPECT_TRUE(copy.GetSurfaceActor()->GetPickable());
  EXPECT_EQ(copy.GetSmooth(), 0);
  EXPECT_EQ(copy.GetShine(), 0);
  EXPECT_EQ(copy.Name, CString());
  EXPECT_EQ(copy.GetCompressedMesh(), 1);
  // Sphere points and triangles survive the merge on reading, so counts, area and volume match.
  EXPECT_EQ(copy.GetPolyData()->GetNumberOfPolys(), object.GetPolyData()->GetNumberOfPolys());
  EXPECT_EQ(copy.GetPolyData()->GetNumberOfPoints(), object.GetPolyData()->GetNumberOfPoints());
  EXPECT_NEAR(copy.GetArea(), object.GetArea(), 1e-3);
  EXPECT_NEAR(copy.GetVolume(), object.GetVolume(), 1e-3);
}

TEST(CQlmObjectRecord, PlainFormReadsAsTheCompressedOne) {
  CQlmObject compressed, plain;
  Read(CompressedRecord(ThreeTriangles), compressed);
  Read(PlainRecord(ThreeTriangles), plain);
  EXPECT_EQ(plain.GetCompressedMesh(), 0);
  // Merging shared corners leaves 7 points: 4 for the two triangles sharing an edge and 3 for the
  // lone one.
  EXPECT_EQ(compressed.GetPolyData()->GetNumberOfPoints(), 7);
  // Both forms must give the same points in the same order.
  EXPECT_EQ(Coordinates(plain.GetPolyData()), Coordinates(compressed.GetPolyData()));
  EXPECT_EQ(plain.GetPolyData()->GetNumberOfPolys(), 3);
}

TEST(CQlmObjectRecord, TriangleWithTwoEqualVerticesIsDropped) {
  std::vector<Triangle> triangles = ThreeTriangles;
  // The added triangle repeats (2, 2, 2), so it is dropped and three faces remain.
  triangles.push_back(Triangle{2, 2, 2, 2, 2, 2, 3, 3, 3});
  CQlmObject object;
  Read(CompressedRecord(triangles), object);
  EXPECT_EQ(object.GetPolyData()->GetNumberOfPolys(), 3);
}

TEST(CQlmObjectRecord, NoTrianglesGiveAnEmptyMesh) {
  CQlmObject object;
  // An empty compressed record still reads, giving no faces and zero area.
  Read(CompressedRecord({}), object);
  EXPECT_EQ(object.GetPolyData()->GetNumberOfPolys(), 0);
  EXPECT_EQ(object.GetArea(), 0.0f);
}

TEST(CQlmObjectRecord, ReadingReportsEveryTriangleWhenReadAndWhenMerged) {
  RecordingTextObserver observer;
  CQlmObject object;
  object.SetObserver(&observer);
  Read(CompressedRecord(ThreeTriangles), object);
  ASSERT_GE(observer.Steps.size(), 6u);
  // Expects three steps out of 3 while reading, counted from 0, then three while merging, counted
  // from 1. Later steps, if any, are not compared.
  const std::vector<std::pair<long, unsigned>> expected = {{0, 3}, {1, 3}, {2, 3}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(std::vector(observer.Steps.begin(), observer.Steps.begin() + 6), expected);
}

TEST(CQlmObjectRecord, EveryTruncationFailsWithTheArchiveError) {
  for (const Bytes& whole : {CompressedRecord(ThreeTriangles), PlainRecord(ThreeTriangles)}) {
    // Every prefix, from zero bytes up to one byte short of the whole record, must throw the
    // archive error, in both forms.
    for (size_t length = 0; length < whole.size(); ++length) {
      CQlmObject object;
      EXPECT_THROW(Read(Bytes(whole.begin(), whole.begin() + length), object), CArchiveException) << length;
    }
  }
}

// Overwrites the int32 at `offset` of a compressed record of ThreeTriangles.
Bytes WithValue(size_t offset, int32_t value) {
  Bytes bytes = CompressedRecord(ThreeTriangles);
  std::memcpy(&bytes[offset], &value, sizeof value);
  return bytes;
}

TEST(CQlmObjectRecord, InconsistentSizesAreRefused) {
  Bytes corrupt = CompressedRecord(ThreeTriangles);
  // Byte 70 lies inside the packed data, which starts at offset 68, so inflating fails.
  corrupt[70] ^= 0xFF;
  // Count and raw size stay consistent, 3000000 × 36 = 108000000 bytes. Only the check against
  // what the short packed stream can hold rejects this record.
  Bytes inflationBomb = WithValue(56, 3000000);
  const int32_t bombRaw = 3000000 * 36;
  std::memcpy(&inflationBomb[60], &bombRaw, sizeof bombRaw);
  Bytes plainTooLong = PlainRecord(ThreeTriangles);
  const int32_t four = 4;
  // Claims four triangles, 144 bytes, while only three, 108 bytes, follow the header.
  std::memcpy(&plainTooLong[52], &four, sizeof four);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"negative triangle count", WithValue(56, -1)},
      {"raw size not 36 per triangle", WithValue(60, 100)},
      {"triangle count beyond the raw size", WithValue(56, 4)},
      {"negative compressed size", WithValue(64, -5)},
      {"compressed size beyond the file", WithValue(64, 100000)},
      {"raw size beyond what the stream can hold", inflationBomb},
      {"stream that does not inflate", corrupt},
      {"negative plain count", Header(-2)},
      {"plain count beyond the file", plainTooLong},
  };
  // Reads each case into a fresh object, expecting CArchiveException; the streamed name tells
  // which case failed.
  for (const auto& c : cases) {
    CQlmObject object;
    EXPECT_THROW(Read(c.bytes, object), CArchiveException) << c.what;
  }
}

TEST(CQlmObjectRecord, SeededMutationsReadOrFailWithTheArchiveError) {
  const Bytes original = CompressedRecord(ThreeTriangles);
  // Uses a fixed seed, so the 300 mutated records are the same on every run.
  std::mt19937 random(2812);
  for (int run = 0; run < 300; ++run) {
    Bytes bytes = original;
    // Overwrites one to four random bytes. Every third run also cuts the record to a random length
    // below the full size, possibly zero.
    const int flips = 1 + int(random() % 4);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = uint8_t(random());
    if (run % 3 == 0) bytes.resize(random() % bytes.size());
    CQlmObject object;
    // A successful read must leave a mesh, and a failure must be CArchiveException. Any other
    // exception fails the test.
    try {
      Read(bytes, object);
      EXPECT_NE(object.GetPolyData(), nullptr);
    } catch (const CArchiveException&) {
    }
  }
}

TEST(CQlmObjectList, ObjectsTakeTheObserverAndTheListRoundTrips) {
  RecordingTextObserver observer;
  CQlmObjectList list;
  EXPECT_EQ(list.GetFirst(), nullptr);
  // The observer set on the list before adding passes to each new object, and the newest object
  // becomes the current item.
  list.SetObserver(&observer);
  CQlmObject* first = list.AddNewObject();
  EXPECT_EQ(first->GetObserver(), &observer);
  EXPECT_EQ(list.GetCurrentItem(), first);
  first->SetPolyData(Cube());
  list.AddNewObject()->SetPolyData(Sphere());

  CMemFile file;
  CArchive writer(&file, CArchive::store);
  list.Serialize(writer);
  writer.Close();
  // The list record starts with its object count as an int32.
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(file.Data().data()), 2);

  CQlmObjectList copy;
  // The copy gets the observer before reading, so the objects it creates carry it. The cube comes
  // back first, with volume 8.
  copy.SetObserver(&observer);
  CMemFile source(file.Data());
  CArchive reader(&source, CArchive::load);
  copy.Serialize(reader);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetLast()->GetObserver(), &observer);
  EXPECT_NEAR(copy.GetFirst()->GetVolume(), 8.0, 1e-4);
}

}  // namespace
