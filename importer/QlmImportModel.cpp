/*
 * The model behind the window's import dialog. Scan runs the scan in the reading process through
 * Client and keeps, per series, its refusal and planned size in vectors indexed like Series.
 * Select resets the slice range and drops the previews and the read of every slice. ReadPictures
 * reads every slice of the selected series once for two previews and keeps that conversion, so
 * ReadConversion can reuse it or cut a part from it instead of reading again. SideRow and SliceAt
 * map between slice numbers and rows of the side picture. Read keeps the stored refusal in step
 * with the result of a read of every slice.
 */
#include "importer/QlmImportModel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "importer/QlmImportConversion.h"
#include "importer/QlmImportRefusal.h"
#include "importer/QlmProjectName.h"
#include "importer/QlmSeriesChoice.h"
#include "importer/QlmSeriesText.h"
#include "project/CQlmViewState.h"

namespace {

// The volume axis along which the sorted frames move most.
int SliceAxisOf(const QlmDicomSeries& series) {
  // Needs at least one frame. Starting at axis 2 makes ties keep z: positions from (0,0,0) to
  // (0,5,120) give 2, since z moves 120 and y only 5.
  const auto& first = series.Frames.front().Position;
  const auto& last = series.Frames.back().Position;
  int axis = 2;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(last[i] - first[i]) > std::abs(last[axis] - first[axis])) axis = i;
  }
  return axis;
}

// The size and voxel size of the volume a project of `series` gets, as the
// reading plans it before it decodes any frame (the geometry the project is
// written by: a tilt, the slices filled and resampled); the frames' own
// when it refuses them.
std::array<std::string, 2> PlannedSize(const QlmDicomSeries& series) {
  // A copy, so sorting leaves the scanned order of the series untouched.
  std::vector<QlmDicomFrame> frames = series.Frames;
  QlmDicomGeometry::Sort(frames);
  try {
    const QlmDicomGeometry geometry(frames, series.LeftOutFrames);
    return {QlmSeriesText::Dimensions(geometry.Dimensions),
            QlmSeriesText::VoxelSize(geometry.Spacing[0], geometry.Spacing[1], geometry.Spacing[2])};
  } catch (const QlmDicomError&) {
    // When the geometry refuses the frames, the table shows the frames' own columns, rows and
    // slices instead.
    return {QlmSeriesText::Dimensions({series.Columns, series.Rows, series.Slices}),
            QlmSeriesText::VoxelSize(series.VoxelSize[0], series.VoxelSize[1], series.VoxelSize[2])};
  }
}

}  // namespace

void QlmImportModel::Scan(const std::vector<std::string>& inputs, const std::function<void(double)>& progress,
                          const std::atomic<bool>* cancel) {
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> found = this->Client.Scan(inputs, messages, progress, cancel);
  // The messages are kept before the refusal, which also lists them, so ScanNotice shows them even
  // when nothing was found.
  this->Messages = messages;
  if (found.empty()) {
    throw QlmImportRefusal(NoSeries(inputs) + (messages.IsEmpty() ? "" : "\n" + Listed(messages.GetItems())));
  }
  // Series is replaced only after a non-empty result, so a failed scan leaves the earlier list and
  // selection.
  this->Series = std::move(found);
  this->Refusals.clear();
  this->Sizes.clear();
  for (const QlmDicomSeries& series : this->Series) {
    this->Refusals.push_back(QlmDicomVolumeReader::Refusal(series));
    this->Sizes.push_back(PlannedSize(series));
  }
  this->Select(this->DefaultSeries());
}

std::string QlmImportModel::NoSeries(const std::vector<std::string>& inputs) {
  return "Nenhuma série de imagens DICOM foi encontrada " + QlmSeriesText::Place(inputs) + ".";
}

std::string QlmImportModel::ScanNotice() const {
  return this->Messages.IsEmpty() ? std::string() : "A procura das séries avisa:\n" + Listed(this->GetMessages());
}

std::string QlmImportModel::Listed(const std::vector<std::string>& items) {
  std::string text;
  // At most MostListed items are listed; for example, MostListed plus 3 items ends with "e mais 3
  // avisos".
  for (size_t i = 0; i < items.size() && i < MostListed; ++i) text += "\n• " + items[i];
  if (items.size() > MostListed) text += "\n• e mais " + std::to_string(items.size() - MostListed) + " avisos.";
  return text;
}

std::vector<std::string> QlmImportModel::Headings() {
  return {"Paciente", "Data do exame", "Modalidade", "Descrição", "Colunas x linhas x cortes", "Voxel", "Situação"};
}

