#pragma once
// QuorvantileImport run as a user runs it, on the DICOM test series that
// set-up writes from the head CT (QlmJawRegion), and what its project holds.
#include <vtkImageData.h>
#include <vtkSmartPointer.h>

#include <string>
#include <vector>

#include "QlmBytes.h"
#include "QlmProgramRun.h"

class QlmTempDir;
class SmallDisk;
struct QlmDicomVolume;
struct QlmSteppedSeries;

namespace ImportRun {

// The program QuorvantileImport.
std::string Program();

// The program with `arguments`.
QlmProgramRun Import(const std::vector<std::string>& arguments);

// The lines of a program's output.
std::vector<std::string> Lines(const std::string& text);

// The text up to its first line's end.
std::string FirstLine(const std::string& text);

// A copy of test series `name` in `folder`, its files changed by dcmodify's
// `modifications` ("-m", "(0008,0060)=MR", ...).
std::string ModifiedCopy(const QlmTempDir& folder, const std::string& name,
                         const std::vector<std::string>& modifications);

// The folder of test series `name` ("plain", "gap", ...).
std::string Series(const std::string& name);

// A copy of the plain series at `folder`, five slices missing in a row
// (slice08 to slice12): a gap wider than a reading fills, which the search
// refuses. Its 19 files.
std::string WideGap(const std::string& folder);

// Attribute `tag` ("0020,000e") of a DICOM file as dcmdump reads it; empty
// when dcmdump does not give it.
std::string DumpedValue(const std::string& file, const std::string& tag);

// The Series Instance UID of the series in folder `folder` (its first slice).
std::string SeriesUid(const std::string& folder);

// The decoded volume of the project file; null when it does not open.
vtkSmartPointer<vtkImageData> ProjectVolume(const std::string& project);

// How many voxels of `volume` differ from the head CT's region slices
// `first`, `first` + `step`, ... (HU + 1024), all columns and rows; with
// `halfTurned`, the slices turned half a turn in their plane (columns and
// rows reversed).
size_t VoxelsOtherThanTheHeadCT(vtkImageData* volume, int first, int step = 1, bool halfTurned = false);
size_t VoxelsOtherThanTheHeadCT(const QlmDicomVolume& volume, int first, int step = 1);
// How many voxels of `volume` differ from what the stepped series holds
// (QlmSteppedSeries::Expected): at all in a slice read, by more than half a
// unit in a slice filled.
size_t VoxelsOtherThan(vtkImageData* volume, const QlmSteppedSeries& series);

// The command that runs a program as a user runs it, whom a folder's
// permissions stop: for root, setpriv without the capabilities that pass
// them by (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH); for a user, nothing.
// Put before the program and its arguments.
std::vector<std::string> AsAUser();

// Folder `folder` and folders made in it, a level at a time, down to one
// whose path is at least `characters` long: a path longer than the system
// takes (PATH_MAX) exists so, though none can name it whole.
std::string DeepFolder(const std::string& folder, size_t characters);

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
