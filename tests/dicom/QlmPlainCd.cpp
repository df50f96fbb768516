/*
 * Builds a CD layout from the plain test series and edits its DICOMDIR. Write copies slices into
 * CD/DICOM as IMkk, runs dcmmkdir, then copies the unnamed slices in afterwards so no record names
 * them. Rename runs a pydicom script that repoints or drops records' ReferencedFileID and reports
 * each record's place and old path. WriteWithDamagedRecords combines the two, removes both slices'
 * files and builds the two messages expected from the reader.
 */
#include "QlmPlainCd.h"

#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmSteppedSeries.h"
#include "QlmTestData.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace QlmPlainCd {

namespace {

void CopySlice(const fs::path& cd, int k) {
  // Eight bytes hold "IM", two digits and the terminator for any k up to 99.
  char name[8];
  std::snprintf(name, sizeof name, "IM%02d", k);
  fs::copy_file(QlmSteppedSeries::File(QlmJawRegion::Series("plain"), k), cd / "DICOM" / name);
}

}  // namespace

std::string Write(const std::string& folder, const std::vector<int>& unnamed) {
  const fs::path cd = fs::path(folder) / "CD";
  fs::create_directories(cd / "DICOM");
  for (int k = 0; k < QlmTestData::JawSlices; ++k)
    if (std::find(unnamed.begin(), unnamed.end(), k) == unnamed.end()) CopySlice(cd, k);
  // dcmmkdir runs from inside CD, so the records' paths begin with DICOM.
  QlmCommandOutput("cd '" + cd.string() + "' && dcmmkdir --recurse --output-file DICOMDIR DICOM");
  for (int k : unnamed) CopySlice(cd, k);
  // An empty string reports that dcmmkdir wrote no DICOMDIR.
  return fs::exists(cd / "DICOMDIR") ? (cd / "DICOMDIR").string() : std::string();
}

std::vector<Renamed> Rename(const std::string& dicomdir,
                            const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
  // `places` maps each record's last path component to its place, counted from 1. An all-digit
  // choice is taken as a place and anything else as a file name. The script prints the place and
  // old path before changing the record, and "-" deletes the reference.
  std::string command = R"(/usr/bin/python3 -c '
import sys
from pydicom import dcmread
d = dcmread(sys.argv[1])
records = d.DirectoryRecordSequence
def named(record):
    reference = record.get("ReferencedFileID", "")
    return [reference] if isinstance(reference, str) else list(reference)
places = {named(record)[-1]: place for place, record in enumerate(records, 1)}
for chosen, reference in zip(sys.argv[2::2], sys.argv[3::2]):
    place = int(chosen) if chosen.isdigit() else places[chosen]
    record = records[place - 1]
    print(place, "/".join(named(record)), sep="\t")
    if reference == "-":
        del record.ReferencedFileID
    else:
        record.ReferencedFileID = reference.split("/")
d.save_as(sys.argv[1])
' ')" + dicomdir + "'";
  // A nullopt reference is passed as "-", which the script takes as a deletion.
  for (const auto& [chosen, reference] : changes) command += " '" + chosen + "' '" + reference.value_or("-") + "'";
  std::vector<Renamed> renamed;
  std::istringstream out(QlmCommandOutput(command));
  // Each output line holds the place, a tab, then the old path.
  for (std::string place, before; std::getline(out, place, '\t') && std::getline(out, before);)
    renamed.push_back({std::stoi(place), before});
  return renamed;
}

DamagedRecords WriteWithDamagedRecords(const std::string& folder) {
  DamagedRecords cd;
  const std::string dicomdir = Write(folder);
  // IM00's record loses its file, and IM12's record is made to name DICOM/GONE, which is never
  // created.
  const std::vector<Renamed> places =
      dicomdir.empty() ? std::vector<Renamed>() : Rename(dicomdir, {{"IM00", std::nullopt}, {"IM12", "DICOM/GONE"}});
  // Unless both changes were reported, the result stays empty, and tests see an empty Dicomdir.
  if (places.size() != 2) return cd;
  // Before is relative to the CD folder, so this removes the IM00 and IM12 files themselves.
  for (const Renamed& renamed : places) fs::remove(fs::path(dicomdir).parent_path() / renamed.Before);
  cd.Dicomdir = dicomdir;
  cd.Missing = (fs::path(dicomdir).parent_path() / "DICOM" / "GONE").string();
  // These must match the reader's Portuguese messages exactly; the first names the place of IM00's
  // record.
  cd.Said = {"O registro " + std::to_string(places[0].Place) + " do DICOMDIR " + dicomdir +
                 " está danificado (é de uma imagem e não cita o seu arquivo) e foi ignorado.",
             "O arquivo " + cd.Missing + ", citado no DICOMDIR " + dicomdir + ", não foi encontrado."};
  return cd;
}

}  // namespace QlmPlainCd