std::vector<std::string> QlmImportModel::Row(int index) const {
  const QlmDicomSeries& series = this->Series.at(static_cast<size_t>(index));
  const auto& [size, voxel] = this->Sizes.at(static_cast<size_t>(index));
  return {series.PatientName,
          QlmSeriesText::Date(series.StudyDate),
          series.Modality,
          QlmSeriesText::Description(series),
          size,
          voxel,
          QlmSeriesText::Refused(this->Refusals.at(static_cast<size_t>(index)))};
}

std::string QlmImportModel::Situation() const {
  // Empty when nothing is selected.
  return this->Selected < 0 ? std::string()
                            : QlmSeriesText::Refused(this->Refusals[static_cast<size_t>(this->Selected)]);
}

bool QlmImportModel::Importable(int first, int last) const {
  const QlmDicomSeries* series = this->GetSelectedSeries();
  if (!series) return false;
  // Only a range of every slice needs an empty refusal: slices 1 to 50 of a refused 100-slice
  // series are still importable.
  const bool every = first <= 1 && last >= series->Slices;
  return !every || this->Refusals[static_cast<size_t>(this->Selected)].empty();
}

int QlmImportModel::DefaultSeries() const {
  if (this->Series.empty()) return -1;
  try {
    // The pointer difference turns the chosen series into its index; when Choose refuses, the
    // first series is used.
    return static_cast<int>(&QlmSeriesChoice::Choose(this->Series, std::string(), std::string()) - this->Series.data());
  } catch (const QlmImportRefusal&) {
    return 0;
  }
}

void QlmImportModel::Select(int index) {
  const bool valid = index >= 0 && index < static_cast<int>(this->Series.size());
  this->Selected = valid ? index : -1;
  this->FirstSlice = valid ? 1 : 0;
  this->LastSlice = valid ? this->Series[static_cast<size_t>(index)].Slices : 0;
  // Dropping the previews and the read of every slice keeps them from being taken for the new
  // selection.
  this->WholeRead.reset();
  this->SlicePicture = {};
  this->SidePicture = {};
}

const QlmDicomSeries* QlmImportModel::GetSelectedSeries() const {
  return this->Selected < 0 ? nullptr : &this->Series[static_cast<size_t>(this->Selected)];
}

void QlmImportModel::ReadPictures(const std::function<void(double)>& progress, const std::atomic<bool>* cancel) {
  // A series must be selected.
  const QlmDicomSeries& series = *this->GetSelectedSeries();
  auto conversion = std::make_shared<QlmImportConversion>(series);
  // With 0 and 0 every slice is read, so Read also records the series' refusal.
  this->Read(*conversion, 0, 0, progress, cancel);
  const QlmDicomVolume& volume = conversion->GetVolume();
  const CQlmViewState fresh;
  // The middle slice, the patient's right on the left (for axial slices, the
  // face up). Beside it, the slices stacked down the rows: for axial slices
  // the middle sagittal plane, the face on the left and the head's top up,
  // on which a dentist sees where the jaws lie.
  const int axis = SliceAxisOf(series);
  // Columns run along x, unless the slices move along x; then they run along y.
  const int horizontal = axis == 0 ? 1 : 0;
  this->SlicePicture = QlmImportPicture::Plane(volume, axis, volume.Dimensions[axis] / 2, horizontal, false,
                                               fresh.DisplayMinimum, fresh.DisplayMaximum);
  const int sideHorizontal = axis == 1 ? 0 : 1;
  // The three axis indexes sum to 3, so this is the one left: slices along z give side columns
  // along y and a cut across x at its middle.
  const int across = 3 - axis - sideHorizontal;
  this->SliceAxis = axis;
  // Only for slices along z is the side picture flipped, so the higher positions are drawn at the
  // top.
  this->SideHighUp = axis == 2;
  this->SidePicture = QlmImportPicture::Plane(volume, across, volume.Dimensions[across] / 2, sideHorizontal,
                                              this->SideHighUp, fresh.DisplayMinimum, fresh.DisplayMaximum);
  this->SideLow = volume.Origin[axis];
  // The span of slice positions in the volume; for example, origin 10, 5 slices and spacing 2 give
  // 10 to 18.
  this->SideHigh = volume.Origin[axis] + (volume.Dimensions[axis] - 1) * volume.Spacing[axis];
  // Kept only after both pictures are made, so a read that throws stores no conversion.
  this->WholeRead = std::move(conversion);
}

