#pragma once
// QuorvantileImport run as a user runs it, on the DICOM test series that
// set-up writes from the head CT (QlmJawRegion), and what its project holds.
#include <vtkImageData.h>
#include <vtkSmartPointer.h>

#include <string>
#include <vector>

#include "QlmProgramRun.h"

namespace ImportRun {

// The program QuorvantileImport.
std::string Program();

// The program with `arguments`.
QlmProgramRun Import(const std::vector<std::string>& arguments);

// The folder of test series `name` ("plain", "gap", ...).
std::string Series(const std::string& name);

// Attribute `tag` ("0020,000e") of a DICOM file as dcmdump reads it; empty
// when dcmdump does not give it.
std::string DumpedValue(const std::string& file, const std::string& tag);

// The Series Instance UID of the series in folder `folder` (its first slice).
std::string SeriesUid(const std::string& folder);

// The decoded volume of the project file; null when it does not open.
vtkSmartPointer<vtkImageData> ProjectVolume(const std::string& project);

// How many voxels of `volume` differ from the head CT's region slices
// `first`, `first` + `step`, ... (HU + 1024), all columns and rows.
size_t VoxelsOtherThanTheHeadCT(vtkImageData* volume, int first, int step = 1);

}  // namespace ImportRun

#define QLM_REQUIRE_JAW_SERIES() QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm")
