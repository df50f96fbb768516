#pragma once
// The projects that the program's benchmarks open, converted by
// QuorvantileImport on first use from the DICOM series that ImportBenchmark
// makes, and kept under <test data>/bench/projects:
//   0  ct512.qlm  512 x 512 x 400 voxels, the head CT upsampled (series ct512/plain)
//   1  cbct.qlm   800 x 800 x 600 voxels of 0.2 mm, a cone-beam scan of the jaws (series cbct/series)
#include <string>

namespace QlmBenchProjects {

inline constexpr int Count = 2;

// "ct512" or "cbct".
const char* Name(int which);

// The project's file, converted when missing; empty, with the reason in
// `why`, when its series is missing or the conversion failed.
std::string Path(int which, std::string& why);

}  // namespace QlmBenchProjects
