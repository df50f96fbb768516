#include "dicom/QlmDicomScanner.h"

#include "dicom/QlmDicomDirectory.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomFileHeader.h"
#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomSeriesSplitter.h"
#include "dicom/QlmDicomText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Why a folder or an input cannot be read, in the messages' words.
std::string Unreadable(const std::error_code& error) {
  switch (error.value()) {
    case EACCES:
    case EPERM:
      return "não há permissão para lê-la";
    case ENAMETOOLONG:
      return "seu caminho é longo demais para o sistema";
    default:
      return "o sistema recusou a leitura: erro " + std::to_string(error.value());
  }
}

// Adds the regular files below a folder to `files`, sorted by path; each
// folder that cannot be read is said. False when one could not be read.
bool FilesBelow(const fs::path& folder, std::vector<std::string>& files, QlmDicomMessages& messages) {
  bool whole = true;
  std::vector<fs::path> folders{folder};
  while (!folders.empty()) {
    const fs::path current = std::move(folders.back());
    folders.pop_back();
    std::error_code error;
    for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
      std::error_code kind;
      if (!it->is_symlink(kind) && it->is_directory(kind))
        folders.push_back(it->path());
      else if (it->is_regular_file(kind))
        files.push_back(it->path().string());
    }
    if (error) messages.Add("A pasta " + current.string() + " não pode ser lida (" + Unreadable(error) + ").");
    whole = whole && !error;
  }
  std::sort(files.begin(), files.end());
  return whole;
}

// Reads the headers of the files side by side, each in a child process: a
// file that makes the DICOM library abort or hang is skipped and said; an
// abort or exception of the program's own code is its fault (ProgramFault);
// a file whose children signals from outside keep stopping stops the scan
// (QlmDicomError).
// read() follows each file; cancelled() is asked between them as
// QlmDicomIsolation::Run asks it.
std::vector<QlmDicomFileHeader> ReadHeaders(const std::vector<std::string>& files, const std::function<void()>& read,
                                            const std::function<bool()>& cancelled) {
  std::vector<QlmDicomFileHeader> headers(files.size());
  QlmDicomIsolation::Run(
      static_cast<int>(files.size()),
      [&files](int i) {
        std::error_code error;
        QlmDicomIsolation::LimitMemory(QlmDicomLimits::HeaderMemory(static_cast<double>(fs::file_size(files[i], error))));
        return QlmDicomFileHeader::Read(files[i]).ToBytes();
      },
      [&](int i, QlmDicomIsolation::Status status, std::string& bytes) {
        if (status == QlmDicomIsolation::Status::Faulted)
          throw QlmDicomIsolation::ProgramFault("A leitura do arquivo " + files[i] + " " +
                                                QlmDicomText::StoppedByTheProgram + ".");
        if (status == QlmDicomIsolation::Status::Killed)
          throw QlmDicomError("A leitura do arquivo " + files[i] + " " + QlmDicomText::StoppedFromOutside + ".");
        if (status == QlmDicomIsolation::Status::Done) {
          headers[i] = QlmDicomFileHeader::FromBytes(bytes);
        } else {
          headers[i].Reason = "O arquivo " + files[i] + " está danificado (" +
                              (status == QlmDicomIsolation::Status::TimedOut ? "sua leitura passou do tempo limite"
                                                                             : "sua leitura falhou") +
                              ") e foi ignorado.";
        }
        // A file whose header was not read whole may be of any series.
        if (status != QlmDicomIsolation::Status::Done) headers[i].Series.LeftOut = {headers[i].Reason};
        read();
      },
      cancelled);
  return headers;
}

class FileCollector {
public:
  FileCollector(QlmDicomMessages& messages, const std::function<void(double)>& progress,
                const std::atomic<bool>* cancel)
      : Messages(messages), Progress(progress), Cancel(cancel) {}

