/*
 * Turns the raw head CT of the test data into sample volumes and the sample project. LoadHeadCT
 * reads the whole int16 scan and shifts it into unsigned 16-bit voxels. JawRegion crops that image
 * to the jaw and flips its rows, and Upsampled resamples it for the benchmarks. Fill hands a
 * volume to CQlmNewProjectWriter with notes carrying Revision, which is how IsCurrent tells a
 * sample of this revision.
 */
#include "SampleProject.h"

#include <vtkImageResize.h>
#include <vtkNew.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "QlmTestData.h"
#include "project/CQlmNewProjectWriter.h"

namespace {

// Added to each signed voxel so that -1024 becomes 0.
constexpr int HounsfieldShift = 1024;

}  // namespace

namespace SampleProject {

vtkSmartPointer<vtkImageData> LoadHeadCT(const std::string& matrixPath) {
  const int* dimensions = QlmTestData::CraniumDims;
  const double* spacing = QlmTestData::CraniumSpacing;
  // The first factor is made size_t before multiplying, so the product is not computed in int.
  const size_t count = static_cast<size_t>(dimensions[0]) * dimensions[1] * dimensions[2];
  std::vector<int16_t> voxels(count);
  std::ifstream in(matrixPath, std::ios::binary);
  in.read(reinterpret_cast<char*>(voxels.data()), static_cast<std::streamsize>(count * sizeof(int16_t)));
  // A short or unreadable file fails here, so the result is null rather than an image with voxels
  // left at zero.
  if (!in || in.gcount() != static_cast<std::streamsize>(count * sizeof(int16_t))) return nullptr;

  auto image = vtkSmartPointer<vtkImageData>::New();
  image->SetDimensions(dimensions[0], dimensions[1], dimensions[2]);
  image->SetSpacing(spacing[0], spacing[1], spacing[2]);
  image->SetOrigin(0, 0, 0);
  image->AllocateScalars(VTK_UNSIGNED_SHORT, 1);
  auto* out = static_cast<uint16_t*>(image->GetScalarPointer());
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint16_t>(voxels[i] + HounsfieldShift);
  return image;
}

vtkSmartPointer<vtkImageData> JawRegion(vtkImageData* head) {
  const int* d = head->GetDimensions();
  // The scan needs at least 212 columns and 131 rows; the region is then 160 columns by 131 rows.
  if (d[0] < JawColumns[1] + 1 || d[1] < JawRows[1] + 1) return nullptr;
  const int columns = JawColumns[1] - JawColumns[0] + 1;
  const int rows = JawRows[1] - JawRows[0] + 1;
  auto jaw = vtkSmartPointer<vtkImageData>::New();
  jaw->SetDimensions(columns, rows, d[2]);
  jaw->SetSpacing(head->GetSpacing());
  jaw->SetOrigin(head->GetOrigin());
  jaw->AllocateScalars(VTK_UNSIGNED_SHORT, 1);
  const auto* in = static_cast<const uint16_t*>(head->GetScalarPointer());
  auto* out = static_cast<uint16_t*>(jaw->GetScalarPointer());
  for (int z = 0; z < d[2]; ++z) {
    for (int y = 0; y < rows; ++y) {
      // Row y of the region is row (last - y) of the scan: the face comes to low y.
      const int source = d[1] - 1 - (JawRows[0] + y);
      // Offsets are x fastest, then y, then z; each copy moves one row of 160 voxels starting at
      // scan column 52.
      std::copy_n(in + (static_cast<size_t>(z) * d[1] + source) * d[0] + JawColumns[0], columns,
                  out + (static_cast<size_t>(z) * rows + y) * columns);
    }
  }
  return jaw;
}

vtkSmartPointer<vtkImageData> Upsampled(vtkImageData* head) {
  vtkNew<vtkImageResize> resize;
  resize->SetInputData(head);
  resize->SetOutputDimensions(512, 512, 400);
  resize->InterpolateOn();
  resize->Update();
  return resize->GetOutput();
}

bool Fill(CQlmProjectData& data, vtkImageData* volume) {
  CQlmNewProjectWriter writer;
  // The notes are set before Fill, so the written project carries them.
  writer.Notes = Notes();
  return writer.Fill(data, volume);
}

CString Notes() {
  return CString::Formatted("Projeto de demonstração: tomografia de crânio com dentes (amostra, revisão %d).",
                            Revision);
}

bool IsCurrent(const std::string& path) {
  CQlmProjectData data;
  // A file that cannot be opened counts as not current, as does one whose notes name another
  // revision.
  return data.Open(path) && data.Notes == Notes();
}

}  // namespace SampleProject
