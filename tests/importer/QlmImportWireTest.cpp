// What the import window and its reading process send each other: a series
// comes back whole, frames come back whole however the pipe cuts them, and
// damaged bytes are refused with std::out_of_range, never read past.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "dicom/QlmDicomSeries.h"
#include "importer/QlmImportWire.h"

using Kind = QlmImportWire::Kind;

namespace {

// Sets every field of a series to a value of its own, so that a field lost or swapped on the wire
// shows as a mismatch; the two frames differ in FrameIndex, z position (0 and 0.5) and Intercept
// (-1024 and -1025), so that frames that are reordered or duplicated also fail the checks.
QlmDicomSeries TwoFrameSeries() {
  QlmDicomSeries series;
  series.SeriesInstanceUid = "1.2.3.4";
  series.StudyInstanceUid = "1.2.3";
  series.PatientName = "Conceição Maria";
  series.PatientId = "P-7";
  series.StudyDate = "20240315";
  series.Modality = "CT";
  series.SeriesDescription = "mandíbula";
  series.Institution = "Clínica";
  series.Manufacturer = "Fabricante";
  series.Model = "Modelo 3";
  series.SeriesNumber = 4;
  series.Acquisition = 2;
  series.Columns = 256;
  series.Rows = 200;
  series.Slices = 2;
  series.VoxelSize = {0.25, 0.3, 0.5};
  series.TransferSyntax = "JPEG-LS Lossless Image Compression";
  series.Files = {"/exame/a.dcm"};
  series.CharacterWarnings = {"nome do paciente"};
  series.Warnings = {"Os 2 quadros do arquivo /exame/a.dcm não dizem suas posições."};
  for (int i = 0; i < 2; ++i) {
    QlmDicomFrame frame;
    frame.File = "/exame/a.dcm";
    frame.FrameIndex = i;
    frame.Rows = 200;
    frame.Columns = 256;
    frame.Position = {-10.5, 20.25, 0.5 * i};
    frame.Orientation = {1, 0, 0, 0, 0.96, -0.26};
    frame.PixelSpacing = {0.3, 0.25};
    frame.Slope = 1.5;
    frame.Intercept = -1024 - i;
    frame.Acquisition = 2;
    series.Frames.push_back(frame);
  }
  // One left-out message and one left-out frame with only File and Position set, the two fields
  // the round trip checks for it.
  series.LeftOut = {
      "O arquivo /exame/b.dcm está danificado (a escala dos valores, 0, está fora do que um aparelho grava) "
      "e foi ignorado."};
  QlmDicomFrame left;
  left.File = "/exame/b.dcm";
  left.Position = {-10.5, 20.25, 0.25};
  series.LeftOutFrames = {left};
  return series;
}

}  // namespace

TEST(QlmImportWireTest, ASeriesComesBackWithEveryFieldAndFrame) {
  const QlmDicomSeries sent = TwoFrameSeries();
  QlmDicomPacket packet;
  QlmImportWire::Put(packet, sent);
  QlmDicomSeries got;
  // The received packet is built from the raw bytes alone, as the other process would get them, so
  // Get cannot draw on anything but what Put wrote.
  QlmDicomPacket received(packet.GetBytes());
  QlmImportWire::Get(received, got);
  // The eleven string fields, compared through pointers to members.
  for (auto field : {&QlmDicomSeries::SeriesInstanceUid, &QlmDicomSeries::StudyInstanceUid, &QlmDicomSeries::PatientName,
                     &QlmDicomSeries::PatientId, &QlmDicomSeries::StudyDate, &QlmDicomSeries::Modality,
                     &QlmDicomSeries::SeriesDescription, &QlmDicomSeries::Institution, &QlmDicomSeries::Manufacturer,
                     &QlmDicomSeries::Model, &QlmDicomSeries::TransferSyntax})
    EXPECT_EQ(got.*field, sent.*field);
  EXPECT_EQ(got.SeriesNumber, 4);
  EXPECT_EQ(got.Acquisition, 2);
  EXPECT_EQ(got.Columns, 256);
  EXPECT_EQ(got.Rows, 200);
  EXPECT_EQ(got.Slices, 2);
  EXPECT_EQ(got.VoxelSize, sent.VoxelSize);
  EXPECT_EQ(got.Files, sent.Files);
  EXPECT_EQ(got.CharacterWarnings, sent.CharacterWarnings);
  EXPECT_EQ(got.Warnings, sent.Warnings);
  EXPECT_EQ(got.LeftOut, sent.LeftOut);
  ASSERT_EQ(got.LeftOutFrames.size(), 1u);
  EXPECT_EQ(got.LeftOutFrames[0].File, "/exame/b.dcm");
  EXPECT_EQ(got.LeftOutFrames[0].Position, sent.LeftOutFrames[0].Position);
  ASSERT_EQ(got.Frames.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const QlmDicomFrame &a = got.Frames[i], &b = sent.Frames[i];
    EXPECT_EQ(a.File, b.File);
    EXPECT_EQ(a.FrameIndex, b.FrameIndex);
    EXPECT_EQ(a.Rows, b.Rows);
    EXPECT_EQ(a.Columns, b.Columns);
    EXPECT_EQ(a.Position, b.Position);
    EXPECT_EQ(a.Orientation, b.Orientation);
    EXPECT_EQ(a.PixelSpacing, b.PixelSpacing);
    EXPECT_EQ(a.Slope, b.Slope);
    EXPECT_EQ(a.Intercept, b.Intercept);
    EXPECT_EQ(a.Acquisition, b.Acquisition);
  }
}

