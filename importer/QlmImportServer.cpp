/*
 * Serves one scan or read request in the reading process. The whole request is read from standard
 * input, handled by Scan or Read, and answered on standard output: progress frames, then one
 * result frame. Errors while serving become Refused, NoMemory or Fault answers, so the window gets
 * a result unless the sanitizers reported or the output could not be written. A read's voxels go
 * to descriptor 3 in parts, and only their count travels in the result.
 */
#include "importer/QlmImportServer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomSanitizer.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomSeries.h"
#include "importer/QlmImportConversion.h"
#include "importer/QlmImportWire.h"
#include "platform/QlmDescriptor.h"

namespace {

using Kind = QlmImportWire::Kind;

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[1 << 16];
  // Reads until end of file, so the request is whole only once the window closes its end of
  // standard input; an interrupted read is retried.
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::runtime_error("QlmImportServer: the request could not be read");
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return bytes;
}

// A window that reads no more has gone: so does the reading process.
void WriteAll(int fd, const char* bytes, size_t length, off_t offset = -1) {
  // Exit status 3 ends the process at once when its output can no longer be written.
  if (!QlmDescriptor::WriteAll(fd, bytes, length, offset)) _exit(3);
}

void Send(Kind kind, const QlmDicomPacket& packet) {
  const std::string frame = QlmImportWire::Frame(kind, packet);
  WriteAll(STDOUT_FILENO, frame.data(), frame.size());
}

void SendProgress(double part) {
  QlmDicomPacket packet;
  packet.Put(part);
  Send(Kind::Progress, packet);
}

// The voxels into the shared file, a part at a time; each part's memory is
// given back once written, so that the volume is never held twice: the
// volume is spent.
void SendVoxels(QlmVoxelBuffer& voxels) {
  // Part counts 16-bit voxels, so the byte limit is divided by the element size.
  constexpr size_t Part = QlmDicomLimits::VoxelPartBytes / sizeof(uint16_t);
  for (size_t first = 0; first < voxels.size(); first += Part) {
    const size_t count = std::min(Part, voxels.size() - first);
    // Each part is written at its own byte offset in the shared file, so the file holds the voxels
    // in the volume's order.
    WriteAll(QlmImportWire::VoxelFd, reinterpret_cast<const char*>(voxels.data() + first), count * sizeof(uint16_t),
             static_cast<off_t>(first * sizeof(uint16_t)));
    voxels.Release(first, count);
  }
}

}  // namespace

int QlmImportServer::Run(const std::string& mode) {
  if (mode != "scan" && mode != "read") return 2;
  QlmDicomPacket answer;
  // The result kind is set up front; the catch that handles an error replaces it.
  Kind kind = mode == "scan" ? Kind::Scanned : Kind::Volume;
  try {
    const std::string request = ReadAll(STDIN_FILENO);
    answer = QlmDicomPacket(mode == "scan" ? Scan(request) : Read(request));
  } catch (const QlmDicomError& error) {
    kind = Kind::Refused;
    answer = QlmDicomPacket();
    answer.Put(std::string(error.what()));
  } catch (const std::bad_alloc&) {
    kind = Kind::NoMemory;
    answer = QlmDicomPacket();
  } catch (const QlmDicomIsolation::SanitizerReport&) {
    // A sanitizer report sends no answer at all: the exit status alone tells the window.
    return QlmDicomSanitizer::ReportedStatus;
  } catch (const QlmDicomIsolation::ProgramFault& fault) {
    kind = Kind::Fault;
    answer = QlmDicomPacket();
    answer.Put(std::string(fault.what()));
  } catch (const std::exception&) {
    kind = Kind::Refused;
    answer = QlmDicomPacket();
    answer.Put(std::string("A leitura dos arquivos DICOM falhou."));
  }
  Send(kind, answer);
  return 0;
}

std::string QlmImportServer::Scan(const std::string& request) {
  QlmDicomPacket in(request);
  std::vector<std::string> inputs;
  in.Get(inputs);
  QlmDicomScanner scanner;
  scanner.SetProgress(SendProgress);
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> found = scanner.Scan(inputs, messages);
  QlmDicomPacket out;
  out.Put(messages.GetItems());
  out.Put(found.size());
  for (const QlmDicomSeries& series : found) QlmImportWire::Put(out, series);
  return out.GetBytes();
}

std::string QlmImportServer::Read(const std::string& request) {
  QlmDicomPacket in(request);
  QlmDicomSeries series;
  QlmImportWire::Get(in, series);
  int first = 0, last = 0;
  in.Get(first);
  in.Get(last);
  QlmDicomVolume volume = QlmImportConversion::ReadSlices(series, first, last, SendProgress, nullptr);
  SendVoxels(volume.Voxels);
  QlmDicomPacket out;
  // Only the geometry, the warnings and the voxel count travel in this answer; the voxels are
  // already in the shared file.
  out.Put(volume.Dimensions);
  out.Put(volume.Spacing);
  out.Put(volume.Origin);
  out.Put(volume.Warnings);
  out.Put(volume.Voxels.size());
  return out.GetBytes();
}
