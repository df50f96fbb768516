#pragma once
// QuorvantileImport run as a user runs it, on the DICOM test series that
// set-up writes from the head CT (QlmJawRegion), and what its project holds.
#include <vtkImageData.h>
#include <vtkSmartPointer.h>

#include <string>
#include <vector>

#include "QlmBytes.h"
#include "QlmProgramRun.h"

class SmallDisk;
struct QlmDicomVolume;
struct QlmSteppedSeries;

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
size_t VoxelsOtherThanTheHeadCT(const QlmDicomVolume& volume, int first, int step = 1);
// How many voxels of `volume` differ from what the stepped series holds
// (QlmSteppedSeries::Expected): at all in a slice read, by more than half a
// unit in a slice filled.
size_t VoxelsOtherThan(vtkImageData* volume, const QlmSteppedSeries& series);

// A folder where a project cannot be written, and why, as the user is told.
struct UnwritableFolder {
  std::string Folder;
  std::string Reason;
};
// What each of them holds before: a project "Paciente.qlm" of these bytes.
inline const QlmBytes::Bytes PreviousProject = {'q', 'l', 'm'};
// Folders of `disk`, each holding the previous project: one on the disk
// full, one on it read-only, one the user may not write in. Empty, with
// the disk's Why, when the last cannot be made.
std::vector<UnwritableFolder> UnwritableFolders(SmallDisk& disk);

}  // namespace ImportRun

#define QLM_REQUIRE_JAW_SERIES() QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm")
