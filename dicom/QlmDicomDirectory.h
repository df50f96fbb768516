#pragma once
// What a DICOMDIR names: the files its records name that exist within its
// folder, each name matched ignoring case as a CD's upper-case names may
// not be; and what it names that is not followed (a file missing, a name
// leading out of its folder, an image's record naming no file or the
// DICOMDIR itself) or that several records name, each a sentence naming
// the file or the records; and the files that no record names beside those
// of a series, which may be that series'. Follows names to files below its
// folder only.
// A record stands below the last record before it of the level above
// (PATIENT, STUDY, SERIES), as the writers order them: a series' images
// after the series' record, which gives their Series Instance UID.
#include "dicom/QlmDicomSeries.h"

#include <gdcmDataSet.h>

#include <string>
#include <vector>

class QlmDicomDirectory {
public:
  // What records say that the series below them must carry: a sentence
  // naming the file or the records, and the Series Instance UID of their
  // series record (empty when they stand below none).
  struct Record {
    enum class Kind {
      LeftOut,     // an image not followed
      NamedAgain,  // a file several records name
      Unnamed,     // a file that no record names, in a folder of the series' files: maybe one of them
    };
    Kind What = Kind::LeftOut;
    std::string Said;
    std::string SeriesUid;
    // LeftOut: the image's Instance Number (0 when not given), and how the
    // gap it leaves names it (the file missing, or the record). Unnamed: the file.
    int Instance = 0;
    std::string Name;
  };

  // The records of DICOMDIR `path`, whose data set is `ds`.
  static QlmDicomDirectory Read(const std::string& path, const gdcm::DataSet& ds);

  // Gives `series` what the LeftOut and NamedAgain `records` of its Series
  // Instance UID say: their sentences to its LeftOut and its Warnings; and
  // each image left out to its LeftOutFrames, halfway between the files
  // whose Instance Numbers its own lies between, where the numbers of the
  // series' files rise or fall along the stack, so that the gap it leaves
  // names it.
  static void Carry(const std::vector<Record>& records, QlmDicomSeries& series);

  std::vector<std::string> Files;  // each once, in the records' order
  std::vector<Record> Records;
};
