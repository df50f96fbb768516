#pragma once
// The DICOM test series read back by the volume reader and checked against
// the head CT they were written from (QlmJawRegion, QlmSteppedSeries).
#include "QlmJawRegion.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolume.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct QlmSteppedSeries;

#define QLM_REQUIRE_JAW_SERIES()                                              \
  do {                                                                        \
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm"); \
    ASSERT_FALSE(QlmJawRegion::Get().IsEmpty());                              \
  } while (0)

namespace QlmJawReadBack {

// The one series the scan finds in `inputs`; a failure when it finds another number.
QlmDicomSeries OnlySeries(const std::vector<std::string>& inputs);

// File `name` of test series `series`.
std::string JawFile(const std::string& series, const std::string& name);

// The reader's refusal of slices `first` to `last` of `series`; "no refusal" when it reads them.
std::string Refusal(const QlmDicomSeries& series, int first = 0, int last = -1);

// Test series `name` read whole.
QlmDicomVolume ReadSeries(const std::string& name);

// The head CT's HU + 1024 as each series stores it.
int Plain(int hu);
int Twelve(int hu);
int Eight(int hu);

// The head CT region's size, spacing and origin.
void ExpectJawGeometry(const QlmDicomVolume& volume);

// Counts the voxels that differ from expected(HU) by more than `tolerance`,
// printing the first: the volume's slices are the head CT's region slices
// `first`, `first` + `step`, ...
void ExpectVoxels(const QlmDicomVolume& volume, const std::function<int(int)>& expected, int tolerance = 0,
                  int first = 0, int step = 1);

// Counts the voxels of the volume that differ from what the stepped series
// holds (QlmSteppedSeries::Expected): any difference for a slice read, more
// than half a unit of rounding for a slice filled; in as many planes as the
// volume has of the series'. Prints the first. The volume has `planes`
// planes, all of the series' when negative (the files past them removed).
void ExpectStepped(const QlmDicomVolume& volume, const QlmSteppedSeries& series, int planes = -1);

}  // namespace QlmJawReadBack