  void AddInput(const std::string& input) {
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    if (fs::is_directory(status)) {
      std::vector<std::string> files;
      if (FilesBelow(input, files, this->Messages) && files.empty())
        this->Messages.Add("A pasta " + input + " não tem nenhum arquivo.");
      for (const std::string& file : files) this->AddFile(file);
    } else if (fs::exists(status)) {
      // Not a regular file (a FIFO, a device): the header's reading says so without opening it.
      this->AddFile(input);
    } else if (status.type() == fs::file_type::not_found) {
      this->Messages.Add("A entrada " + input + " não foi encontrada.");
    } else {
      this->Messages.Add("A entrada " + input + " não pode ser lida (" + Unreadable(error) + ").");
    }
  }

  // Whether `file` is new to the scan.
  bool AddFile(const std::string& file) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(file, error);
    if (!this->Seen.insert(error ? fs::path(file) : canonical).second) return false;
    this->Files.push_back(file);
    return true;
  }

  // What the DICOMDIR files said of the series.
  const std::vector<QlmDicomDirectory::Record>& GetRecords() const { return this->Records; }

  // Reads every file collected, following the DICOMDIR files to the files
  // they name; the image headers found, with those of the images skipped
  // that name their series, in the order of the files.
  std::vector<QlmDicomFileHeader> ReadAll() {
    std::vector<QlmDicomFileHeader> images;
    size_t done = 0;
    size_t read = 0;
    const auto report = [&] {
      if (this->Progress) this->Progress(static_cast<double>(read) / this->Files.size());
    };
    const auto cancelled = [&] {
      report();
      return this->Cancel && this->Cancel->load();
    };
    while (done < this->Files.size()) {
      const std::vector<std::string> batch(this->Files.begin() + done, this->Files.end());
      done = this->Files.size();
      std::vector<QlmDicomFileHeader> headers = ReadHeaders(
          batch,
          [&] {
            ++read;
            report();
          },
          cancelled);
      if (this->Cancel && this->Cancel->load()) throw QlmDicomError(QlmDicomScanner::Cancelled);
      for (size_t i = 0; i < headers.size(); ++i) {
        QlmDicomFileHeader& header = headers[i];
        if (!this->OfItsSeries(batch[i], header)) continue;
        if (header.FileKind == QlmDicomFileHeader::Kind::Image) {
          // Frames of an image left out of its series.
          for (const std::string& leftOut : header.Series.LeftOut) this->Messages.Add(leftOut);
          images.push_back(std::move(header));
        } else if (header.FileKind == QlmDicomFileHeader::Kind::Directory) {
          this->AddDirectory(header);
        } else {
          this->Messages.Add(header.Reason);
        }
        // A skipped image of a series said, or of no series it says.
        if (header.FileKind == QlmDicomFileHeader::Kind::Skipped &&
            (!header.Series.SeriesInstanceUid.empty() || !header.Series.LeftOut.empty()))
          images.push_back(std::move(header));
      }
    }
    return images;
  }

private:
  void AddDirectory(const QlmDicomFileHeader& header) {
    for (const std::string& file : header.Directory.Files) this->AddFile(file);
    for (const QlmDicomDirectory::Record& record : header.Directory.Records) {
      if (record.What != QlmDicomDirectory::Record::Kind::Unnamed) {
        this->Messages.Add(record.Said);
        this->Records.push_back(record);
      } else if (this->Unnamed.count(record.Name) || this->AddFile(record.Name)) {
        this->Unnamed.emplace(record.Name, record);
      }
    }
  }

  // Whether the header of `file` is kept: a file that no DICOMDIR record
  // names, read for the series beside whose files it stands, only when it
  // is an image of one of them, said.
  bool OfItsSeries(const std::string& file, QlmDicomFileHeader& header) {
    const auto [first, last] = this->Unnamed.equal_range(file);
    if (first == last) return true;
    const auto its = std::find_if(first, last, [&header](const auto& unnamed) {
      return unnamed.second.SeriesUid == header.Series.SeriesInstanceUid;
    });
    if (header.FileKind != QlmDicomFileHeader::Kind::Image || its == last) return false;
    const QlmDicomDirectory::Record& record = its->second;
    this->Messages.Add(record.Said);
    header.Series.Warnings.push_back(record.Said);
    return true;
  }

  QlmDicomMessages& Messages;
  const std::function<void(double)>& Progress;
  const std::atomic<bool>* Cancel;
  std::vector<std::string> Files;
  std::set<fs::path> Seen;
  std::vector<QlmDicomDirectory::Record> Records;
  std::multimap<std::string, QlmDicomDirectory::Record> Unnamed;
};

