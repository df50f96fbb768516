#include "dicom/QlmDicomDirectory.h"

#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomText.h"

#include <gdcmAttribute.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

using Record = QlmDicomDirectory::Record;

// The components of a directory record's Referenced File ID (PS3.10 allows
// upper-case letters, digits and "_" in them): none when one would lead
// elsewhere than below the DICOMDIR's folder (".", "..", a separator).
std::optional<std::vector<std::string>> ReferenceComponents(const gdcm::DataSet& record) {
  gdcm::Attribute<0x0004, 0x1500> reference;
  QlmDicomLibrary::ReadAttribute(record, reference);
  std::vector<std::string> names;
  for (unsigned int i = 0; i < reference.GetNumberOfValues(); ++i) {
    const std::string name = reference.GetValue(i).Trim();
    if (name.empty()) continue;
    if (name.find_first_not_of('.') == std::string::npos || name.find_first_of("/\0", 0, 2) != std::string::npos)
      return std::nullopt;
    names.push_back(name);
  }
  return names;
}

// A file named by a DICOMDIR: its path below the DICOMDIR's folder, each
// name matched ignoring case as a CD's upper-case names may not be; none
// when it is missing.
std::optional<fs::path> ReferencedFile(const fs::path& folder, const std::vector<std::string>& names) {
  fs::path path = folder;
  for (const std::string& name : names) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(path / name, error))) {
      path /= name;
      continue;
    }
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
      const std::string candidate = entry.path().filename().string();
      if (std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          })) {
        path /= candidate;
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return path;
}

// Whether `path`, its links followed, lies below `base` (a folder, its links followed).
bool Within(const fs::path& base, const fs::path& path) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(path, error);
  if (error || base.empty()) return false;
  return std::mismatch(base.begin(), base.end(), real.begin(), real.end()).first == base.end();
}

// A directory record's type (PS3.3 F.5): "PATIENT", "SERIES", "IMAGE", ...
std::string RecordType(const gdcm::DataSet& record) {
  gdcm::Attribute<0x0004, 0x1430> type;
  QlmDicomLibrary::ReadAttribute(record, type);
  return type.GetNumberOfValues() == 1 ? std::string(type.GetValue().Trim()) : std::string();
}

// Whether `file` is the DICOMDIR `path` itself.
bool SameFile(const fs::path& file, const std::string& path) {
  std::error_code error;
  return fs::equivalent(file, path, error);
}

// The Instance Number an image's record gives (a key it must hold, PS3.3
// F.5.18); 0 without one.
int InstanceOf(const gdcm::DataSet& record) {
  gdcm::Attribute<0x0020, 0x0013> instance;
  QlmDicomLibrary::ReadAttribute(record, instance);
  return instance.GetNumberOfValues() == 1 ? instance.GetValue() : 0;
}

// The records, numbered from 1, that name one file.
struct Naming {
  std::vector<std::string> Numbers;
  std::string SeriesUid;  // of the last of them
};

// Each file that several records name, said.
std::vector<Record> NamedAgain(const std::map<std::string, Naming>& named, const std::string& path) {
  std::vector<Record> records;
  for (const auto& [file, naming] : named) {
    if (naming.Numbers.size() < 2) continue;
    const std::string again = "O DICOMDIR " + path + " cita o arquivo " + file + " em " +
                              std::to_string(naming.Numbers.size()) + " registros (" +
                              QlmDicomText::Files(naming.Numbers) + ").";
    records.push_back({Record::Kind::NamedAgain, again, naming.SeriesUid, 0, file});
  }
  return records;
}

// The regular files that no record names in the folders of those they
// name, within `base` (links followed), but the DICOMDIR `path` itself:
// each with a record for every series whose files stand in its folder, as
// it may be one of theirs that a record left out.
std::vector<Record> Unnamed(const std::map<std::string, Naming>& named, const fs::path& base, const std::string& path) {
  std::map<fs::path, std::set<std::string>> folders;
  for (const auto& [file, naming] : named)
    if (!naming.SeriesUid.empty()) folders[fs::path(file).parent_path()].insert(naming.SeriesUid);
  std::vector<Record> records;
  for (const auto& [folder, series] : folders) {
    std::error_code error;
    std::vector<std::string> unnamed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
      if (entry.is_regular_file(error) && !named.count(entry.path().string()) && !SameFile(entry.path(), path) &&
          Within(base, entry.path()))
        unnamed.push_back(entry.path().string());
    std::sort(unnamed.begin(), unnamed.end());
    for (const std::string& file : unnamed)
      for (const std::string& uid : series)
        records.push_back({Record::Kind::Unnamed,
                           "O arquivo " + file + " não é citado pelo DICOMDIR " + path +
                               ", mas está na pasta das imagens da sua série e foi lido com ela.",
                           uid, 0, file});
  }
  return records;
}

