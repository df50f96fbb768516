#include "importer/QlmImportCommand.h"

#include <vtkImageData.h>
#include <vtkPointData.h>
#include <vtkUnsignedShortArray.h>

#include <filesystem>

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomMessages.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolume.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "importer/QlmImportOptions.h"
#include "importer/QlmImportProgress.h"
#include "importer/QlmImportRefusal.h"
#include "importer/QlmSeriesChoice.h"
#include "importer/QlmSeriesText.h"
#include "platform/QlmStoredText.h"
#include "project/CQlmNewProjectWriter.h"

namespace {

// The volume's voxels as an image, without a copy: the image must not outlive `volume`.
vtkSmartPointer<vtkImageData> ImageOf(QlmDicomVolume& volume) {
  vtkNew<vtkUnsignedShortArray> voxels;
  voxels->SetArray(volume.Voxels.data(), static_cast<vtkIdType>(volume.Voxels.size()), 1);
  auto image = vtkSmartPointer<vtkImageData>::New();
  image->SetDimensions(volume.Dimensions.data());
  image->SetSpacing(volume.Spacing.data());
  image->SetOrigin(volume.Origin.data());
  image->GetPointData()->SetScalars(voxels);
  return image;
}

// Refuses an output that exists (unless forced) or whose folder does not.
void CheckOutput(const QlmImportOptions& options) {
  const std::filesystem::path output(options.Output);
  std::error_code error;
  if (std::filesystem::is_directory(output, error)) throw QlmImportRefusal(options.Output + " é uma pasta.");
  if (!options.Force && std::filesystem::exists(std::filesystem::symlink_status(output, error))) {
    throw QlmImportRefusal("O arquivo " + options.Output + " já existe; para substituí-lo, use --force.");
  }
  const std::filesystem::path folder = output.parent_path().empty() ? "." : output.parent_path();
  if (!std::filesystem::is_directory(folder, error)) {
    throw QlmImportRefusal("A pasta " + folder.string() + " do projeto não existe.");
  }
}

// `text` as the project file can hold it, with the warning of what was replaced.
CString Storable(const std::string& text, const char* what, std::vector<std::string>& warnings) {
  const CString problem = QlmStoredText::Problem(QlmStoredText::Composed(CString(text)), what);
  if (!problem.IsEmpty()) warnings.push_back(problem.Str() + "; no projeto, cada um deles está como \"_\".");
  return QlmStoredText::Storable(CString(text));
}

}  // namespace

int QlmImportCommand::Run(const std::vector<std::string>& arguments) {
  QlmImportOptions options;
  try {
    options = QlmImportOptions::Parse(arguments);
  } catch (const QlmImportRefusal& refusal) {
    this->Say(refusal.what());
    this->Say(QlmImportOptions::Usage());
    return WrongCommandLine;
  }
  try {
    return options.List ? this->List(options) : this->Import(options);
  } catch (const QlmImportRefusal& refusal) {
    this->Say(refusal.what());
  } catch (const QlmDicomError& refusal) {
    this->Say(refusal.what());
  } catch (const std::bad_alloc&) {
    this->Say("Não há memória para o volume desta série.");
  }
  return Refused;
}

void QlmImportCommand::Say(const std::string& message) { this->Err << message << '\n' << std::flush; }

std::vector<QlmDicomSeries> QlmImportCommand::Scan(const QlmImportOptions& options) {
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(options.Inputs, messages);
  for (const std::string& message : messages.GetItems()) this->Say(message);
  if (series.empty()) throw QlmImportRefusal("Nenhuma série de imagens DICOM foi encontrada nas entradas.");
  return series;
}

int QlmImportCommand::List(const QlmImportOptions& options) {
  for (const QlmDicomSeries& series : this->Scan(options)) this->Out << QlmSeriesText::ListLine(series) << '\n';
  this->Out << std::flush;
  return Done;
}

int QlmImportCommand::Import(const QlmImportOptions& options) {
  CheckOutput(options);
  const std::vector<QlmDicomSeries> found = this->Scan(options);
  const QlmDicomSeries& series = QlmSeriesChoice::Choose(found, options.SeriesUid);
  if (options.LastSlice > series.Slices) {
    throw QlmImportRefusal("A série tem " + std::to_string(series.Slices) + " cortes; --slices vai de 1 a " +
                           std::to_string(series.Slices) + ".");
  }
  if (series.Modality != "CT") {
    this->Say("A série é de modalidade " + series.Modality +
              ", não de tomografia (CT): seus valores não são números de TC.");
  }

  QlmImportProgress progress(this->Err, this->Progress);
  progress.Start("Lendo as imagens");
  QlmDicomVolumeReader reader;
  if (options.FirstSlice > 0) reader.SetSlices(options.FirstSlice - 1, options.LastSlice - 1);
  reader.SetProgress([&progress](double fraction) { progress.Show(fraction); });
  QlmDicomVolume volume = reader.Read(series);
  progress.Finish();
  for (const std::string& warning : volume.Warnings) this->Say(warning);

  std::vector<std::string> replaced;
  CQlmNewProjectWriter writer;
  writer.PatientName = Storable(series.PatientName, "Nome do paciente", replaced);
  writer.Notes = Storable(QlmSeriesText::Notes(series, volume), "Resumo do exame", replaced);
  for (const std::string& warning : replaced) this->Say(warning);
  writer.ProgressObserver = &progress;
  writer.Replace = options.Force;
  progress.Start("Gravando o projeto");
  const bool written = writer.Write(ImageOf(volume), options.Output);
  progress.Finish();
  if (!written) {
    CheckOutput(options);  // one that appeared meanwhile is kept
    throw QlmImportRefusal("Não foi possível gravar o projeto " + options.Output + ".");
  }
  this->Say("Projeto gravado em " + options.Output + ": " + std::to_string(volume.Dimensions[0]) + " x " +
            std::to_string(volume.Dimensions[1]) + " x " + std::to_string(volume.Dimensions[2]) + " voxels de " +
            QlmSeriesText::VoxelSize(volume.Spacing[0], volume.Spacing[1], volume.Spacing[2]) + ".");
  return Done;
}
