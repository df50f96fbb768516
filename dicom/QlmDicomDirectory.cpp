#include "dicom/QlmDicomDirectory.h"

#include <gdcmAttribute.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomText.h"

namespace fs = std::filesystem;

namespace {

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

// Whether `path`, its links followed, lies below `folder` (followed too).
bool Within(const fs::path& folder, const fs::path& path) {
  std::error_code folderError, pathError;
  const fs::path base = fs::weakly_canonical(folder, folderError);
  const fs::path real = fs::weakly_canonical(path, pathError);
  if (folderError || pathError) return false;
  return std::mismatch(base.begin(), base.end(), real.begin(), real.end()).first == base.end();
}

// Whether a directory record stands for an image, whose file it must name (PS3.3 F.5).
bool ImageRecord(const gdcm::DataSet& record) {
  gdcm::Attribute<0x0004, 0x1430> type;
  QlmDicomLibrary::ReadAttribute(record, type);
  return type.GetNumberOfValues() == 1 && type.GetValue().Trim() == "IMAGE";
}

// Whether `file` is the DICOMDIR `path` itself.
bool SameFile(const fs::path& file, const std::string& path) {
  std::error_code error;
  return fs::equivalent(file, path, error);
}

}  // namespace

QlmDicomDirectory QlmDicomDirectory::Read(const std::string& path, const gdcm::DataSet& ds) {
  QlmDicomDirectory directory;
  const QlmDicomLibrary::Sequence records = QlmDicomLibrary::SequenceOf(ds, gdcm::Tag(0x0004, 0x1220));
  if (!records) return directory;
  const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
  for (gdcm::SequenceOfItems::SizeType i = 1; i <= records->GetNumberOfItems(); ++i) {
    const gdcm::DataSet& record = records->GetItem(i).GetNestedDataSet();
    const std::string reference = QlmDicomLibrary::RawText(record, gdcm::Tag(0x0004, 0x1500));
    const auto names = ReferenceComponents(record);
    const auto damaged = [&](const std::string& problem) {
      directory.Messages.push_back("O registro " + std::to_string(i) + " do DICOMDIR " + path + " " +
                                   QlmDicomText::DamagedBy(problem) + " e foi ignorado.");
    };
    if (reference.empty() || (names && names->empty())) {
      if (ImageRecord(record)) damaged("é de uma imagem e não cita o seu arquivo");
      continue;
    }
    const auto file = names ? ReferencedFile(folder, *names) : std::nullopt;
    if (file && SameFile(*file, path)) {
      damaged("cita o próprio DICOMDIR como seu arquivo");
    } else if (names && !file) {
      fs::path missing = folder;
      for (const std::string& name : *names) missing /= name;
      directory.Messages.push_back("O arquivo " + missing.string() + ", citado no DICOMDIR " + path +
                                   ", não foi encontrado.");
    } else if (!names || !Within(folder, *file)) {
      directory.Messages.push_back("O DICOMDIR " + path + " cita o arquivo " + reference +
                                   ", que fica fora da sua pasta e foi ignorado.");
    } else {
      directory.Files.push_back(file->string());
    }
  }
  return directory;
}
