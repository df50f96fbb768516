// Damaged files in a series of the head CT, in each kind of pixel data:
// cut short, lying dimensions and pixel descriptions, pixel data lengths
// that lie, bytes flipped, each damage where the file's syntax keeps the
// element (QlmDamagedFile); positions, spacings and rescales that no
// scanner writes.
// The scan and the read end with a volume or with a message naming the
// damaged file; never a crash, a hang, a huge allocation or a sanitizer's
// report in a child (the sanitized build runs this corpus). A new damage is
// a row of Damages().
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmCorpusPart.h"
#include "QlmDamagedFile.h"
#include "QlmJawRegion.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using QlmBytes::Bytes;

// One damage of the corpus: Apply changes the file, or says it cannot
// (which fails the case: a damage that changes nothing tests nothing).
struct Damage {
  std::string Name;
  std::function<bool(QlmDamagedFile&)> Apply;
  // Whether a volume must never hold the damaged file: its values would be wrong.
  bool NeverRead = false;
};

// The file rewritten by dcmodify (dcmtk) with `arguments` ("-e
// '(0028,1052)'"), which writes it back in its own transfer syntax;
// elements missing are let be.
void Dcmodify(Bytes& bytes, const std::string& arguments) {
  QlmTempDir folder;
  const std::string file = folder.File("damaged.dcm");
  QlmBytes::WriteFile(file, bytes);
  QlmCommandOutput("dcmodify -nb -imt " + arguments + " '" + file + "'");
  bytes = QlmBytes::ReadFile(file);
}

// The file with an element's value changed by dcmodify (dcmtk), which writes
// it back in its own transfer syntax: at the top level, or in the first
// frame's functional groups of a multi-frame file (`group`, its item's
// sequence and index), wherever the file holds it.
void Modify(Bytes& bytes, const std::string& element, const std::string& group, const std::string& value) {
  std::string arguments = "-m '" + element + "=" + value + "'";
  if (!group.empty()) arguments += " -m '" + group + "." + element + "=" + value + "'";
  Dcmodify(bytes, arguments);
}

// The file with an element's value changed by Modify.
std::function<bool(QlmDamagedFile&)> ModifiedTo(const std::string& element, const std::string& group,
                                                const std::string& value) {
  return [=](QlmDamagedFile& f) { return f.Rewrite([&](Bytes& b) { Modify(b, element, group, value); }); };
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
    damages.push_back({v.Name, ModifiedTo(v.Element, v.Group, v.Value), true});
  // A rescale within what a file may hold that takes the values beyond the
  // program's: a slice with it is left out (the others' rescale differs), a
  // file's frames all with it are clamped, saying so.
  damages.push_back({"rescale slope 1e6", ModifiedTo("(0028,1053)", rescale, "1e6")});
  damages.push_back({"rescale intercept 999999", ModifiedTo("(0028,1052)", rescale, "999999")});
  // A CT's Rescale Intercept is Type 1 (PS3.3 C.8.2.1, C.8.15.3.10), and a
  // Modality LUT's data are its entries (C.11.1.1.1): without them the
  // values would be wrong.
  const auto rewritten = [](const std::string& arguments) {
    return [arguments](QlmDamagedFile& f) { return f.Rewrite([&](Bytes& b) { Dcmodify(b, arguments); }); };
  };
  damages.push_back({"rescale intercept removed", rewritten("-e '(0028,1052)' -e '" + rescale + ".(0028,1052)'"), true});
  damages.push_back({"modality LUT data short",
                     rewritten("-i '(0028,3000)[0].(0028,3002)=256\\0\\16' -i '(0028,3000)[0].(0028,3004)=HU' "
                               "-i '(0028,3000)[0].(0028,3006)=0\\1\\2'"),
                     true});
}