// Adds the texts of `more` that `texts` lacks.
void Merge(std::vector<std::string>& texts, const std::vector<std::string>& more) {
  for (const std::string& text : more)
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

void Append(QlmDicomSeries& series, QlmDicomSeries&& more) {
  series.Frames.insert(series.Frames.end(), more.Frames.begin(), more.Frames.end());
  series.Files.insert(series.Files.end(), more.Files.begin(), more.Files.end());
  Merge(series.CharacterWarnings, more.CharacterWarnings);
  Merge(series.Warnings, more.Warnings);
  series.LeftOut.insert(series.LeftOut.end(), more.LeftOut.begin(), more.LeftOut.end());
  series.LeftOutFrames.insert(series.LeftOutFrames.end(), more.LeftOutFrames.begin(), more.LeftOutFrames.end());
}

// Adds the files left out of a series (`skipped`, of one Acquisition
// Number) to the part of the series that is their acquisition, or to each
// part when none is.
void AppendToItsParts(std::vector<QlmDicomSeries>& parts, const QlmDicomSeries& skipped) {
  const auto its = std::find_if(parts.begin(), parts.end(), [&skipped](const QlmDicomSeries& part) {
    return part.Acquisition && part.Acquisition == skipped.Acquisition;
  });
  if (its != parts.end()) return Append(*its, QlmDicomSeries(skipped));
  for (QlmDicomSeries& part : parts) Append(part, QlmDicomSeries(skipped));
}

// Why `frame`, standing among the slices of series `one`, is left out of
// it: its header puts it in series `other`.
std::string StraySaid(const QlmDicomFrame& frame, const QlmDicomSeries& one, const QlmDicomSeries& other) {
  const int acquisition = one.Acquisition.value_or(0), its = other.Acquisition.value_or(0);
  const std::string among = acquisition ? "da aquisição " + std::to_string(acquisition) + " da série " : "da série ";
  const std::string where = other.SeriesInstanceUid != one.SeriesInstanceUid
                                ? "a põe em outra série, " + other.SeriesInstanceUid
                                : "lhe dá outro número de aquisição (" + (its ? std::to_string(its) : "nenhum") + ")";
  return "A imagem " + frame.File + " está entre as imagens " + among + one.SeriesInstanceUid + ", mas seu cabeçalho " +
         where + "; ela ficou fora do volume.";
}

// Names, in each series, the frames that stand where one of its slices is
// missing but that their header puts in another series or acquisition of
// the study (a damaged UID or Acquisition Number): of its stack, in a part
// of too few frames to form a volume of its own.
void NameStrays(std::vector<QlmDicomSeries>& series, QlmDicomMessages& messages) {
  for (QlmDicomSeries& one : series) {
    if (one.Frames.size() < 3 || !(one.VoxelSize[2] > 0)) continue;
    const QlmDicomFrame& reference = QlmDicomGeometry::Reference(one.Frames);
    const std::array<double, 3> normal = reference.Normal();
    std::vector<double> distances;
    for (const QlmDicomFrame& frame : one.Frames) distances.push_back(frame.Along(normal));
    std::sort(distances.begin(), distances.end());
    // Between two of the slices, half a step or more from either.
    const auto inAGap = [&](double along) {
      const auto above = std::upper_bound(distances.begin(), distances.end(), along);
      return above != distances.begin() && above != distances.end() &&
             std::min(along - *(above - 1), *above - along) >= one.VoxelSize[2] / 2;
    };
    for (const QlmDicomSeries& other : series) {
      if (&other == &one || other.Frames.size() >= 3 || other.StudyInstanceUid != one.StudyInstanceUid) continue;
      for (const QlmDicomFrame& frame : other.Frames) {
        if (!QlmDicomGeometry::SameStack(frame, reference) || !inAGap(frame.Along(normal))) continue;
        const std::string said = StraySaid(frame, one, other);
        messages.Add(said);
        one.LeftOut.push_back(said);
        one.LeftOutFrames.push_back(frame);
      }
    }
  }
}

// Sorts the frames and fills what the frames say of the whole series.
void Complete(QlmDicomSeries& series) {
  QlmDicomGeometry::Sort(series.Frames);
  series.Files.clear();
  std::set<std::string> listed;
  for (const QlmDicomFrame& frame : series.Frames)
    if (listed.insert(frame.File).second) series.Files.push_back(frame.File);
  series.Slices = static_cast<int>(series.Frames.size());
  const QlmDicomFrame& reference = QlmDicomGeometry::Reference(series.Frames);
  series.Columns = reference.Columns;
  series.Rows = reference.Rows;
  series.VoxelSize = {reference.PixelSpacing[1], reference.PixelSpacing[0], QlmDicomGeometry::SliceSpacing(series.Frames)};
}

}  // namespace

