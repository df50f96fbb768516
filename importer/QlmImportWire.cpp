/*
 * Frames packets for the pipe between the window and its reading process, and takes them apart
 * again. Each frame starts with a 64-bit length that covers the kind byte and the packet. A reader
 * can therefore buffer partial input and call Take until it returns false.
 */
#include "importer/QlmImportWire.h"

#include <cstring>

#include "dicom/QlmDicomFileHeader.h"
#include "dicom/QlmDicomSeries.h"

std::string QlmImportWire::Frame(Kind kind, const QlmDicomPacket& packet) {
  QlmDicomPacket frame;
  // Example: a 10-byte packet gives a length of 11, since the kind takes one byte.
  frame.Put(static_cast<uint64_t>(sizeof kind + packet.GetBytes().size()));
  frame.Put(kind);
  return frame.GetBytes() + packet.GetBytes();
}

bool QlmImportWire::Take(std::string& buffer, Kind& kind, QlmDicomPacket& packet) {
  uint64_t length = 0;
  if (buffer.size() < sizeof length) return false;
  std::memcpy(&length, buffer.data(), sizeof length);
  if (length < sizeof kind) throw std::out_of_range("QlmImportWire: frame without a kind");
  if (buffer.size() - sizeof length < length) return false;
  std::memcpy(&kind, buffer.data() + sizeof length, sizeof kind);
  // The kinds run from Progress to Fault in order, so any value above Fault is no known kind.
  if (kind > Kind::Fault) throw std::out_of_range("QlmImportWire: unknown kind");
  packet = QlmDicomPacket(buffer.substr(sizeof length + sizeof kind, length - sizeof kind));
  // Only the frame taken is erased; bytes of a following frame stay in the buffer for the next
  // call.
  buffer.erase(0, sizeof length + length);
  return true;
}

void QlmImportWire::Put(QlmDicomPacket& packet, const QlmDicomSeries& series) {
  // The header's bytes carry the series as one file gives it; the counts
  // over its files follow.
  QlmDicomFileHeader header;
  header.FileKind = QlmDicomFileHeader::Kind::Image;
  header.Series = series;
  packet.Put(header.ToBytes());
  packet.Put(series.Slices);
  packet.Put(series.VoxelSize);
}

void QlmImportWire::Get(QlmDicomPacket& packet, QlmDicomSeries& series) {
  std::string bytes;
  packet.Get(bytes);
  series = QlmDicomFileHeader::FromBytes(bytes).Series;
  packet.Get(series.Slices);
  packet.Get(series.VoxelSize);
}
