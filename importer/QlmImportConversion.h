#pragma once
// One DICOM series into a new project, the one path of the command and the
// window: the series (or a part of it) read into the program's frame and
// values, every warning gathered (a modality other than CT, what was
// resampled, characters the project cannot hold), then the project
// compressed and saved atomically.
//
//   QlmImportConversion conversion(series);
//   conversion.SetSlices(10, 80);
//   conversion.Read(progress, &cancel);
//   for (const std::string& warning : conversion.GetWarnings()) ...
//   conversion.Write("paciente.qlm", false, &observer, &cancel);
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dicom/QlmDicomVolume.h"

class CQlmObserver;
struct QlmDicomSeries;

class QlmImportConversion {
public:
  // `series` must outlive the conversion.
  explicit QlmImportConversion(const QlmDicomSeries& series) : Series(series) {}

  // Keeps slices `first` to `last`, counted from 1 in the sorted order, both
  // included; 0 for either end means the series' own. Throws
  // QlmImportRefusal when `last` lies past the series' end.
  void SetSlices(int first, int last);

  // Reads the slices kept: `progress` (may be empty) gets the part done,
  // 0 to 1, on the calling thread; when `cancel` (may be null) turns true
  // the read stops. Throws QlmDicomError (also when cancelled) or
  // std::bad_alloc.
  void Read(const std::function<void(double)>& progress, const std::atomic<bool>* cancel);
  // In place of Read: the volume of the slices kept read elsewhere (by
  // ReadSlices in another process), with the warnings Read would give.
  void SetVolume(QlmDicomVolume volume);
  // Reads slices `first` to `last` of `series` as Read reads the slices
  // kept (0 for either end means the series' own); throws as Read.
  static QlmDicomVolume ReadSlices(const QlmDicomSeries& series, int first, int last,
                                   const std::function<void(double)>& progress, const std::atomic<bool>* cancel);

  // After Read: the volume and the warnings, Portuguese sentences in the order found.
  const QlmDicomVolume& GetVolume() const { return this->Volume; }
  const std::vector<std::string>& GetWarnings() const { return this->Warnings; }

  // After Read of every slice: the conversion of slices `first` to `last`
  // (from 1, at least 3) cut from the volume read, with its warnings, without
  // reading again; empty when they must be read (QlmVolumeCut::Slices).
  std::optional<QlmImportConversion> Narrowed(int first, int last) const;

  // After Read: the project of the volume, its patient name and notes,
  // saved at `path` (CQlmNewProjectWriter::Write); unless `replace`, a file
  // at `path` is kept and the write fails. `observer` (may be null) is told
  // each slice compressed; once `cancel` (may be null) turns true, the
  // compression stops within the slices under way and nothing is written.
  // False with GetError.
  bool Write(const std::string& path, bool replace, CQlmObserver* observer, const std::atomic<bool>* cancel);
  // Why Write failed, in the user's words: "Não foi possível gravar o
  // projeto <path>: o disco da pasta <folder> está cheio."
  const std::string& GetError() const { return this->Error; }

private:
  const QlmDicomSeries& Series;
  int First = 0;
  int Last = 0;
  QlmDicomVolume Volume;
  std::vector<std::string> Warnings;
  std::string Error;
};
