/*
 * Builds a project's file name from the series' patient and exam date, and finds a path that no
 * file holds yet by adding a number.
 */
#include "importer/QlmProjectName.h"

#include <filesystem>
#include <sstream>

#include "dicom/QlmDicomSeries.h"
#include "platform/QlmPath.h"

namespace QlmProjectName {
namespace {

// The person name's components ("SILVA^JOAO") as words apart by single blanks.
std::string Words(std::string text) {
  for (char& c : text) {
    // In DICOM, '=' separates the name's alphabetic, ideographic and phonetic groups, so those
    // groups are joined as more words.
    if (c == '^' || c == '=') c = ' ';
  }
  std::istringstream in(text);
  std::string words;
  // Reading with >> drops runs of blanks, so "SILVA^^JOAO" gives "SILVA JOAO".
  for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
  return words;
}

std::string FileNameSafe(std::string text) {
  for (char& c : text) {
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20) {
      c = '_';
    }
  }
  return text;
}

}  // namespace

std::string Default(const QlmDicomSeries& series) {
  std::string name = Words(series.PatientName);
  if (name.empty()) name = "Paciente";
  const std::string& date = series.StudyDate;
  // Only a date of exactly eight characters, as DICOM's YYYYMMDD, is added, written as 2021-03-15;
  // a date of any other length is left out.
  if (date.size() == 8) name += " " + date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
  return FileNameSafe(name) + ".qlm";
}

std::string WithExtension(const std::string& path) { return QlmPath::Extension(path).empty() ? path + ".qlm" : path; }

std::string Free(const std::string& folder, const std::string& name) {
  const std::filesystem::path wanted = std::filesystem::path(folder) / name;
  std::error_code error;
  std::filesystem::path path = wanted;
  // A dangling link counts as taken, because the link's own status is checked rather than its
  // target's. Example: with "Paciente.qlm" taken, the next try is "Paciente (2).qlm".
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(path, error)); ++number) {
    path = wanted.parent_path() /
           (wanted.stem().string() + " (" + std::to_string(number) + ")" + wanted.extension().string());
  }
  return path.string();
}

}  // namespace QlmProjectName