std::vector<QlmDicomSeries> QlmDicomScanner::Scan(const std::vector<std::string>& inputs, QlmDicomMessages& messages) {
  // Loaded once here, the library's dictionaries are the children's too.
  QlmDicomLibrary::Initialize();
  FileCollector collector(messages, this->Progress, this->Cancel);
  for (const std::string& input : inputs) collector.AddInput(input);
  std::map<std::string, QlmDicomSeries> byUid;
  std::map<std::string, std::vector<QlmDicomSeries>> leftOut;
  for (QlmDicomFileHeader& header : collector.ReadAll()) {
    if (header.FileKind == QlmDicomFileHeader::Kind::Skipped) {
      leftOut[header.Series.SeriesInstanceUid].push_back(std::move(header.Series));
      continue;
    }
    // A file without a series UID is a series of its own.
    const std::string key = header.Series.SeriesInstanceUid.empty() ? "\x01" + header.Series.Files.front()
                                                                     : header.Series.SeriesInstanceUid;
    const auto found = byUid.find(key);
    if (found == byUid.end())
      byUid.emplace(key, std::move(header.Series));
    else
      Append(found->second, std::move(header.Series));
  }
  std::vector<QlmDicomSeries> series;
  for (auto& [uid, one] : byUid) {
    QlmDicomDirectory::Carry(collector.GetRecords(), one);
    std::vector<QlmDicomSeries> parts = QlmDicomSeriesSplitter::Split(std::move(one), messages);
    for (QlmDicomSeries& skipped : leftOut[uid]) AppendToItsParts(parts, skipped);
    for (QlmDicomSeries& part : parts) {
      Complete(part);
      series.push_back(std::move(part));
    }
  }
  // A file left out that says no series may be any series': each names it.
  for (QlmDicomSeries& one : series)
    for (const QlmDicomSeries& unknown : leftOut[""]) Merge(one.LeftOut, unknown.LeftOut);
  NameStrays(series, messages);
  std::stable_sort(series.begin(), series.end(), [](const QlmDicomSeries& a, const QlmDicomSeries& b) {
    return std::tie(a.StudyDate, a.SeriesNumber, a.SeriesInstanceUid, a.Acquisition) <
           std::tie(b.StudyDate, b.SeriesNumber, b.SeriesInstanceUid, b.Acquisition);
  });
  return series;
}