// The damages done to the file's bytes alone (no peer tool rewrites it).
std::vector<Damage> ByteDamages() {
  std::vector<Damage> damages;
  // Cut anywhere, in its header or its pixel data (a fragment then runs past the end).
  for (double part : {0.05, 0.3, 0.6, 0.9, 0.999})
    damages.push_back({"cut at " + std::to_string(part), [part](QlmDamagedFile& f) { return f.Cut(part); }, true});
  // Cut within a padding after its pixel data, which are whole; its pixel
  // data cut short, the lengths that hold them made to match.
  damages.push_back({"cut within its trailing padding",
                     [](QlmDamagedFile& f) { return f.AddTrailingPadding(256) && f.CutTail(100); }});
  damages.push_back({"pixel data cut to their length", [](QlmDamagedFile& f) { return f.CutPixelData(0.5); }, true});
  const auto unsigned16 = [&damages](const std::string& name, std::vector<std::pair<uint16_t, uint16_t>> values,
                                     bool neverRead = false) {
    damages.push_back({name,
                       [values](QlmDamagedFile& f) {
                         bool changed = true;
                         for (const auto& [element, value] : values) changed = f.SetUnsigned16(0x0028, element, value) && changed;
                         return changed;
                       },
                       neverRead});
  };
  unsigned16("rows 65535", {{0x0010, 65535}});
  unsigned16("rows 0", {{0x0010, 0}});
  unsigned16("rows 1", {{0x0010, 1}}, true);
  unsigned16("columns 0", {{0x0011, 0}}, true);
  unsigned16("columns 65535 rows 65535", {{0x0010, 65535}, {0x0011, 65535}});
  unsigned16("bits allocated 32", {{0x0100, 32}});
  unsigned16("bits allocated 1", {{0x0100, 1}});
  // Pixel descriptions no scanner writes (Bits Stored 0 leaves High Bit 15).
  unsigned16("bits stored 0", {{0x0101, 0}}, true);
  unsigned16("bits stored 17", {{0x0101, 17}}, true);
  unsigned16("high bit below bits stored", {{0x0102, 7}}, true);
  damages.push_back({"frames declared 99", [](QlmDamagedFile& f) { return f.SetText(0x0028, 0x0008, "IS", "99"); }});
  for (uint32_t length : {0u, 2u, 1000u, 0x7FFFFFF0u, 0xFFFFFFF0u})
    damages.push_back({"pixel data length " + std::to_string(length),
                       [length](QlmDamagedFile& f) { return f.SetPixelDataLength(length); }});
  // Half the seeds in the pixel data, half anywhere.
  for (unsigned seed = 0; seed < 16; ++seed)
    damages.push_back({"bytes flipped, seed " + std::to_string(seed),
                       [seed](QlmDamagedFile& f) { return f.FlipBytes(seed, seed % 2 == 1); }});
  return damages;
}

std::vector<Damage> Damages() {
  std::vector<Damage> damages = ByteDamages();
  AddUnwritableValues(damages);
  return damages;
}

// The file `original` with `damage`; fails the case when it changed nothing.
Bytes Damaged(const Bytes& original, const Damage& damage) {
  QlmDamagedFile file(original);
  EXPECT_TRUE(damage.Apply(file)) << "the damage does not apply";
  const Bytes bytes = file.Stored();
  EXPECT_TRUE(bytes != original) << "the damage changed nothing";
  return bytes;
}

struct DamagedOutcome {
  bool Named = false;  // read with the damaged file, or a message names it
  bool Read = false;   // a volume holds the damaged file, none of its warnings saying it damaged
};

// Scans `folder` and reads each series found.
DamagedOutcome ScanAndReadAll(const QlmTempDir& folder, const std::string& damaged, const QlmDicomVolumeReader& reader) {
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
      const bool leftOut = std::any_of(volume.Warnings.begin(), volume.Warnings.end(), [&damaged](const std::string& w) {
        return w.starts_with("O arquivo " + damaged + " está danificado");
      });
      outcome.Named = outcome.Named || holds;
      outcome.Read = outcome.Read || (holds && !leftOut);
    } catch (const QlmDicomError& error) {
      outcome.Named = outcome.Named || std::string(error.what()).find(damaged) != std::string::npos;
    }
  }
  return outcome;
}

// As ScanAndReadAll; a sanitizer's report in a child
// (QlmDicomIsolation::SanitizerReport) fails the case.
DamagedOutcome ScanAndRead(const QlmTempDir& folder, const std::string& damaged, const QlmDicomVolumeReader& reader) {
  try {
    return ScanAndReadAll(folder, damaged, reader);
  } catch (const QlmDicomIsolation::SanitizerReport& report) {
    ADD_FAILURE() << report.what();
    return {};
  }
}