double QlmImportModel::SideRow(int number) const {
  const QlmDicomSeries* series = this->GetSelectedSeries();
  // -1 means no row: no selection, no picture yet, or a number outside 1 to the slice count.
  if (!series || this->SidePicture.IsEmpty() || number < 1 || number > series->Slices) return -1.0;
  const double position = series->Frames[static_cast<size_t>(number - 1)].Position[this->SliceAxis];
  const double extent = this->SideHigh - this->SideLow;
  // The frame's place as a fraction of the span, clamped to it; a zero span puts every slice in
  // the middle.
  double along = extent > 0 ? std::clamp((position - this->SideLow) / extent, 0.0, 1.0) : 0.5;
  if (this->SideHighUp) along = 1.0 - along;
  const int rows = this->SidePicture.Height;
  // The centre of the row as a fraction of the height: with 100 rows, 0 gives 0.005 and 1 gives
  // 0.995.
  return (along * (rows - 1) + 0.5) / rows;
}

int QlmImportModel::SliceAt(double row) const {
  const QlmDicomSeries* series = this->GetSelectedSeries();
  if (!series || this->SidePicture.IsEmpty()) return 0;
  int nearest = 1;
  // Tries every slice and keeps the lowest number on ties.
  for (int number = 2; number <= series->Slices; ++number) {
    if (std::abs(this->SideRow(number) - row) < std::abs(this->SideRow(nearest) - row)) nearest = number;
  }
  return nearest;
}

std::string QlmImportModel::SetSlices(int first, int last) {
  const QlmDicomSeries* series = this->GetSelectedSeries();
  if (!series) return "Escolha uma série.";
  const std::string range = "de 1 a " + std::to_string(series->Slices);
  // Refusals come back as sentences, empty on success, and leave the range as it was.
  if (first < 1 || last > series->Slices || first > last) {
    return "Os cortes vão " + range + ", e o primeiro não passa do último.";
  }
  // Slices 5 to 7 pass; slices 5 to 6 are refused.
  if (last - first + 1 < 3) return "Mantenha ao menos 3 cortes.";
  this->FirstSlice = first;
  this->LastSlice = last;
  return {};
}

std::string QlmImportModel::DefaultFileName() const {
  const QlmDicomSeries* series = this->GetSelectedSeries();
  return series ? QlmProjectName::Default(*series) : std::string();
}

bool QlmImportModel::Whole() const {
  // A series must be selected.
  return this->FirstSlice == 1 && this->LastSlice == this->GetSelectedSeries()->Slices;
}

std::shared_ptr<QlmImportConversion> QlmImportModel::ReadConversion(const std::function<void(double)>& progress,
                                                                    const std::atomic<bool>* cancel) {
  if (this->WholeRead) {
    // For every slice the kept conversion itself is shared; for a part it is cut from it, and a
    // refused cut falls through to a new read.
    if (this->Whole()) return this->WholeRead;
    if (std::optional<QlmImportConversion> part = this->WholeRead->Narrowed(this->FirstSlice, this->LastSlice)) {
      return std::make_shared<QlmImportConversion>(std::move(*part));
    }
  }
  // Once a new read is needed, the read of every slice is dropped, so later calls read again.
  this->WholeRead.reset();
  auto conversion = std::make_shared<QlmImportConversion>(*this->GetSelectedSeries());
  const bool whole = this->Whole();
  // A range of every slice is passed as 0 and 0, so Read treats it as whole and records its
  // refusal.
  this->Read(*conversion, whole ? 0 : this->FirstSlice, whole ? 0 : this->LastSlice, progress, cancel);
  return conversion;
}

void QlmImportModel::Read(QlmImportConversion& conversion, int first, int last,
                          const std::function<void(double)>& progress, const std::atomic<bool>* cancel) {
  conversion.SetSlices(first, last);
  const bool whole = first == 0 && last == 0;
  std::string& refusal = this->Refusals[static_cast<size_t>(this->Selected)];
  try {
    conversion.SetVolume(this->Client.Read(*this->GetSelectedSeries(), first, last, progress, cancel));
  } catch (const QlmImportRefusal& refused) {
    // Only a read of every slice updates the refusal the table shows; a QlmDicomError or any other
    // failure leaves it as it was and propagates.
    if (whole) refusal = refused.what();
    throw;
  }
  if (whole) refusal.clear();
}

std::string QlmImportModel::ProgramBeside(const std::string& folder) {
  std::error_code error;
  // The folder itself is tried first, then ../app; the first regular file wins, and an empty
  // string means neither is there.
  for (const char* candidate : {"Quorvantile", "../app/Quorvantile"}) {
    const std::filesystem::path path = std::filesystem::path(folder) / candidate;
    if (std::filesystem::is_regular_file(path, error)) return std::filesystem::weakly_canonical(path, error).string();
  }
  return {};
}
