/*
 * Tests the implant geometry: the creator's generic and library meshes, the placed implant's axis
 * lines, label, colours and visibility, and the binary record read and written through the
 * archive. Most tests build a generic implant from a creator and check mesh bounds, point
 * positions or actor properties after one setter. The record tests share one byte layout built by
 * RecordOfSelectedImplant. That layout is read into an implant, written back and compared byte for
 * byte, cut short to check the error, and appended to a list to check list loading.
 */
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkLineSource.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../ct/ArchTestSupport.h"
#include "QlmBytes.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplantCreator.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {

using QlmBytes::Bytes;
using Rgb = std::array<double, 3>;

using QlmBytes::Put;

// One length byte comes first, then the characters; "Cone", for example, takes 5 bytes. The
// uint8_t cast keeps only lengths up to 255.
void PutString(Bytes& bytes, const std::string& text) {
  bytes.push_back(uint8_t(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// VTK fills bounds as x min, x max, y min, y max, z min, z max.
std::array<double, 6> Bounds(vtkPolyData* mesh) {
  std::array<double, 6> bounds;
  mesh->GetBounds(bounds.data());
  return bounds;
}

void ExpectBounds(vtkPolyData* mesh, std::array<double, 6> expected) {
  const auto bounds = Bounds(mesh);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(bounds[i], expected[i], 1e-5) << "bound " << i;
}

// The three sizes are set before BuildFromCreator so the meshes are built with them.
std::unique_ptr<CQlmImplant3D> GenericImplant(float diameter, float length, float connectorHeight) {
  std::unique_ptr<CQlmImplantCreator> creator(CQlmImplantCreator::New());
  creator->Diameter = diameter;
  creator->Length = length;
  creator->ConectorHeight = connectorHeight;
  auto implant = std::make_unique<CQlmImplant3D>();
  implant->BuildFromCreator(creator.get());
  return implant;
}

// A rotation of `degrees` about x, as 16 row-major values.
std::array<double, 16> TiltAboutX(double degrees) {
  vtkNew<vtkTransform> tilt;
  tilt->RotateX(degrees);
  std::array<double, 16> elements;
  // The static DeepCopy writes the 16 elements row by row. A 90 degree turn maps y onto z and z
  // onto -y.
  vtkMatrix4x4::DeepCopy(elements.data(), tilt->GetMatrix());
  return elements;
}

TEST(CQlmImplantCreator, GenericCylindersStandOnThePlatform) {
  std::unique_ptr<CQlmImplantCreator> creator(CQlmImplantCreator::New());
  // With no sizes set, the screw is 3.75 wide (radius 1.875) and runs 10 below the platform. The
  // connector rises 5 above it, and the thinner extension runs from 0 to 30.
  ExpectBounds(creator->GetScrewOutput(), {-1.875, 1.875, -1.875, 1.875, -10, 0});
  ExpectBounds(creator->GetConectorOutput(), {-1.875, 1.875, -1.875, 1.875, 0, 5});
  ExpectBounds(creator->GetExtensionOutput(), {-0.7, 0.7, -0.7, 0.7, 0, 30});
  EXPECT_EQ(creator->GetSizeText(), "3.75 mm x  10.0 mm");
  EXPECT_EQ(creator->GetConectorText(), "5.0 mm");
}

TEST(CQlmImplantCreator, ExtensionRadiusFollowsThinImplantsAndStaysPositive) {
  struct Case { float diameter; double radius; };
  // Diameters of 1.4 and 6 give the full 0.7 and 1.0 gives 0.4. Both 0.2 and 0 give 0.05, so the
  // radius never reaches zero.
  for (const Case& c : {Case{1.0f, 0.4}, Case{1.4f, 0.7}, Case{6.0f, 0.7}, Case{0.2f, 0.05}, Case{0.0f, 0.05}}) {
    std::unique_ptr<CQlmImplantCreator> creator(CQlmImplantCreator::New());
    creator->Diameter = c.diameter;
    const auto bounds = Bounds(creator->GetExtensionOutput());
    EXPECT_NEAR(bounds[1], c.radius, 1e-5) << "diameter " << c.diameter;
  }
}

TEST(CQlmImplantCreator, LibraryComponentGetsTheExtensionFromAboveItsTop) {
  std::unique_ptr<CQlmImplantCreator> creator(CQlmImplantCreator::New());
  std::unique_ptr<CQlmImplantCreator> parts(CQlmImplantCreator::New());
  // These sizes give library meshes of their own: a screw 8 deep and a component 4 high.
  parts->Length = 8;
  parts->ConectorHeight = 4;
  creator->LibraryImplantMesh = vtkSmartPointer<vtkPolyData>::New();
  creator->LibraryImplantMesh->DeepCopy(parts->GetScrewOutput());
  creator->LibraryConectorMesh = vtkSmartPointer<vtkPolyData>::New();
  creator->LibraryConectorMesh->DeepCopy(parts->GetConectorOutput());
  creator->Mode = CQlmImplantCreator::LibraryWithComponent;
  // The screw bounds come from the library mesh's 8, not the default 10, and the extension starts
  // at 5.
  ExpectBounds(creator->GetScrewOutput(), {-1.875, 1.875, -1.875, 1.875, -8, 0});
  ExpectBounds(creator->GetExtensionOutput(), {-0.7, 0.7, -0.7, 0.7, 5, 30});

  creator->Mode = CQlmImplantCreator::LibraryWithGenericConnector;
  ExpectBounds(creator->GetConectorOutput(), {-1.875, 1.875, -1.875, 1.875, 0, 5});
  // After GetConectorOutput in this mode, the library connector member itself reads 0 to 5, where
  // the copy taken above was 4 high.
  ExpectBounds(creator->LibraryConectorMesh, {-1.875, 1.875, -1.875, 1.875, 0, 5});
  ExpectBounds(creator->GetScrewOutput(), {-1.875, 1.875, -1.875, 1.875, -8, 0});
}

TEST(CQlmImplant3D, AxisLinesAndLabelFollowThePlacement) {
  auto implant = GenericImplant(3.75f, 10.0f, 5.0f);
  vtkNew<vtkTransform> placement;
  placement->Translate(1, 2, 3);
  // Element[0][0] is the start of the 16 row-major doubles that SetMatrix reads.
  implant->SetMatrix(&placement->GetMatrix()->Element[0][0]);
  const double* screwStart = implant->GetScrewLine()->GetPoint1();
  const double* screwEnd = implant->GetScrewLine()->GetPoint2();
  // For every point below, x and y follow the placement's 1 and 2.
  EXPECT_EQ(Rgb({screwStart[0], screwStart[1], screwStart[2]}), Rgb({1, 2, -10}));
  EXPECT_EQ(Rgb({screwEnd[0], screwEnd[1], screwEnd[2]}), Rgb({1, 2, 18}));
  const double* connectorStart = implant->GetConectorLine()->GetPoint1();
  const double* connectorEnd = implant->GetConectorLine()->GetPoint2();
  EXPECT_EQ(Rgb({connectorStart[0], connectorStart[1], connectorStart[2]}), Rgb({1, 2, 0}));
  EXPECT_EQ(Rgb({connectorEnd[0], connectorEnd[1], connectorEnd[2]}), Rgb({1, 2, 38}));
  const double* label = implant->GetLabelActor()->GetPositionCoordinate()->GetValue();
  EXPECT_EQ(Rgb({label[0], label[1], label[2]}), Rgb({1, 2, -2}));

  // A tilted connector turns its line about the platform, the screw line stays.
  const auto tilt = TiltAboutX(90);
  implant->SetConectorMatrix(tilt.data());
  connectorEnd = implant->GetConectorLine()->GetPoint2();
  // RotateX(90) turns (0, 0, 35) into (0, -35, 0). From the platform at (1, 2, 3), the end
  // therefore lies at y = 2 - 35, z = 3.
  EXPECT_NEAR(connectorEnd[1], 2 - 35, 1e-9);
  EXPECT_NEAR(connectorEnd[2], 3, 1e-9);
  EXPECT_EQ(implant->GetScrewLine()->GetPoint2()[2], 18);
}

TEST(CQlmImplant3D, ConnectorAngleKeepsTheTiltDirection) {
  auto implant = GenericImplant(3.75f, 10.0f, 5.0f);
  implant->SetConectorAngle(20);
  // An untilted connector has no direction to keep, so setting an angle changes nothing and the
  // angle stays 0.
  EXPECT_TRUE(implant->GetConectorMatrix()->IsIdentity());
  EXPECT_EQ(implant->GetConectorAngle(), 0.0f);

  const auto tilt = TiltAboutX(-35);
  implant->SetConectorMatrix(tilt.data());
  // A tilt of -35 reads as 35. Setting 20 keeps that direction, giving the same matrix as a -20
  // tilt.
  EXPECT_NEAR(implant->GetConectorAngle(), 35.0f, 1e-4);
  implant->SetConectorAngle(20);
  EXPECT_NEAR(implant->GetConectorAngle(), 20.0f, 1e-4);
  const auto expected = TiltAboutX(-20);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(implant->GetConectorMatrix()->GetData()[i], expected[i], 1e-6) << i;
}

TEST(CQlmImplant3D, ConnectorAngleOfAFlatOrDegenerateMatrixIsFinite) {
  auto implant = GenericImplant(3.75f, 10.0f, 5.0f);
  std::array<double, 16> zero{};
  // An all-zero matrix must give an angle of 0 rather than a value that is not a number.
  implant->SetConectorMatrix(zero.data());
  EXPECT_EQ(implant->GetConectorAngle(), 0.0f);
  const auto flat = TiltAboutX(90);
  implant->SetConectorMatrix(flat.data());
  EXPECT_NEAR(implant->GetConectorAngle(), 90.0f, 1e-4);
}

TEST(CQlmImplant3D, ColoursFollowSelectionUnlessUniform) {
  auto implant = GenericImplant(3.75f, 10.0f, 5.0f);
  implant->SetScrewColor(0.2f, 0.4f, 0.6f);
  // Expected colours are written as float literals so they match the stored float colours once
  // widened to double.
  EXPECT_EQ(ColorOf(implant->GetScrewActor()), Rgb({0.2f, 0.4f, 0.6f}));
  implant->SetUniformColor(1);
  implant->SetSelected(1);
  // Selected with uniform colour on, the screw reads (1, 1, 0.3) and the connector line (0.8, 0.8,
  // 0.3), whatever screw colour was set.
  EXPECT_EQ(ColorOf(implant->GetScrewActor()), Rgb({1.0, 1.0, 0.3f}));
  EXPECT_EQ(ColorOf(implant->GetConectorLineActor()), Rgb({0.8f, 0.8f, 0.3f}));
  implant->SetUniformColor(0);
  // Still selected, switching uniform colour off gives a white screw and screw line and a (0.3, 1,
  // 1) connector.
  EXPECT_EQ(ColorOf(implant->GetScrewActor()), Rgb({1, 1, 1}));
  EXPECT_EQ(ColorOf(implant->GetScrewLineActor()), Rgb({1, 1, 1}));
  EXPECT_EQ(ColorOf(implant->GetConectorActor()), Rgb({0.3f, 1, 1}));
}

TEST(CQlmImplant3D, HiddenImplantKeepsItsActorsHidden) {
  auto implant = GenericImplant(3.75f, 10.0f, 5.0f);
  implant->SetVisibility(0);
  implant->SetVisibilityScrew(1);
  // The whole implant's visibility wins over the screw's own flag, and the label follows it.
  EXPECT_FALSE(implant->GetScrewActor()->GetVisibility());
  EXPECT_FALSE(implant->GetLabelActor()->GetVisibility());
  implant->SetVisibility(1);
  implant->SetVisibilityConector(0);
  // Hiding the connector also hides the extension but not the label. Hiding the screw hides the
  // label and the screw line.
  EXPECT_FALSE(implant->GetExtensionActor()->GetVisibility());
  EXPECT_TRUE(implant->GetLabelActor()->GetVisibility());
  implant->SetVisibilityScrew(0);
  EXPECT_FALSE(implant->GetLabelActor()->GetVisibility());
  EXPECT_FALSE(implant->GetScrewLineActor()->GetVisibility());
}

TEST(CQlmImplant3D, LabelTextFollowsTheLabelMode) {
  auto implant = GenericImplant(3.75f, 10.0f, 5.0f);
  struct Case { int mode; const char* text; int fontSize; int justification; };
  // Mode 0 shows the number at size 16 with justification 0. Mode 1 shows diameter x length at
  // size 12, and mode 2 shows nothing.
  for (const Case& c : {Case{0, "7", 16, 0}, Case{1, "3.75 x 10.0", 12, 1}, Case{2, "", 12, 1}}) {
    implant->SetNumber(7);
    implant->SetLabelMode(c.mode);
    EXPECT_STREQ(implant->GetLabelMapper()->GetInput(), c.text) << "mode " << c.mode;
    EXPECT_EQ(implant->GetLabelMapper()->GetFontSize(), c.fontSize);
    EXPECT_EQ(implant->GetLabelMapper()->GetJustification(), c.justification);
  }
}

// The record of a 4 x 12 implant with a 2 mm connector, selected, number 3.
Bytes RecordOfSelectedImplant(const Rgb& selectedScrew) {
  // The record is 362 bytes: 15 floats (60), 8 int32 values (32), two strings with their length
  // bytes (9 and 5) and two row-major 16-double matrices (256).
  Bytes bytes;
  for (float value : {4.0f, 12.0f, 2.0f}) Put(bytes, value);
  for (float value : {0.5f, 0.25f, 0.0f, 0.0f, 0.5f, 0.75f}) Put(bytes, value);
  for (double value : selectedScrew) Put(bytes, float(value));
  for (float value : {1.0f, 1.0f, 1.0f}) Put(bytes, value);
  for (int32_t value : {1, 1, 1, 1}) Put(bytes, value);
  PutString(bytes, "Standard");
  PutString(bytes, "Cone");
  for (int32_t value : {1, 0, 3, 1}) Put(bytes, value);
  // Elements 3, 7 and 11 hold the translation, so the implant is placed at (5, 6, 7).
  for (double value : {1.0, 0.0, 0.0, 5.0, 0.0, 1.0, 0.0, 6.0, 0.0, 0.0, 1.0, 7.0, 0.0, 0.0, 0.0, 1.0}) Put(bytes, value);
  const auto tilt = TiltAboutX(90);
  for (double value : tilt) Put(bytes, value);
  return bytes;
}

TEST(CQlmImplant3D, RecordReadsIntoGenericImplantWithWhiteSelection) {
  CMemFile file(RecordOfSelectedImplant({0.1, 0.2, 0.3}));
  CArchive reader(&file, CArchive::load);
  CQlmImplant3D implant;
  implant.Serialize(reader);
  // No bytes are left, so the reader consumed exactly the 362 bytes of the record.
  EXPECT_EQ(reader.GetBytesLeft(), 0u);

  EXPECT_EQ(implant.GetDiameter(), 4.0f);
  EXPECT_EQ(implant.GetLength(), 12.0f);
  ExpectBounds(implant.GetScrewMesh(), {-2, 2, -2, 2, -12, 0});
  ExpectBounds(implant.GetConectorMesh(), {-2, 2, -2, 2, 0, 2});
  EXPECT_EQ(implant.ComponentName, "Cone");
  EXPECT_EQ(implant.GetSelected(), 1);
  // The stored selection colour 0.1, 0.2, 0.3 is not what the screw shows: it reads white.
  EXPECT_EQ(ColorOf(implant.GetScrewActor()), Rgb({1, 1, 1}));
  EXPECT_EQ(implant.GetShowConectorLine(), 0);
  EXPECT_FALSE(implant.GetConectorLineActor()->GetVisibility());
  EXPECT_STREQ(implant.GetLabelMapper()->GetInput(), "3");
  double position[3];
  implant.GetPosition(position);
  EXPECT_EQ(Rgb({position[0], position[1], position[2]}), Rgb({5, 6, 7}));
  EXPECT_NEAR(implant.GetConectorAngle(), 90.0f, 1e-4);
  // Row 1 of a 90 degree turn about x is (0, cos 90, -sin 90), so element (1, 2) is -1.
  EXPECT_NEAR(implant.GetConectorTransformMatrix()->GetElement(1, 2), -1.0, 1e-9);
}

TEST(CQlmImplant3D, RecordWrittenIsTheLayoutAndReadsBackToTheSameBytes) {
  CMemFile file(RecordOfSelectedImplant({1, 1, 1}));
  CArchive reader(&file, CArchive::load);
  CQlmImplant3D implant;
  implant.Serialize(reader);

  CMemFile written;
  CArchive writer(&written, CArchive::store);
  implant.Serialize(writer);
  // Close finishes the archive so every byte is in the file before Data is read.
  writer.Close();
  // The written bytes must equal the same layout with a white selection colour, byte for byte.
  EXPECT_EQ(written.Data(), RecordOfSelectedImplant({1, 1, 1}));
}

TEST(CQlmImplant3D, TruncatedRecordRaisesAnArchiveError) {
  Bytes bytes = RecordOfSelectedImplant({1, 1, 1});
  // Dropping the last byte cuts the final double short, and reading must then throw
  // CArchiveException.
  bytes.resize(bytes.size() - 1);
  CMemFile file(bytes);
  CArchive reader(&file, CArchive::load);
  CQlmImplant3D implant;
  EXPECT_THROW(implant.Serialize(reader), CArchiveException);
}

TEST(CQlmImplant3DList, NewAndLoadedImplantsTakeTheExtensionFlag) {
  CQlmImplant3DList list;
  // A new item starts with the extension shown. SetShowExtension changes items already in the list
  // and items added after it.
  EXPECT_EQ(list.AddTail()->GetShowExtension(), 1);
  list.SetShowExtension(0);
  EXPECT_EQ(list.GetListItemAt(0)->GetShowExtension(), 0);
  EXPECT_EQ(list.AddHead()->GetShowExtension(), 0);

  Bytes bytes;
  // The int32 1 is the count of records that follow.
  Put(bytes, int32_t(1));
  const Bytes record = RecordOfSelectedImplant({1, 1, 1});
  bytes.insert(bytes.end(), record.begin(), record.end());
  CMemFile file(bytes);
  CArchive reader(&file, CArchive::load);
  list.Serialize(reader);
  // Loading adds to the two items already present. The loaded item takes the list's flag 0 and the
  // number 3 from its record.
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetLast()->GetShowExtension(), 0);
  EXPECT_EQ(list.GetLast()->GetNumber(), 3);
}

}  // namespace
