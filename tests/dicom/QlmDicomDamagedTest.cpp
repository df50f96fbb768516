// Damaged files in a series of the head CT, in each kind of pixel data:
// cut short, lying dimensions, pixel data lengths that lie, bytes flipped,
// positions, spacings and rescales that no scanner writes.
// The scan and the read end with a volume or with a message naming the
// damaged file; never a crash, a hang or a huge allocation (the sanitized
// build runs this corpus).
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmCorpusPart.h"
#include "QlmJawRegion.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

namespace fs = std::filesystem;

namespace {

using QlmBytes::Bytes;

// The position of an explicit-VR element's value: its tag (group, element
// little-endian) and VR, then the length field of `lengthBytes`.
size_t ValueOffset(const Bytes& bytes, uint16_t group, uint16_t element, const char* vr, size_t lengthBytes) {
  const uint8_t pattern[6] = {static_cast<uint8_t>(group), static_cast<uint8_t>(group >> 8), static_cast<uint8_t>(element),
                              static_cast<uint8_t>(element >> 8), static_cast<uint8_t>(vr[0]), static_cast<uint8_t>(vr[1])};
  const auto found = std::search(bytes.begin(), bytes.end(), pattern, pattern + 6);
  if (found == bytes.end()) return 0;
  return static_cast<size_t>(found - bytes.begin()) + 6 + (lengthBytes == 4 ? 2 : 0) + lengthBytes;
}

// Writes `value` at `offset`; nothing when the element was not found (0).
template <typename T>
void Patch(Bytes& bytes, size_t offset, T value) {
  if (offset == 0 || offset > bytes.size() || bytes.size() - offset < sizeof value) return;
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

struct Damage {
  std::string Name;
  std::function<void(Bytes&)> Apply;
  // Whether a volume must never hold the damaged file: its values would be wrong.
  bool NeverRead = false;
};

// The file with an element's value changed by dcmodify (dcmtk), which writes
// it back in its own transfer syntax: at the top level, or in the first
// frame's functional groups of a multi-frame file (`group`, its item's
// sequence and index), wherever the file holds it.
void Modify(Bytes& bytes, const std::string& element, const std::string& group, const std::string& value) {
  QlmTempDir folder;
  const std::string file = folder.File("damaged.dcm");
  QlmBytes::WriteFile(file, bytes);
  std::string command = "dcmodify -nb -imt -m '" + element + "=" + value + "'";
  if (!group.empty()) command += " -m '" + group + "." + element + "=" + value + "'";
  QlmCommandOutput(command + " '" + file + "'");
  bytes = QlmBytes::ReadFile(file);
}

// Values that no scanner writes, in otherwise sound files.
void AddUnwritableValues(std::vector<Damage>& damages) {
  const std::string perFrame = "(5200,9230)[0].(0020,9113)[0]";
  const std::string measures = "(5200,9229)[0].(0028,9110)[0]";
  const std::string rescale = "(5200,9229)[0].(0028,9145)[0]";
  const struct {
    const char* Name;
    std::string Element, Group, Value;
  } values[] = {
      {"image position 1e308", "(0020,0032)", perFrame, "1e308\\0\\0"},
      {"image position 1e12", "(0020,0032)", perFrame, "-122\\1e12\\-37"},
      {"pixel spacing 1e12", "(0028,0030)", measures, "1e12\\1e12"},
      {"rescale slope 0", "(0028,1053)", rescale, "0"},
      {"rescale slope 1e308", "(0028,1053)", rescale, "1e308"},
      {"rescale intercept -inf", "(0028,1052)", rescale, "-inf"},
      {"pixel representation 2", "(0028,0103)", "", "2"},
  };
  for (const auto& v : values)
    damages.push_back({v.Name, [v](Bytes& b) { Modify(b, v.Element, v.Group, v.Value); }, true});
}

std::vector<Damage> Damages(const Bytes& file) {
  std::vector<Damage> damages;
  for (double part : {0.05, 0.3, 0.6, 0.9, 0.999})
    damages.push_back({"cut at " + std::to_string(part), [part](Bytes& b) { b.resize(static_cast<size_t>(b.size() * part)); }});
  const size_t rows = ValueOffset(file, 0x0028, 0x0010, "US", 2);
  const size_t columns = ValueOffset(file, 0x0028, 0x0011, "US", 2);
  const size_t bits = ValueOffset(file, 0x0028, 0x0100, "US", 2);
  const size_t frames = ValueOffset(file, 0x0028, 0x0008, "IS", 2);
  const size_t pixels = ValueOffset(file, 0x7fe0, 0x0010, "OW", 4) ? ValueOffset(file, 0x7fe0, 0x0010, "OW", 4)
                                                                   : ValueOffset(file, 0x7fe0, 0x0010, "OB", 4);
  damages.push_back({"rows 65535", [=](Bytes& b) { Patch<uint16_t>(b, rows, 65535); }});
  damages.push_back({"rows 0", [=](Bytes& b) { Patch<uint16_t>(b, rows, 0); }});
  damages.push_back({"columns 65535 rows 65535", [=](Bytes& b) {
                       Patch<uint16_t>(b, rows, 65535);
                       Patch<uint16_t>(b, columns, 65535);
                     }});
  damages.push_back({"bits allocated 32", [=](Bytes& b) { Patch<uint16_t>(b, bits, 32); }});
  damages.push_back({"bits allocated 1", [=](Bytes& b) { Patch<uint16_t>(b, bits, 1); }});
  damages.push_back({"frames declared", [=](Bytes& b) { Patch<char>(b, frames, '9'); }});
  for (uint32_t length : {0u, 2u, 1000u, 0x7FFFFFF0u, 0xFFFFFFF0u})
    damages.push_back({"pixel data length " + std::to_string(length), [=](Bytes& b) { Patch<uint32_t>(b, pixels ? pixels - 4 : 0, length); }});
  AddUnwritableValues(damages);
  for (int seed = 0; seed < 16; ++seed)
    damages.push_back({"bytes flipped, seed " + std::to_string(seed), [=](Bytes& b) {
                         std::mt19937 random(seed);
                         // Half the seeds in the pixel data, half anywhere.
                         const size_t from = seed % 2 ? pixels : 0;
                         for (int i = 0; i < 8 && from < b.size(); ++i)
                           b[from + random() % (b.size() - from)] ^= static_cast<uint8_t>(1 + random() % 255);
                       }});
  return damages;
}

struct DamagedOutcome {
  bool Named = false;  // read with the damaged file, or a message names it
  bool Read = false;   // a volume holds the damaged file
};

// Scans `folder` and reads each series found.
DamagedOutcome ScanAndRead(const QlmTempDir& folder, const std::string& damaged, const QlmDicomVolumeReader& reader) {
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({folder.Path().string()}, messages);
  DamagedOutcome outcome;
  for (const std::string& message : messages.GetItems())
    outcome.Named = outcome.Named || message.find(damaged) != std::string::npos;
  for (const QlmDicomSeries& one : series) {
    try {
      const QlmDicomVolume volume = reader.Read(one);
      EXPECT_EQ(volume.Voxels.size(), static_cast<size_t>(volume.Dimensions[0]) * volume.Dimensions[1] * volume.Dimensions[2]);
      const bool holds = std::find(one.Files.begin(), one.Files.end(), damaged) != one.Files.end();
      outcome.Named = outcome.Named || holds;
      outcome.Read = outcome.Read || holds;
    } catch (const QlmDicomError& error) {
      outcome.Named = outcome.Named || std::string(error.what()).find(damaged) != std::string::npos;
    }
  }
  return outcome;
}

const char* const Syntaxes[] = {"plain", "rle", "jpeg-lossless", "jpegls", "j2k", "jpeg-12", "deflated", "bigendian"};
constexpr int Parts = 16;

class DamagedSeries : public testing::TestWithParam<int> {};

TEST_P(DamagedSeries, ends_in_a_volume_or_a_message_naming_the_file) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  const QlmCorpusPart part{GetParam(), Parts};
  std::vector<std::pair<std::string, Damage>> corpus;
  for (const char* syntax : Syntaxes)
    for (Damage& damage : Damages(QlmBytes::ReadFile(QlmJawRegion::Series(syntax) + "/slice01.dcm")))
      corpus.emplace_back(syntax, std::move(damage));
  for (size_t item = 0; item < corpus.size(); ++item) {
    if (!part.Holds(item, corpus.size())) continue;
    const auto& [syntax, damage] = corpus[item];
    SCOPED_TRACE(syntax + ": " + damage.Name);
    QlmTempDir folder;
    for (const char* name : {"slice00.dcm", "slice02.dcm"})
      fs::copy_file(QlmJawRegion::Series(syntax) + "/" + name, folder.Path() / name);
    Bytes bytes = QlmBytes::ReadFile(QlmJawRegion::Series(syntax) + "/slice01.dcm");
    damage.Apply(bytes);
    const std::string damaged = folder.File("slice01.dcm");
    QlmBytes::WriteFile(damaged, bytes);

    // Read whole, or refused or skipped naming the damaged file.
    const DamagedOutcome outcome = ScanAndRead(folder, damaged, QlmDicomVolumeReader());
    EXPECT_TRUE(outcome.Named);
    if (damage.NeverRead) {
      EXPECT_FALSE(outcome.Read);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedSeries, testing::Range(0, Parts), QlmCorpusPart::NameOf<Parts>);

// The Enhanced CT file, stored and compressed, read in ranges of 5 frames:
// a file cut short (the ranges past its end hold no frames), or whose
// header lies about the frames' size (each frame alone would fill it), is
// never read into a volume.
const char* const MultiFrameSyntaxes[] = {"multiframe", "multiframe-bigendian", "multiframe-j2k"};
constexpr int MultiFrameParts = 24;

class DamagedMultiFrame : public testing::TestWithParam<int> {};

TEST_P(DamagedMultiFrame, read_in_ranges_ends_in_a_volume_or_a_message_naming_the_file) {
  for (const char* syntax : MultiFrameSyntaxes)
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/" + syntax + "/enhanced.dcm");
  const QlmCorpusPart part{GetParam(), MultiFrameParts};
  std::vector<std::pair<std::string, Damage>> corpus;
  for (const char* syntax : MultiFrameSyntaxes)
    for (Damage& damage : Damages(QlmBytes::ReadFile(QlmJawRegion::Series(syntax) + "/enhanced.dcm")))
      corpus.emplace_back(syntax, std::move(damage));
  QlmDicomVolumeReader reader;
  reader.SetRangeBytes(5 * 256 * 256 * 2);
  for (size_t item = 0; item < corpus.size(); ++item) {
    if (!part.Holds(item, corpus.size())) continue;
    const auto& [syntax, damage] = corpus[item];
    SCOPED_TRACE(syntax + ": " + damage.Name);
    QlmTempDir folder;
    const Bytes original = QlmBytes::ReadFile(QlmJawRegion::Series(syntax) + "/enhanced.dcm");
    Bytes bytes = original;
    damage.Apply(bytes);
    const std::string damaged = folder.File("enhanced.dcm");
    QlmBytes::WriteFile(damaged, bytes);
    const DamagedOutcome outcome = ScanAndRead(folder, damaged, reader);
    EXPECT_TRUE(outcome.Named);
    // The big-endian file's elements are not found to patch.
    const bool lyingSize = damage.Name.find("rows") != std::string::npos && bytes != original;
    if (damage.Name.rfind("cut", 0) == 0 || lyingSize || damage.NeverRead) {
      EXPECT_FALSE(outcome.Read);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedMultiFrame, testing::Range(0, MultiFrameParts),
                         QlmCorpusPart::NameOf<MultiFrameParts>);

}  // namespace
