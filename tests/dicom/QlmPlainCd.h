#pragma once
// The plain test series as a CD: its slices as CD/DICOM/IM00 ... IM23
// (instance numbers 1 to 24, from the bottom up) and a DICOMDIR that
// dcmmkdir (dcmtk) writes, one record an image in the slices' order; and
// the records of a DICOMDIR renamed by pydicom, that one's damaged.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QlmPlainCd {

// Writes the CD into `folder`; its DICOMDIR, empty when dcmmkdir did not
// write it. The slices `unnamed` (from 0) are copied in after the DICOMDIR
// is written, so that no record names them.
std::string Write(const std::string& folder, const std::vector<int>& unnamed = {});

// The records of DICOMDIR `dicomdir`, each chosen by its place in the
// Directory Record Sequence from 1 ("4") or by the name of the file it names
// ("IM05"), made to name `reference` ("DICOM/IM06"), or no file for none,
// the DICOMDIR rewritten by pydicom. Per change, in order: the record's
// place and what it named before ("DICOM/IM05").
struct Renamed {
  int Place;
  std::string Before;
};
std::vector<Renamed> Rename(const std::string& dicomdir,
                            const std::vector<std::pair<std::string, std::optional<std::string>>>& changes);

// The CD written into `folder`, the record of its first slice naming no
// file and that of its 13th naming DICOM/GONE, which is missing, and both
// slices' files gone from it: its
// DICOMDIR (empty when it was not written), the file missing, and what the
// reading says of the two records.
struct DamagedRecords {
  std::string Dicomdir;
  std::string Missing;
  std::vector<std::string> Said;
};
DamagedRecords WriteWithDamagedRecords(const std::string& folder);

}  // namespace QlmPlainCd