// Two frames read a byte at a time: each is taken once it is whole, in order.
TEST(QlmImportWireTest, FramesAreTakenWholeHoweverTheBytesArrive) {
  // The progress packet holds a single double; the answer holds a whole series, so the second
  // frame is far longer than the first.
  QlmDicomPacket progress, answer;
  progress.Put(0.25);
  QlmImportWire::Put(answer, TwoFrameSeries());
  // Frames are concatenated, Progress first, so the order they are taken in is checked as well as
  // their content.
  const std::string bytes = QlmImportWire::Frame(Kind::Progress, progress) + QlmImportWire::Frame(Kind::Scanned, answer);
  std::string buffer;
  std::vector<std::pair<Kind, std::string>> taken;
  // One byte at a time is pushed; after each byte the inner loop takes every frame that has become
  // whole, and Take answers false while the buffer holds only part of one.
  for (char byte : bytes) {
    buffer += byte;
    Kind kind;
    for (QlmDicomPacket packet; QlmImportWire::Take(buffer, kind, packet);) taken.emplace_back(kind, packet.GetBytes());
  }
  // Take removes the bytes of each frame it takes, so nothing is left once both are taken.
  EXPECT_TRUE(buffer.empty());
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], std::make_pair(Kind::Progress, progress.GetBytes()));
  EXPECT_EQ(taken[1], std::make_pair(Kind::Scanned, answer.GetBytes()));
}

TEST(QlmImportWireTest, DamagedBytesAreRefusedNotReadPast) {
  // Builds a raw frame as the test expects Take to read it: an 8-byte length in this machine's
  // byte order, one kind byte, then the rest.
  const auto frame = [](uint64_t length, uint8_t kind, const std::string& rest) {
    std::string bytes(sizeof length, '\0');
    std::memcpy(bytes.data(), &length, sizeof length);
    return bytes + static_cast<char>(kind) + rest;
  };
  QlmDicomPacket whole;
  QlmImportWire::Put(whole, TwoFrameSeries());
  const std::string series = whole.GetBytes();
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  // A whole frame whose kind is 0 or an unknown 200 must throw instead of being handed back as
  // some kind.
  const Case frames[] = {
      {"no kind", frame(0, 0, "")},
      {"unknown kind", frame(1, 200, "")},
  };
  for (const Case& c : frames) {
    std::string buffer = c.Bytes;
    Kind kind;
    QlmDicomPacket packet;
    EXPECT_THROW(QlmImportWire::Take(buffer, kind, packet), std::out_of_range) << c.Name;
  }
  // A length beyond what came is a frame not yet whole.
  std::string longer = frame(UINT64_MAX, 0, "abc");
  Kind kind;
  QlmDicomPacket packet;
  // Kind 0 throws in a whole frame, yet here Take returns false, so the length is weighed before
  // the kind is looked at; a length of UINT64_MAX can never be met by the three bytes that came.
  EXPECT_FALSE(QlmImportWire::Take(longer, kind, packet));

  // A series packet cut inside its first 40 bytes, one cut by its last 4 bytes, and one with eight
  // 0xff bytes in front of it.
  const Case packets[] = {
      {"cut in the header's bytes", series.substr(0, 40)},
      {"cut after the header", series.substr(0, series.size() - 4)},
      {"header longer than the packet", std::string(8, '\xff') + series},
  };
  for (const Case& c : packets) {
    // Each damaged packet must make Get throw std::out_of_range rather than read beyond its bytes.
    QlmDicomPacket damaged(c.Bytes);
    QlmDicomSeries got;
    EXPECT_THROW(QlmImportWire::Get(damaged, got), std::out_of_range) << c.Name;
  }
}