const char* const Syntaxes[] = {"plain", "rle", "jpeg-lossless", "jpegls", "j2k", "jpeg-12", "deflated", "bigendian"};
constexpr int Parts = 36;

class DamagedSeries : public testing::TestWithParam<int> {};

TEST_P(DamagedSeries, ends_in_a_volume_or_a_message_naming_the_file) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  const QlmCorpusPart part{GetParam(), Parts};
  std::vector<std::pair<std::string, Damage>> corpus;
  for (const char* syntax : Syntaxes)
    for (Damage& damage : Damages()) corpus.emplace_back(syntax, std::move(damage));
  // dcmtk's dcmodify does not know High-Throughput JPEG 2000: its files take
  // the damages done to their bytes.
  for (Damage& damage : ByteDamages()) corpus.emplace_back("htj2k", std::move(damage));
  for (size_t item = 0; item < corpus.size(); ++item) {
    if (!part.Holds(item, corpus.size())) continue;
    const auto& [syntax, damage] = corpus[item];
    SCOPED_TRACE(syntax + ": " + damage.Name);
    QlmTempDir folder;
    for (const char* name : {"slice00.dcm", "slice02.dcm"})
      fs::copy_file(QlmJawRegion::Series(syntax) + "/" + name, folder.Path() / name);
    const std::string damaged = folder.File("slice01.dcm");
    QlmBytes::WriteFile(damaged, Damaged(QlmBytes::ReadFile(QlmJawRegion::Series(syntax) + "/slice01.dcm"), damage));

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
constexpr int MultiFrameParts = 48;

class DamagedMultiFrame : public testing::TestWithParam<int> {};

TEST_P(DamagedMultiFrame, read_in_ranges_ends_in_a_volume_or_a_message_naming_the_file) {
  for (const char* syntax : MultiFrameSyntaxes)
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/" + syntax + "/enhanced.dcm");
  const QlmCorpusPart part{GetParam(), MultiFrameParts};
  std::vector<std::pair<std::string, Damage>> corpus;
  for (const char* syntax : MultiFrameSyntaxes)
    for (Damage& damage : Damages()) corpus.emplace_back(syntax, std::move(damage));
  QlmDicomVolumeReader reader;
  reader.SetRangeBytes(5 * 256 * 256 * 2);
  for (size_t item = 0; item < corpus.size(); ++item) {
    if (!part.Holds(item, corpus.size())) continue;
    const auto& [syntax, damage] = corpus[item];
    SCOPED_TRACE(syntax + ": " + damage.Name);
    QlmTempDir folder;
    const std::string damaged = folder.File("enhanced.dcm");
    QlmBytes::WriteFile(damaged, Damaged(QlmBytes::ReadFile(QlmJawRegion::Series(syntax) + "/enhanced.dcm"), damage));
    const DamagedOutcome outcome = ScanAndRead(folder, damaged, reader);
    EXPECT_TRUE(outcome.Named);
    if (damage.Name.find("rows") != std::string::npos || damage.NeverRead) {
      EXPECT_FALSE(outcome.Read);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedMultiFrame, testing::Range(0, MultiFrameParts),
                         QlmCorpusPart::NameOf<MultiFrameParts>);

// dcmodify writes file meta information of its own, and its own lengths to
// the sequences that pydicom and GDCM left undefined: a rewrite that changes
// no value (of an element the file lacks) changes nothing, in each syntax of
// the corpus. (Each rewrite of Damages() changes a value, or fails its case.)
TEST(DamagedFile, a_rewrite_that_changes_no_value_changes_nothing) {
  std::vector<std::string> files;
  for (const char* syntax : Syntaxes) files.push_back(std::string(syntax) + "/slice01.dcm");
  for (const char* syntax : MultiFrameSyntaxes) files.push_back(std::string(syntax) + "/enhanced.dcm");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/" + file);
    QlmDamagedFile unchanged(QlmBytes::ReadFile(QlmJawRegion::Series(file)));
    EXPECT_FALSE(unchanged.Rewrite([](Bytes& b) { Modify(b, "(0009,1001)", "", "0"); }));
  }
}

}  // namespace
