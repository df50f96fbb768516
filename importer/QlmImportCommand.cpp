/*
 * Runs the command-line importer: it parses the options, then either lists every series found
 * under the inputs or imports one chosen series as a project, turning each caught failure into a
 * message on the error stream and an exit status. Import checks the output's name and place before
 * it scans, so a bad path is refused before any file is read. It then picks the series, reads it
 * through QlmImportConversion with progress shown, prints the warnings and writes the project.
 * Scan prints the scanner's messages before it refuses an empty result.
 */
#include "importer/QlmImportCommand.h"

#include <filesystem>

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomMessages.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolume.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "importer/QlmImportConversion.h"
#include "importer/QlmImportModel.h"
#include "importer/QlmImportOptions.h"
#include "importer/QlmImportProgress.h"
#include "importer/QlmImportRefusal.h"
#include "importer/QlmProjectName.h"
#include "importer/QlmProjectOutput.h"
#include "importer/QlmSeriesChoice.h"
#include "importer/QlmSeriesText.h"

namespace {

// An empty refusal means the check passed; any other text is thrown as the refusal.
void Check(const std::string& refusal) {
  if (!refusal.empty()) throw QlmImportRefusal(refusal);
}

// Refuses an output that exists, unless forced.
void CheckNotThere(const QlmImportOptions& options) {
  std::error_code error;
  // symlink_status makes a dangling symbolic link count as an existing output; with the error code
  // the call does not throw, and a status it cannot read counts as absent.
  if (!options.Force && std::filesystem::exists(std::filesystem::symlink_status(options.Output, error))) {
    throw QlmImportRefusal("O arquivo " + options.Output + " já existe; para substituí-lo, use --force.");
  }
}

}  // namespace

int QlmImportCommand::Run(const std::vector<std::string>& arguments) {
  QlmImportOptions options;
  try {
    // A refusal here gets the usage text too and its own status, apart from the refusals met
    // later.
    options = QlmImportOptions::Parse(arguments);
  } catch (const QlmImportRefusal& refusal) {
    this->Say(refusal.what());
    this->Say(QlmImportOptions::Usage());
    return WrongCommandLine;
  }
  try {
    // Each failure caught below ends as Refused after its message; any other exception is not
    // caught here.
    return options.List ? this->List(options) : this->Import(options);
  } catch (const QlmImportRefusal& refusal) {
    this->Say(refusal.what());
  } catch (const QlmDicomError& refusal) {
    this->Say(refusal.what());
  } catch (const std::bad_alloc&) {
    this->Say("Não há memória para o volume desta série.");
  } catch (const QlmDicomIsolation::ProgramFault& fault) {
    this->Say(fault.what());
  }
  return Refused;
}

void QlmImportCommand::Say(const std::string& message) { this->Err << message << '\n' << std::flush; }

std::vector<QlmDicomSeries> QlmImportCommand::Scan(const QlmImportOptions& options) {
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(options.Inputs, messages);
  for (const std::string& message : messages.GetItems()) this->Say(message);
  if (series.empty()) throw QlmImportRefusal(QlmImportModel::NoSeries(options.Inputs));
  return series;
}

int QlmImportCommand::List(const QlmImportOptions& options) {
  for (const QlmDicomSeries& series : this->Scan(options))
    this->Out << QlmSeriesText::ListLine(series, QlmDicomVolumeReader::Refusal(series)) << '\n';
  this->Out << std::flush;
  return Done;
}

int QlmImportCommand::Import(QlmImportOptions options) {
  // An empty Folder means the user named the output; with --into the name is made from the chosen
  // series, so it can only be checked once that series is known.
  const bool named = options.Folder.empty();
  if (named) {
    options.Output = QlmProjectName::WithExtension(options.Output);
    Check(QlmProjectOutput::Refusal(options.Output));
    CheckNotThere(options);
  } else {
    Check(QlmProjectOutput::FolderRefusal(options.Folder));
  }
  const std::vector<QlmDicomSeries> found = this->Scan(options);
  const QlmDicomSeries& series =
      QlmSeriesChoice::Choose(found, options.SeriesUid, QlmSeriesText::Place(options.Inputs));
  if (!named) options.Output = QlmProjectName::Free(options.Folder, QlmProjectName::Default(series));
  QlmImportConversion conversion(series);
  conversion.SetSlices(options.FirstSlice, options.LastSlice);

  QlmImportProgress progress(this->Err, this->Progress);
  progress.Start("Lendo as imagens");
  // The command line passes no cancel flag, so the read runs to its end or throws.
  conversion.Read([&progress](double fraction) { progress.Show(fraction); }, nullptr);
  progress.Finish();
  for (const std::string& warning : conversion.GetWarnings()) this->Say(warning);

  progress.Start("Gravando o projeto");
  // --force is passed as `replace`, so without it an existing file at the path makes the write
  // fail.
  const bool written = conversion.Write(options.Output, options.Force, &progress, nullptr);
  progress.Finish();
  if (!written) {
    // A failed write is first reported as an existing output when one has appeared since the first
    // check and --force is not set; only otherwise is the writer's error shown.
    CheckNotThere(options);  // one that appeared meanwhile is kept
    throw QlmImportRefusal(conversion.GetError());
  }
  const QlmDicomVolume& volume = conversion.GetVolume();
  this->Say("Projeto gravado em " + options.Output + ": " + QlmSeriesText::Dimensions(volume.Dimensions) +
            " voxels de " + QlmSeriesText::VoxelSize(volume.Spacing[0], volume.Spacing[1], volume.Spacing[2]) + ".");
  // Only with --into does `out` get the path, since the user did not choose the name.
  if (!named) this->Out << options.Output << '\n' << std::flush;
  return Done;
}
