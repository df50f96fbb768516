#pragma once
// The window's side of the reading process (QlmImportServer): each scan and
// each read starts QuorvantileImport --dicom-serve in a process group of its
// own, so that the DICOM library's child processes are forked there and
// never from the window's threaded process. Progress comes back on the
// calling thread; "Cancelar", a process that dies or one that falls silent
// stops the group and throws, the window never waiting on it.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomMessages.h"
#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolume.h"
#include "importer/QlmImportWire.h"

class QlmImportClient {
public:
  // `program` is QuorvantileImport; `silence` the most it may say nothing.
  explicit QlmImportClient(std::string program, std::chrono::seconds silence = QlmDicomLimits::Silence)
      : Program(std::move(program)), Silence(silence) {}

  // As QlmDicomScanner::Scan with `progress` and `cancel` (either may be
  // empty); throws QlmImportRefusal with the reading's refusal, QlmDicomError
  // when cancelled or the process is lost,
  // QlmDicomIsolation::ProgramFault with its message where the program's
  // own code failed in a child, and QlmDicomIsolation::SanitizerReport where
  // the sanitizers reported an error in the reading process or its children
  // (both the program's fault).
  std::vector<QlmDicomSeries> Scan(const std::vector<std::string>& inputs, QlmDicomMessages& messages,
                                   const std::function<void(double)>& progress, const std::atomic<bool>* cancel) const;
  // As QlmImportConversion::ReadSlices; throws QlmImportRefusal with the
  // reading's refusal (the files damaged, no volume), QlmDicomError when
  // cancelled or the process is lost, std::bad_alloc, or ProgramFault and
  // SanitizerReport as Scan does.
  QlmDicomVolume Read(const QlmDicomSeries& series, int first, int last, const std::function<void(double)>& progress,
                      const std::atomic<bool>* cancel) const;

private:
  // What the failures of one kind of request say.
  struct Words {
    const char* Mode;       // "scan" or "read"
    const char* Cancelled;  // the user stopped it
    const char* Stopped;    // the start of a sentence: the process was lost
  };
  // Runs the process on `request`, `voxels` (or -1) as its shared file,
  // until its answer; returns the answer's packet, its kind read off.
  QlmDicomPacket Call(const Words& words, const QlmDicomPacket& request, int voxels,
                      const std::function<void(double)>& progress, const std::atomic<bool>* cancel) const;

  std::string Program;
  std::chrono::seconds Silence;
};
