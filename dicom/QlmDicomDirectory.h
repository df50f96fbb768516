#pragma once
// What a DICOMDIR names: the files its records name that exist within its
// folder, each name matched ignoring case as a CD's upper-case names may
// not be; and what it names that is not followed (a file missing, a name
// leading out of its folder, an image's record naming no file or the
// DICOMDIR itself), each a sentence naming the file or the record. Follows
// names to files below its folder only.
#include <gdcmDataSet.h>

#include <string>
#include <vector>

class QlmDicomDirectory {
public:
  // The records of DICOMDIR `path`, whose data set is `ds`.
  static QlmDicomDirectory Read(const std::string& path, const gdcm::DataSet& ds);

  std::vector<std::string> Files;
  std::vector<std::string> Messages;
};
