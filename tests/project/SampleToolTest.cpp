// The sample tool as set-up runs it: its file opens as a project and holds
// the jaw region of the raw head CT voxel for voxel, as the tool's usage and
// SampleProject.h describe it (columns 52 to 211, rows 0 to 130 counted from
// the last row, every slice, CT value + 1024).
#include <gtest/gtest.h>
#include <vtkImageData.h>
#include <vtkNew.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "QlmProgramRun.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "ct/CQlmImageCompressor.h"
#include "project/CQlmProjectData.h"
#include "project/CQlmRequestInfo.h"

namespace {

std::vector<int16_t> RawHeadCT() {
  const int* d = QlmTestData::CraniumDims;
  std::vector<int16_t> voxels(static_cast<size_t>(d[0]) * d[1] * d[2]);
  std::ifstream in(QlmTestData::Path(QlmTestData::CraniumMatrix), std::ios::binary);
  in.read(reinterpret_cast<char*>(voxels.data()), static_cast<std::streamsize>(voxels.size() * 2));
  return in ? voxels : std::vector<int16_t>();
}

}  // namespace

TEST(SampleToolTest, WritesAProjectHoldingTheJawsOfTheHeadCTVoxelForVoxel) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  QlmTempDir folder;
  const std::string path = folder.File("Amostra.qlm");
  const QlmProgramRun tool({QLM_SAMPLE_TOOL, path});
  ASSERT_EQ(tool.Status, 0) << tool.Errors;

  CQlmProjectData project;
  ASSERT_TRUE(project.Open(path));
  EXPECT_EQ(project.FormatCode, CQlmProjectData::Format800901);
  EXPECT_EQ(project.RequestTexts[CQlmRequestInfo::PatientName], "");
  vtkNew<vtkImageData> volume;
  CQlmImageCompressor* codec = CQlmImageCompressor::New();
  codec->ImageData = volume;
  codec->VolumeBlock = project.MainVolumeBlock;
  const bool decoded = codec->Decompress();
  codec->Delete();
  ASSERT_TRUE(decoded);

  const int* head = QlmTestData::CraniumDims;
  const int* d = volume->GetDimensions();
  ASSERT_EQ(d[0], 160);
  ASSERT_EQ(d[1], 131);
  ASSERT_EQ(d[2], head[2]);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_FLOAT_EQ(volume->GetSpacing()[axis], QlmTestData::CraniumSpacing[axis]);
    EXPECT_EQ(volume->GetOrigin()[axis], 0.0);
  }
  const std::vector<int16_t> raw = RawHeadCT();
  ASSERT_FALSE(raw.empty());
  const auto* voxels = static_cast<const uint16_t*>(volume->GetScalarPointer());
  size_t differing = 0;
  for (int z = 0; z < d[2]; ++z)
    for (int y = 0; y < d[1]; ++y)
      for (int x = 0; x < d[0]; ++x) {
        const int16_t ct = raw[(static_cast<size_t>(z) * head[1] + (head[1] - 1 - y)) * head[0] + 52 + x];
        const size_t at = (static_cast<size_t>(z) * d[1] + y) * d[0] + x;
        differing += voxels[at] != ct + 1024;
      }
  EXPECT_EQ(differing, 0u);
}
