#pragma once
// What the window "Importar Exame DICOM" shows and does, without a screen:
// the series found in the inputs, a row of texts for each, the one chosen
// (first the CT series with the most slices), its pictures (the middle
// slice, and a side picture across the slices, sagittal for axial ones, on
// which the slices kept are drawn), the slices kept, the project's default name, and the conversion
// that writes it (the command's own). The series are searched and read in
// a process of their own (QlmImportClient), the project written here.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dicom/QlmDicomMessages.h"
#include "dicom/QlmDicomSeries.h"
#include "importer/QlmImportClient.h"
#include "importer/QlmImportPicture.h"

class QlmImportConversion;

class QlmImportModel {
public:
  // The refusal of `inputs` without any image series: "Nenhuma série de
  // imagens DICOM foi encontrada nesta pasta."
  static std::string NoSeries(const std::vector<std::string>& inputs);

  // `importer` is QuorvantileImport, which searches and reads the series.
  explicit QlmImportModel(std::string importer) : Client(std::move(importer)) {}

  // Finds the series of `inputs` and selects the default one (see Select);
  // GetMessages says what was skipped. `progress` (may be empty) and
  // `cancel` (may be null) as QlmDicomScanner takes them. Throws
  // QlmImportRefusal when there is none (NoSeries, then what was skipped,
  // Listed), QlmDicomError when cancelled or the search is lost; the
  // previous series stay then.
  void Scan(const std::vector<std::string>& inputs, const std::function<void(double)>& progress,
            const std::atomic<bool>* cancel);
  const std::vector<QlmDicomSeries>& GetSeries() const { return this->Series; }
  const std::vector<std::string>& GetMessages() const { return this->Messages.GetItems(); }
  // After Scan: what it skipped, in the command's words, under "A procura
  // das séries avisa:" (Listed); empty when it skipped nothing.
  std::string ScanNotice() const;

  // `items` as lines of a message box, each "\n• item": the first
  // MostListed, then how many more there are.
  static std::string Listed(const std::vector<std::string>& items);
  static constexpr size_t MostListed = 10;

  // The columns of the list and the texts of series `index`'s row: patient,
  // exam date, modality, description (with the acquisition of a series
  // parted), columns x rows x slices and voxel size of the project's volume
  // as the reading plans it (those of the frames found when it refuses
  // them), and why it cannot be imported (QlmSeriesText::Refused; empty
  // when nothing refused it).
  static std::vector<std::string> Headings();
  std::vector<std::string> Row(int index) const;

  // The "Situação" of the chosen series, the last text of its Row; empty
  // when none is chosen.
  std::string Situation() const;
  // Whether slices `first` to `last` of the chosen series may be read for a
  // project: not every slice of a series refused (a part of it may still
  // be); false when none is chosen.
  bool Importable(int first, int last) const;

  // The CT series (cone-beam scanners store theirs as CT too) with the most
  // slices, else the first; -1 when there is none.
  int DefaultSeries() const;
  // Chooses series `index` with all its slices; its pictures are gone until
  // ReadPictures. An index out of range chooses none.
  void Select(int index);
  int GetSelected() const { return this->Selected; }
  // Null when none is chosen.
  const QlmDicomSeries* GetSelectedSeries() const;

  // Reads the chosen series and makes its pictures in the contrast window a
  // new project opens with; the volume read is kept for ReadConversion.
  // `progress` and `cancel` as QlmImportConversion::Read takes them; throws
  // what it throws. Its refusal, or none once it is read, goes into the
  // series' row.
  void ReadPictures(const std::function<void(double)>& progress, const std::atomic<bool>* cancel);
  const QlmImportPicture& GetSlicePicture() const { return this->SlicePicture; }
  const QlmImportPicture& GetSidePicture() const { return this->SidePicture; }
  // Where slice `number` (from 1) lies down the side picture: 0 its top, 1
  // its bottom; -1 without a side picture.
  double SideRow(int number) const;
  // The slice that lies nearest `row` down the side picture; 0 without one.
  int SliceAt(double row) const;

  // Keeps slices `first` to `last` of the chosen series (from 1, both
  // included). An empty text when they are kept, else why not (and the
  // slices kept stay).
  std::string SetSlices(int first, int last);
  int GetFirstSlice() const { return this->FirstSlice; }
  int GetLastSlice() const { return this->LastSlice; }

  // The chosen series' project name (QlmProjectName::Default); empty when none is chosen.
  std::string DefaultFileName() const;
  // The conversion of the chosen series' slices kept, read (one must be
  // chosen): the volume ReadPictures read, or the slices kept cut
  // from it, when they are there; else read now, `progress`, `cancel` and
  // throws as QlmImportClient::Read (the volume kept is let go first; a
  // reading of every slice puts its refusal, or none, into the series' row).
  std::shared_ptr<QlmImportConversion> ReadConversion(const std::function<void(double)>& progress,
                                                      const std::atomic<bool>* cancel);

  // The program Quorvantile beside the importer in `folder` (installed side
  // by side, or the build tree's app/); empty when it is not there.
  static std::string ProgramBeside(const std::string& folder);

private:
  // Whether every slice of the chosen series is kept.
  bool Whole() const;
  // `conversion` given slices `first` to `last` of the chosen series (0 for
  // the series' own ends), read by the client; a reading of them all keeps
  // its refusal in Refusals, or clears it.
  void Read(QlmImportConversion& conversion, int first, int last, const std::function<void(double)>& progress,
            const std::atomic<bool>* cancel);

  QlmImportClient Client;
  std::vector<QlmDicomSeries> Series;
  // Why each series cannot be imported: judged at the scan, then what the
  // last reading of the whole series said; empty while nothing refuses it.
  std::vector<std::string> Refusals;
  // Each series' project volume as planned: its size and voxel size.
  std::vector<std::array<std::string, 2>> Sizes;
  QlmDicomMessages Messages;
  int Selected = -1;
  int FirstSlice = 0;
  int LastSlice = 0;
  // The chosen series read whole by ReadPictures; null before.
  std::shared_ptr<QlmImportConversion> WholeRead;
  QlmImportPicture SlicePicture;
  QlmImportPicture SidePicture;
  // The side picture's vertical axis (the slices' normal), its ends in mm
  // and whether the high end is at the top.
  int SliceAxis = 2;
  double SideLow = 0.0;
  double SideHigh = 0.0;
  bool SideHighUp = true;
};
