/*
 * Builds the Portuguese texts that describe DICOM series: the phrase naming where series were
 * looked for, the tab-separated --list line and the CR LF notes stored in a project. ListLine and
 * Notes share the small formatters Date, VoxelSize and Description, so a series reads the same in
 * both. Free text from the tags goes through Words, and empty note fields through OrUnknown. Only
 * Place touches anything outside its arguments: it asks the file system about each input.
 */
#include "importer/QlmSeriesText.h"

#include <filesystem>
#include <sstream>

#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomText.h"
#include "dicom/QlmDicomVolume.h"

namespace fs = std::filesystem;

namespace QlmSeriesText {
namespace {

// Three decimals for each voxel edge in mm, used alike by the list line and the notes.
constexpr int VoxelDecimals = 3;

// The words of `text` apart by single blanks.
std::string Words(const std::string& text) {
  // Splitting with >> breaks on any whitespace, tabs and line breaks included, so "  Face \t
  // Total " becomes "Face Total" and an all-blank text becomes "".
  std::istringstream in(text);
  std::string words;
  for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
  return words;
}

// Keeps every label in the notes followed by a value, even when the tag was empty.
std::string OrUnknown(const std::string& text) { return text.empty() ? "(não informado)" : text; }

}  // namespace

std::string Place(const std::vector<std::string>& inputs) {
  // Status errors go into `error`, so an input that is missing or cannot be reached counts as
  // neither folder nor file.
  std::ptrdiff_t folders = 0, files = 0;
  for (const std::string& input : inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    folders += fs::is_directory(status);
    files += fs::exists(status) && !fs::is_directory(status);
  }
  const bool several = inputs.size() > 1;
  // Any input of that kind makes the wording generic: one folder and one missing path give 1 < 2,
  // so "nestas entradas".
  if (folders + files < static_cast<std::ptrdiff_t>(inputs.size()))
    return several ? "nestas entradas" : "nesta entrada";
  if (folders > 0 && files > 0) return "nestas pastas e arquivos";
  if (folders > 0) return several ? "nestas pastas" : "nesta pasta";
  return several ? "nestes arquivos" : "neste arquivo";
}

std::string Date(const std::string& date) {
  // Only exactly eight digits are reordered, d0..d7 becoming d6d7/d4d5/d0d1d2d3; a value of
  // another length or with separators passes unchanged.
  const bool dicom = date.size() == 8 && date.find_first_not_of("0123456789") == std::string::npos;
  return dicom ? date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4) : date;
}

std::string Dimensions(const std::array<int, 3>& dimensions) {
  return std::to_string(dimensions[0]) + " x " + std::to_string(dimensions[1]) + " x " + std::to_string(dimensions[2]);
}

std::string VoxelSize(double x, double y, double z) {
  return QlmDicomText::Number(x, VoxelDecimals) + " x " + QlmDicomText::Number(y, VoxelDecimals) + " x " +
         QlmDicomText::Number(z, VoxelDecimals) + " mm";
}

std::string Description(const QlmDicomSeries& series) {
  // The acquisition number is optional and is set only for a series that was parted, so most
  // series show the description alone.
  const std::string acquisition = series.Acquisition ? "aquisição " + std::to_string(*series.Acquisition) : "";
  if (series.SeriesDescription.empty()) return acquisition;
  return acquisition.empty() ? series.SeriesDescription : series.SeriesDescription + ", " + acquisition;
}

std::string Refused(const std::string& refusal) {
  return refusal.empty() ? refusal : "Não pode ser importada. " + refusal;
}

std::string ListLine(const QlmDicomSeries& series, const std::string& refusal) {
  std::vector<std::string> fields = {
      series.Identifier(),
      series.PatientName,
      Date(series.StudyDate),
      series.Modality,
      Description(series),
      std::to_string(series.Columns) + "x" + std::to_string(series.Rows) + "x" + std::to_string(series.Slices),
      VoxelSize(series.VoxelSize[0], series.VoxelSize[1], series.VoxelSize[2]),
      series.TransferSyntax};
  if (!refusal.empty()) fields.push_back(Refused(refusal));
  std::string line;
  // After the first field each field adds its tab even when it is empty, so later fields keep
  // their place when split on tabs.
  for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
  return line;
}

std::string Notes(const QlmDicomSeries& series, const QlmDicomVolume& volume, int first, int last) {
  // Joining and then collapsing leaves no stray blank when the manufacturer or the model is empty;
  // when both are empty the result is "", shown as unknown.
  const std::string scanner = Words(series.Manufacturer + " " + series.Model);
  std::vector<std::string> lines = {
      "Tomografia importada de DICOM.",
      "Paciente: " + OrUnknown(series.PatientName),
      "Data do exame: " + OrUnknown(Date(series.StudyDate)),
      "Instituição: " + OrUnknown(Words(series.Institution)),
      "Modalidade: " + OrUnknown(series.Modality) + "; aparelho: " + OrUnknown(scanner),
      "Série: " + OrUnknown(Words(Description(series))) + " (UID " + series.SeriesInstanceUid + ")",
      "Volume: " + Dimensions(volume.Dimensions) + " voxels de " +
          VoxelSize(volume.Spacing[0], volume.Spacing[1], volume.Spacing[2])};
  // With 83 slices, first 0 and last 0 give 1 to 83 and add no line, while first 10 and last 0 add
  // "Cortes mantidos: 10 a 83 dos 83 da série".
  const int from = first > 0 ? first : 1, to = last > 0 ? last : series.Slices;
  if (from != 1 || to != series.Slices)
    lines.push_back("Cortes mantidos: " + std::to_string(from) + " a " + std::to_string(to) + " dos " +
                    std::to_string(series.Slices) + " da série");
  for (const std::string& left : series.LeftOut) lines.push_back("Leitura: " + left);
  // "sem reamostragem" appears only when the volume has no warnings; files left out do not
  // suppress it.
  if (volume.Warnings.empty()) lines.push_back("Leitura: sem reamostragem.");
  for (const std::string& warning : volume.Warnings) lines.push_back("Leitura: " + warning);
  std::string notes;
  for (const std::string& line : lines) notes += (notes.empty() ? "" : "\r\n") + line;
  return notes;
}

}  // namespace QlmSeriesText