// Where the image of Instance Number `instance` stands among the `sorted`
// frames, single frames in the order of their positions, when their numbers
// rise or fall along the stack: a frame named `name` halfway between the
// two whose numbers its own lies between; none otherwise.
std::optional<QlmDicomFrame> Between(int instance, const std::vector<QlmDicomFrame>& sorted, const std::string& name) {
  if (instance == 0 || sorted.size() < 2 || QlmDicomFrame::AnyMultiFrame(sorted)) return std::nullopt;
  const int direction = sorted[1].Instance > sorted[0].Instance ? 1 : -1;
  for (size_t k = 1; k < sorted.size(); ++k)
    if ((sorted[k].Instance - sorted[k - 1].Instance) * direction <= 0) return std::nullopt;
  for (size_t k = 1; k < sorted.size(); ++k) {
    if ((instance - sorted[k - 1].Instance) * direction <= 0 || (sorted[k].Instance - instance) * direction <= 0)
      continue;
    QlmDicomFrame frame;
    frame.File = name;
    for (int a = 0; a < 3; ++a) frame.Position[a] = (sorted[k - 1].Position[a] + sorted[k].Position[a]) / 2;
    return frame;
  }
  return std::nullopt;
}

}  // namespace

QlmDicomDirectory QlmDicomDirectory::Read(const std::string& path, const gdcm::DataSet& ds) {
  QlmDicomDirectory directory;
  const QlmDicomLibrary::Sequence records = QlmDicomLibrary::SequenceOf(ds, gdcm::Tag(0x0004, 0x1220));
  if (!records) return directory;
  const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
  std::error_code error;
  const fs::path base = fs::weakly_canonical(folder, error);
  std::string series;
  std::map<std::string, Naming> named;
  for (gdcm::SequenceOfItems::SizeType i = 1; i <= records->GetNumberOfItems(); ++i) {
    const gdcm::DataSet& record = records->GetItem(i).GetNestedDataSet();
    const std::string type = RecordType(record);
    if (type == "PATIENT" || type == "STUDY") series.clear();
    if (type == "SERIES") series = QlmDicomLibrary::RawText(record, gdcm::Tag(0x0020, 0x000E));
    const std::string reference = QlmDicomLibrary::RawText(record, gdcm::Tag(0x0004, 0x1500));
    const auto names = ReferenceComponents(record);
    const auto leftOut = [&](const std::string& said, const std::string& name) {
      directory.Records.push_back({Record::Kind::LeftOut, said, series, InstanceOf(record), name});
    };
    const std::string number = std::to_string(i);
    const auto damaged = [&](const std::string& problem) {
      leftOut("O registro " + number + " do DICOMDIR " + path + " " + QlmDicomText::DamagedBy(problem) +
                  " e foi ignorado.",
              "o registro " + number + " do DICOMDIR " + path);
    };
    if (reference.empty() || (names && names->empty())) {
      if (type == "IMAGE") damaged("é de uma imagem e não cita o seu arquivo");
      continue;
    }
    const auto file = names ? ReferencedFile(folder, *names) : std::nullopt;
    if (file && SameFile(*file, path)) {
      damaged("cita o próprio DICOMDIR como seu arquivo");
    } else if (names && !file) {
      fs::path missing = folder;
      for (const std::string& name : *names) missing /= name;
      leftOut("O arquivo " + missing.string() + ", citado no DICOMDIR " + path + ", não foi encontrado.",
              missing.string());
    } else if (!names || !Within(base, *file)) {
      leftOut("O DICOMDIR " + path + " cita o arquivo " + reference + ", que fica fora da sua pasta e foi ignorado.",
              reference);
    } else {
      Naming& naming = named[file->string()];
      if (naming.Numbers.empty()) directory.Files.push_back(file->string());
      naming.Numbers.push_back(number);
      naming.SeriesUid = series;
    }
  }
  for (const std::vector<Record>& more : {NamedAgain(named, path), Unnamed(named, base, path)})
    directory.Records.insert(directory.Records.end(), more.begin(), more.end());
  return directory;
}

void QlmDicomDirectory::Carry(const std::vector<Record>& records, QlmDicomSeries& series) {
  std::vector<QlmDicomFrame> sorted = series.Frames;
  QlmDicomGeometry::Sort(sorted);
  // Before what the files said (a file read that no record names), as the scan said it.
  auto warning = series.Warnings.begin();
  for (const Record& record : records) {
    if (record.SeriesUid.empty() || record.SeriesUid != series.SeriesInstanceUid) continue;
    if (record.What == Record::Kind::NamedAgain) warning = series.Warnings.insert(warning, record.Said) + 1;
    if (record.What != Record::Kind::LeftOut) continue;
    series.LeftOut.push_back(record.Said);
    if (const auto frame = Between(record.Instance, sorted, record.Name)) series.LeftOutFrames.push_back(*frame);
  }
}
