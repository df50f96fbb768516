// What an imported project holds, read with the program's own project
// reader, for the differential check of the DICOM import (tests/dicom/drawn):
// the volume's voxels (unsigned 16-bit, x fastest, little endian) into
// <voxels>; on standard output its dimensions, spacing and origin (mm), a
// line each, then a line "notes" and the project's notes.
// Usage: ProjectVolumeDump <project.qlm> <voxels>. Exit status 1 when the
// project or its volume cannot be read.
#include <vtkImageData.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "ImportRun.h"
#include "project/CQlmProjectData.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: ProjectVolumeDump <project.qlm> <voxels>\n";
    return 2;
  }
  CQlmProjectData project;
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(argv[1]);
  if (!volume || !project.Open(argv[1])) {
    std::cerr << "ProjectVolumeDump: " << argv[1] << " cannot be read\n";
    return 1;
  }
  const int* d = volume->GetDimensions();
  std::ofstream voxels(argv[2], std::ios::binary);
  voxels.write(static_cast<const char*>(volume->GetScalarPointer()),
               static_cast<std::streamsize>(sizeof(uint16_t)) * d[0] * d[1] * d[2]);
  if (!voxels) {
    std::cerr << "ProjectVolumeDump: " << argv[2] << " cannot be written\n";
    return 1;
  }
  const double* spacing = volume->GetSpacing();
  const double* origin = volume->GetOrigin();
  std::printf("dimensions %d %d %d\nspacing %.9g %.9g %.9g\norigin %.9g %.9g %.9g\nnotes\n%s\n", d[0], d[1], d[2],
              spacing[0], spacing[1], spacing[2], origin[0], origin[1], origin[2], project.Notes.c_str());
  return 0;
}
