#pragma once
// How QuorvantileImport tells a series: the line of --list and the summary
// that goes into the project's notes, and where it was looked for. Numbers
// with a decimal comma, dates as dd/mm/aaaa.
#include <array>
#include <string>
#include <vector>

struct QlmDicomSeries;
struct QlmDicomVolume;

namespace QlmSeriesText {

// Where the series were looked for, as a message says it: "nesta pasta",
// "nestas pastas", "neste arquivo", "nestes arquivos", "nestas pastas e
// arquivos" (a DICOMDIR is a file); "nesta entrada", "nestas entradas" when
// one is not found or cannot be reached.
std::string Place(const std::vector<std::string>& inputs);

// A DICOM date (YYYYMMDD) as dd/mm/aaaa; any other value as it is.
std::string Date(const std::string& date);

// "512 x 512 x 83": a volume's columns, rows and slices.
std::string Dimensions(const std::array<int, 3>& dimensions);

// "0,479 x 0,479 x 0,625 mm".
std::string VoxelSize(double x, double y, double z);

// The series' description, with its acquisition when the series was parted:
// "Face, aquisição 2".
std::string Description(const QlmDicomSeries& series);

// How a series that cannot be imported is marked: "Não pode ser importada.
// <refusal>"; empty for an empty `refusal`.
std::string Refused(const std::string& refusal);

// One line of --list: the series' identifier (--series takes it), patient,
// exam date, modality, description, columns x rows x slices, voxel size and
// transfer syntax, apart by tabs; then, when `refusal` (why the series cannot
// be imported) is not empty, Refused(refusal).
std::string ListLine(const QlmDicomSeries& series, const std::string& refusal);

// The project's notes: patient, exam date, institution, modality and
// scanner, series, the volume's size and voxel size, the slices `first` to
// `last` kept when they are not all of them (0 for either end means the
// series' own), and what the reading did (the files left out of the
// series, then the volume's warnings: what was filled, resampled or
// clamped, texts not decoded), a line each (CR LF, as the notes dialog
// keeps them).
std::string Notes(const QlmDicomSeries& series, const QlmDicomVolume& volume, int first, int last);

}  // namespace QlmSeriesText
