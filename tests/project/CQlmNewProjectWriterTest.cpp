#include "project/CQlmNewProjectWriter.h"

#include <gtest/gtest.h>
#include <vtkDataArray.h>
#include <vtkImageData.h>
#include <vtkPointData.h>
#include <vtkSmartPointer.h>

#include "QlmBytes.h"
#include "QlmTempDir.h"
#include "project/CQlmProjectData.h"
#include "project/CQlmRequestInfo.h"

namespace {

// A small volume of soft tissue (CT value 40), `scalarType` voxels.
vtkSmartPointer<vtkImageData> Block(int scalarType) {
  auto volume = vtkSmartPointer<vtkImageData>::New();
  volume->SetDimensions(40, 30, 12);
  volume->SetSpacing(0.5, 0.5, 1.25);
  volume->SetOrigin(-10, -7.5, 30);
  volume->AllocateScalars(scalarType, 1);
  volume->GetPointData()->GetScalars()->Fill(1064);
  return volume;
}

}  // namespace

// The request form shows the patient of field 0; the notes come out as given,
// both through the file's Windows-1252.
TEST(CQlmNewProjectWriterTest, WritesThePatientIntoTheRequestAndTheNotes) {
  QlmTempDir folder;
  CQlmNewProjectWriter writer;
  writer.PatientName = "João da Conceição";
  writer.Notes = "Paciente: João da Conceição\r\nModalidade: CT";
  ASSERT_TRUE(writer.Write(Block(VTK_UNSIGNED_SHORT), folder.File("Novo.qlm"))) << writer.GetError();

  CQlmProjectData read;
  ASSERT_TRUE(read.Open(folder.File("Novo.qlm")));
  EXPECT_EQ(read.RequestTexts[CQlmRequestInfo::PatientName], "João da Conceição");
  for (int field = 1; field < CQlmRequestInfo::FormCount; ++field) EXPECT_EQ(read.RequestTexts[field], "");
  EXPECT_EQ(read.Notes, "Paciente: João da Conceição\r\nModalidade: CT");
  EXPECT_EQ(read.Arch.Points.size(), 9u);
}

TEST(CQlmNewProjectWriterTest, KeepsAFileAtItsPathUnlessToldToReplaceIt) {
  QlmTempDir folder;
  const std::string path = folder.File("Novo.qlm");
  QlmBytes::WriteFile(path, {1, 2, 3});
  CQlmNewProjectWriter writer;
  writer.Replace = false;
  EXPECT_FALSE(writer.Write(Block(VTK_UNSIGNED_SHORT), path));
  EXPECT_EQ(QlmBytes::ReadFile(path), (QlmBytes::Bytes{1, 2, 3}));
  writer.Replace = true;
  EXPECT_TRUE(writer.Write(Block(VTK_UNSIGNED_SHORT), path)) << writer.GetError();
  CQlmProjectData read;
  EXPECT_TRUE(read.Open(path));
}

TEST(CQlmNewProjectWriterTest, AVolumeThatCannotBeStoredLeavesThePreviousFile) {
  QlmTempDir folder;
  const std::string path = folder.File("Novo.qlm");
  QlmBytes::WriteFile(path, {1, 2, 3});
  CQlmNewProjectWriter writer;
  EXPECT_FALSE(writer.Write(Block(VTK_FLOAT), path));
  EXPECT_FALSE(writer.GetError().empty());
  EXPECT_EQ(QlmBytes::ReadFile(path), (QlmBytes::Bytes{1, 2, 3}));
}

// The 3D camera looks along -y at the middle of the volume's bounds, where
// the scan placed it, with z up and the volume's height in view.
TEST(CQlmNewProjectWriterTest, The3DCameraLooksAtTheMiddleOfTheVolume) {
  CQlmProjectData data;
  CQlmNewProjectWriter writer;
  ASSERT_TRUE(writer.Fill(data, Block(VTK_UNSIGNED_SHORT))) << writer.GetError();
  const CQlmViewState::Camera& camera = data.ViewState.Camera3D;
  // x from -10 to 9.5, y from -7.5 to 7, z from 30 to 43.75.
  const double middle[3] = {-0.25, -0.25, 36.875};
  for (int axis = 0; axis < 3; ++axis) EXPECT_DOUBLE_EQ(camera.FocalPoint[axis], middle[axis]) << axis;
  EXPECT_DOUBLE_EQ(camera.Position[0], middle[0]);
  EXPECT_GT(camera.Position[1], middle[1]);
  EXPECT_DOUBLE_EQ(camera.Position[2], middle[2]);
  EXPECT_EQ(camera.ViewUp[0], 0.0);
  EXPECT_EQ(camera.ViewUp[1], 0.0);
  EXPECT_EQ(camera.ViewUp[2], 1.0);
  EXPECT_DOUBLE_EQ(camera.ParallelScale, 6.875);
}
