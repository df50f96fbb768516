/*
 * Turns one DICOM series into a project. SetSlices stores a 1-based range, Read or SetVolume fills
 * the volume and rebuilds the warnings, and Narrowed cuts a part from a read of every slice
 * without reading again. Write hands the volume to the project writer, with the patient name and
 * notes made storable. Warnings and stored texts both come from Storable, so a warning names the
 * same replaced characters that the project holds.
 */
#include "importer/QlmImportConversion.h"

#include <vtkImageData.h>
#include <vtkPointData.h>
#include <vtkUnsignedShortArray.h>

#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "importer/QlmImportRefusal.h"
#include "importer/QlmSeriesText.h"
#include "importer/QlmVolumeCut.h"
#include "platform/QlmStoredText.h"
#include "platform/QlmWriteFailure.h"
#include "project/CQlmNewProjectWriter.h"

namespace {

// The volume's voxels as an image, without a copy: the image must not outlive `volume`.
vtkSmartPointer<vtkImageData> ImageOf(QlmDicomVolume& volume) {
  vtkNew<vtkUnsignedShortArray> voxels;
  // The last argument 1 tells VTK not to free the buffer: the vector keeps ownership, which is why
  // the image must not outlive `volume`.
  voxels->SetArray(volume.Voxels.data(), static_cast<vtkIdType>(volume.Voxels.size()), 1);
  auto image = vtkSmartPointer<vtkImageData>::New();
  image->SetDimensions(volume.Dimensions.data());
  image->SetSpacing(volume.Spacing.data());
  image->SetOrigin(volume.Origin.data());
  image->GetPointData()->SetScalars(voxels);
  return image;
}

// `text` as the project file can hold it, with the warning of what was replaced.
CString Storable(const std::string& text, const char* what, std::vector<std::string>* warnings) {
  const CString problem = QlmStoredText::Problem(QlmStoredText::Composed(CString(text)), what);
  // The warning is added only when a list is given; Write passes null to get the stored text
  // without adding the warning again.
  if (warnings && !problem.IsEmpty()) {
    warnings->push_back(problem.Str() + "; no projeto, cada um deles está como \"_\".");
  }
  return QlmStoredText::Storable(CString(text));
}

}  // namespace

void QlmImportConversion::SetSlices(int first, int last) {
  // Only the end is checked here: 0 passes as the series' own end, and `first` is not compared
  // with `last`.
  if (last > this->Series.Slices) {
    throw QlmImportRefusal("A série tem " + std::to_string(this->Series.Slices) + " cortes; --slices vai de 1 a " +
                           std::to_string(this->Series.Slices) + ".");
  }
  this->First = first;
  this->Last = last;
}

void QlmImportConversion::Read(const std::function<void(double)>& progress, const std::atomic<bool>* cancel) {
  // ReadSlices is static so that another process can do the same read, its volume then given to
  // SetVolume.
  this->SetVolume(ReadSlices(this->Series, this->First, this->Last, progress, cancel));
}

QlmDicomVolume QlmImportConversion::ReadSlices(const QlmDicomSeries& series, int first, int last,
                                               const std::function<void(double)>& progress,
                                               const std::atomic<bool>* cancel) {
  QlmDicomVolumeReader reader;
  // The reader counts from 0. For example, slices 10 to 80 become 9 to 79, and first 5 with last 0
  // on a 100-slice series becomes 4 to 99; first 0 leaves the reader on every slice.
  if (first > 0) reader.SetSlices(first - 1, (last > 0 ? last : series.Slices) - 1);
  if (progress) reader.SetProgress(progress);
  reader.SetCancel(cancel);
  return reader.Read(series);
}

void QlmImportConversion::SetVolume(QlmDicomVolume volume) {
  // Cleared first, so each call gives the modality warning, then the volume's own warnings, then
  // those of the stored texts, without repeats.
  this->Warnings.clear();
  if (this->Series.Modality != "CT") {
    this->Warnings.push_back("A série é de modalidade " + this->Series.Modality +
                             ", não de tomografia (CT): seus valores não são números de TC.");
  }
  this->Volume = std::move(volume);
  this->Warnings.insert(this->Warnings.end(), this->Volume.Warnings.begin(), this->Volume.Warnings.end());
  // The storable text is discarded: these calls run only for their warnings.
  Storable(this->Series.PatientName, "Nome do paciente", &this->Warnings);
  Storable(QlmSeriesText::Notes(this->Series, this->Volume, this->First, this->Last), "Resumo do exame", &this->Warnings);
}

std::optional<QlmImportConversion> QlmImportConversion::Narrowed(int first, int last) const {
  QlmImportConversion part(this->Series);
  // The part gets no volume and the caller must read again when QlmVolumeCut refuses the cut.
  if (!QlmVolumeCut::Slices(this->Series, this->Volume, first, last, part.Volume)) return std::nullopt;
  part.First = first;
  part.Last = last;
  part.Warnings = this->Warnings;
  return part;
}

bool QlmImportConversion::Write(const std::string& path, bool replace, CQlmObserver* observer,
                                const std::atomic<bool>* cancel) {
  CQlmNewProjectWriter writer;
  writer.PatientName = Storable(this->Series.PatientName, "Nome do paciente", nullptr);
  writer.Notes =
      Storable(QlmSeriesText::Notes(this->Series, this->Volume, this->First, this->Last), "Resumo do exame", nullptr);
  writer.ProgressObserver = observer;
  writer.Cancel = cancel;
  writer.Replace = replace;
  if (writer.Write(ImageOf(this->Volume), path)) return true;
  const int osError = writer.GetOsError();
  // A zero OS error adds no reason, and the sentence still ends with a period.
  this->Error = "Não foi possível gravar o projeto " + path +
                (osError ? ": " + QlmWriteFailure::Reason(osError, path) : std::string()) + ".";
  return false;
}
