// The CT volume block: layout, round trips, progress, parallel coding and bad blocks.
#include <gtest/gtest.h>
#include <vtkPointData.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

#include "CTVolumeFixtures.h"
#include "QlmTestData.h"
#include "QlmThreadLimit.h"
#include "QlmWorkersMeet.h"
#include "ct/CQlmImageCompressor.h"
#include "toolkit/vtkJPEG16Compressor.h"

using namespace CTVolumeFixtures;

namespace {

// Frees the codec through its Delete() instead of operator delete, since MakeCodec obtains it from
// New(); the unique_ptr then releases it on every exit from a test, including an early return from
// a failed ASSERT.
struct CodecDeleter {
  void operator()(CQlmImageCompressor* codec) const { codec->Delete(); }
};
using Codec = std::unique_ptr<CQlmImageCompressor, CodecDeleter>;

// Builds a codec over `image` and `block` by setting its public fields directly. A `threads` of 0
// gives no explicit count; the test of the process's limit shows that the codec then takes that
// limit instead.
Codec MakeCodec(vtkImageData* image, vtkUnsignedCharArray* block, CQlmObserver* observer = nullptr, int threads = 0) {
  Codec codec(CQlmImageCompressor::New());
  codec->ImageData = image;
  codec->VolumeBlock = block;
  codec->ProgressObserver = observer;
  codec->SetThreadCount(threads);
  return codec;
}

// Compresses `image` and copies the resulting block into a byte vector. A failed Compress is
// reported with EXPECT, not ASSERT, so the caller still gets whatever bytes the block holds and
// can go on comparing.
std::vector<uint8_t> CompressToBytes(vtkImageData* image, int threads = 0) {
  vtkNew<vtkUnsignedCharArray> block;
  const Codec codec = MakeCodec(image, block, nullptr, threads);
  EXPECT_TRUE(codec->Compress()) << codec->GetError();
  return FromArray(block);
}

// Decompresses `bytes` into a fresh image; returns the codec's error, empty on success.
std::string DecompressBytes(const std::vector<uint8_t>& bytes, vtkImageData* image) {
  // The bytes are copied into an array that the codec reads as its VolumeBlock.
  const auto block = ToArray(bytes);
  const Codec codec = MakeCodec(image, block);
  // An empty string means success, so callers can compare the result against "" and have the
  // codec's error printed when the comparison fails.
  return codec->Decompress() ? std::string() : codec->GetError();
}

}  // namespace

// Checks the block layout: a 44-byte header of five int32s (scalar type, components, three
// dimensions) followed by six floats, then for each slice a 4-byte length and that slice's stream.
TEST(CQlmImageCompressor, BlockIsHeaderThenOneStandaloneStreamPerSlice) {
  const auto image = MakeVolume(33, 17, 5);
  const std::vector<uint8_t> block = CompressToBytes(image);

  ASSERT_GE(block.size(), 44u);
  EXPECT_EQ(PeekInt32(block, 0), VTK_SHORT);
  EXPECT_EQ(PeekInt32(block, 4), 1);
  EXPECT_EQ(PeekInt32(block, 8), 33);
  EXPECT_EQ(PeekInt32(block, 12), 17);
  EXPECT_EQ(PeekInt32(block, 16), 5);
  // floats[0..2] are the spacing and floats[3..5] the origin, the same values that the round-trip
  // test reads back through GetSpacing and GetOrigin.
  float floats[6];
  std::memcpy(floats, block.data() + 20, sizeof floats);
  EXPECT_EQ(floats[0], 0.25f);
  EXPECT_EQ(floats[1], 0.5f);
  EXPECT_EQ(floats[2], 0.75f);
  EXPECT_EQ(floats[3], -12.5f);
  EXPECT_EQ(floats[4], 3.25f);
  EXPECT_EQ(floats[5], 100.0f);

  // Every stream is what the slice compressor writes for that slice alone, and
  // nothing follows the last one.
  vtkNew<vtkJPEG16Compressor> compressor;
  compressor->SetInputData(image);
  // The streams match byte for byte only at the quality the codec itself writes with, which is 3
  // here.
  compressor->SetQuality(3);
  // The offset advances by 4 + stream.size() for each slice, so each length is read exactly where
  // the previous stream ends.
  size_t offset = 44;
  for (int z = 0; z < 5; ++z) {
    compressor->SetZSlice(z);
    compressor->Write();
    const std::vector<uint8_t> stream = FromArray(compressor->GetResult());
    ASSERT_LE(offset + 4 + stream.size(), block.size());
    EXPECT_EQ(PeekInt32(block, offset), static_cast<int32_t>(stream.size())) << "slice " << z;
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), block.begin() + static_cast<long>(offset) + 4))
        << "slice " << z;
    offset += 4 + stream.size();
  }
  // Reaching exactly block.size() proves that no padding or trailer follows the last stream.
  EXPECT_EQ(offset, block.size());
}

// Proves that the decoder splits the streams by their length prefixes, not by scanning for
// markers, because each padded stream holds a long comment segment before its image data.
TEST(CQlmImageCompressor, EachStreamIsTakenAtTheLengthBeforeIt) {
  // Three slices whose streams are padded with comment segments to 1000, 1200 and 900 bytes.
  const auto image = MakeVolume(10, 10, 3);
  // A volume with zero slices yields a 44-byte header alone; the z dimension at offset 16 is then
  // patched to 3 so that the three streams appended below belong to it.
  std::vector<uint8_t> block = CompressToBytes(MakeVolume(10, 10, 0));  // the header alone
  PokeInt32(block, 16, 3);
  vtkNew<vtkJPEG16Compressor> compressor;
  compressor->SetInputData(image);
  int z = 0;
  for (int32_t length : {1000, 1200, 900}) {
    compressor->SetZSlice(z++);
    compressor->Write();
    std::vector<uint8_t> stream = FromArray(compressor->GetResult());
    // The comment payload fills the gap: for example, a 300-byte stream padded to 1000 gets 1000 -
    // 300 - 4 = 696 payload bytes plus the 4 segment bytes.
    const size_t comment = static_cast<size_t>(length) - stream.size() - 4;
    // The 0xFF 0xFE marker is followed by a big-endian 16-bit length, which counts its own 2 bytes
    // plus the payload, hence comment + 2.
    std::vector<uint8_t> segment = {0xFF, 0xFE, static_cast<uint8_t>((comment + 2) >> 8),
                                    static_cast<uint8_t>(comment + 2)};
    segment.resize(4 + comment, 'x');
    // The segment goes in after the stream's first two bytes, so the stream still opens with its
    // start marker.
    stream.insert(stream.begin() + 2, segment.begin(), segment.end());
    ASSERT_EQ(stream.size(), static_cast<size_t>(length));
    PutInt32(block, length);
    block.insert(block.end(), stream.begin(), stream.end());
  }
  // 3156 = 44 header bytes + 3 × 4 length bytes + 1000 + 1200 + 900.
  ASSERT_EQ(block.size(), 3156u);

  vtkNew<vtkImageData> decoded;
  ASSERT_EQ(DecompressBytes(block, decoded), "");
  EXPECT_TRUE(SameVoxels(image, decoded));
}

// Each case spans a different voxel range, from a single value up to the full 16-bit signed and
// unsigned ranges, plus a one-voxel volume. The voxels, the spacing, the origin and the single
// component must all survive the round trip.
TEST(CQlmImageCompressor, RoundTripKeepsGeometryAndVoxels) {
  struct Case {
    const char* name;
    int x, y, z, low, high;
  };
  const Case cases[] = {
      {"signed CT range", 40, 30, 6, -1024, 2986},
      {"unsigned CT range", 40, 30, 6, 0, 4010},
      {"full unsigned range", 31, 7, 3, 0, 65535},
      {"full signed range", 7, 31, 3, -32768, 32767},
      {"constant", 16, 16, 2, 500, 500},
      {"narrow range", 9, 5, 4, 100, 140},
      {"one voxel", 1, 1, 1, -5, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = MakeVolume(c.x, c.y, c.z, c.low, c.high);
    vtkNew<vtkImageData> decoded;
    ASSERT_EQ(DecompressBytes(CompressToBytes(image), decoded), "");
    EXPECT_TRUE(SameVoxels(image, decoded));
    double spacing[3], origin[3];
    decoded->GetSpacing(spacing);
    decoded->GetOrigin(origin);
    EXPECT_EQ(spacing[0], 0.25);
    EXPECT_EQ(spacing[1], 0.5);
    EXPECT_EQ(spacing[2], 0.75);
    EXPECT_EQ(origin[0], -12.5);
    EXPECT_EQ(origin[1], 3.25);
    EXPECT_EQ(origin[2], 100.0);
    EXPECT_EQ(decoded->GetNumberOfScalarComponents(), 1);
  }
}

// A volume with no slices still stores its x and y dimensions and its scalar type, and it decodes
// into an image with no points.
TEST(CQlmImageCompressor, VolumeWithoutSlicesIsTheHeaderAlone) {
  const auto image = MakeVolume(64, 48, 0);
  const std::vector<uint8_t> block = CompressToBytes(image);
  ASSERT_EQ(block.size(), 44u);
  EXPECT_EQ(PeekInt32(block, 16), 0);

  vtkNew<vtkImageData> decoded;
  ASSERT_EQ(DecompressBytes(block, decoded), "");
  int dims[3];
  decoded->GetDimensions(dims);
  EXPECT_EQ(dims[0], 64);
  EXPECT_EQ(dims[1], 48);
  EXPECT_EQ(dims[2], 0);
  EXPECT_EQ(decoded->GetNumberOfPoints(), 0);
  EXPECT_EQ(decoded->GetScalarType(), VTK_SHORT);
}

// A second Compress into the same array gives identical bytes, so the block is rewritten from the
// start and not appended to.
TEST(CQlmImageCompressor, CompressingTwiceReplacesTheBlock) {
  const auto image = MakeVolume(20, 20, 4);
  vtkNew<vtkUnsignedCharArray> block;
  const Codec codec = MakeCodec(image, block);
  ASSERT_TRUE(codec->Compress());
  const std::vector<uint8_t> first = FromArray(block);
  ASSERT_TRUE(codec->Compress());
  EXPECT_EQ(FromArray(block), first);
}

// Multithreaded output must equal the sequential output byte for byte, so slices are placed by
// their index and not in the order they finish.
TEST(CQlmImageCompressor, ThreadCountDoesNotChangeTheBytes) {
  // Slices of very different cost, so that workers finish out of order.
  const auto image = MakeVolume(64, 64, 23, -1024, 2986);
  auto* voxels = static_cast<int16_t*>(image->GetScalarPointer());
  // The first 5 slices are constant and cheap to code while the rest hold the full range, so
  // workers finish out of order.
  std::fill(voxels, voxels + 64 * 64 * 5, int16_t{-1024});
  const std::vector<uint8_t> sequential = CompressToBytes(image, 1);
  // 64 threads is more than the 23 slices, which covers the case of more workers than slices.
  for (int threads : {2, 3, 8, 64}) {
    EXPECT_EQ(CompressToBytes(image, threads), sequential) << threads << " threads";
  }
}

namespace {

// Notes the process's threads at the first slice's progress: the coding
// threads have started by then, and none has ended, as they hold no more
// slices in flight than a few each.
class ThreadsAtFirstSlice : public CQlmObserver {
public:
  size_t Threads = 0;

protected:
  void Execute() override {
    // Current is 0 only for the first slice, so the process's thread count is read once, while the
    // coding threads are running.
    if (*this->Current == 0) this->Threads = QlmThreadLimit::ProcessThreads();
  }
};

}  // namespace

// A codec given no thread count takes the process's limit of threads, as
// each process of a test run has it: with one, it codes on the calling
// thread alone.
TEST(CQlmImageCompressor, ACodecWithoutAThreadCountTakesTheProcesssLimitOfThreads) {
  const auto image = MakeVolume(8, 8, 64);
  // A runtime may start a thread of its own with the process's first
  // (ThreadSanitizer does): it is there before the count.
  std::thread([] {}).join();
  for (int limit : {1, 3}) {
    SCOPED_TRACE(std::to_string(limit) + " threads");
    const QlmThreadLimit threads(limit);
    vtkNew<vtkUnsignedCharArray> block;
    ThreadsAtFirstSlice observer;
    const size_t before = QlmThreadLimit::ProcessThreads();
    const Codec codec = MakeCodec(image, block, &observer);
    ASSERT_TRUE(codec->Compress()) << codec->GetError();
    // With a limit of 1 the codec adds no thread; with a limit of 3 it adds exactly 3 beside the
    // caller.
    EXPECT_EQ(observer.Threads - before, limit == 1 ? 0u : static_cast<size_t>(limit));
  }
}

// Each of a codec's three workers codes slices, compressing and
// decompressing, the three at once.
TEST(CQlmImageCompressor, EveryWorkerCodesSlicesBothWays) {
  const auto image = MakeVolume(16, 16, 24, -1024, 2986);
  vtkNew<vtkUnsignedCharArray> block;
  vtkNew<vtkImageData> decoded;
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "Compress" : "Decompress");
    const QlmWorkersMeet workers(3);
    // Both passes share `block`: the compress pass runs first and fills it, and the decompress
    // pass decodes those bytes into `decoded`, so the loop's order matters.
    const Codec codec = MakeCodec(compress ? image.Get() : decoded.Get(), block, nullptr, 3);
    ASSERT_TRUE(compress ? codec->Compress() : codec->Decompress()) << codec->GetError();
    EXPECT_EQ(workers.Threads(), 3) << "workers that coded slices";
  }
  EXPECT_TRUE(SameVoxels(image, decoded));
}

TEST(CQlmImageCompressor, ProgressComesOncePerSliceInOrderOnTheCallingThread) {
  const auto image = MakeVolume(8, 8, 300);
  vtkNew<vtkUnsignedCharArray> block;
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "Compress" : "Decompress");
    ProgressRecorder recorder;
    vtkNew<vtkImageData> decoded;
    // Even with 4 threads, the 300 progress calls must arrive one per slice, in slice order, on
    // the thread that called Compress or Decompress.
    const Codec codec = MakeCodec(compress ? image.Get() : decoded.Get(), block, &recorder, 4);
    ASSERT_TRUE(compress ? codec->Compress() : codec->Decompress()) << codec->GetError();
    ASSERT_EQ(recorder.Calls.size(), 300u);
    for (long z = 0; z < 300; ++z) {
      const ProgressCall& call = recorder.Calls[static_cast<size_t>(z)];
      EXPECT_EQ(call.Current, z);
      EXPECT_EQ(call.Total, 300u);
      EXPECT_EQ(call.Param, 0);
      EXPECT_EQ(call.Thread, std::this_thread::get_id());
    }
  }
}

TEST(CQlmImageCompressor, RealCtRoundTripsBitExactly) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  for (bool shifted : {false, true}) {
    SCOPED_TRACE(shifted ? "shifted into 0..4010" : "signed -1024..2986");
    const auto image = LoadCranium(shifted);
    const std::vector<uint8_t> block = CompressToBytes(image);
    vtkNew<vtkImageData> decoded;
    ASSERT_EQ(DecompressBytes(block, decoded), "");
    EXPECT_TRUE(SameVoxels(image, decoded));
    double range[2];
    decoded->GetPointData()->GetScalars()->GetRange(range);
    EXPECT_EQ(range[0], shifted ? 0 : -1024);
    EXPECT_EQ(range[1], shifted ? 4010 : 2986);
  }
}

// Float voxels, three components and an image with no scalars are all refused. The block is seeded
// with one byte to show that a refusal leaves it empty and not stale.
TEST(CQlmImageCompressor, CompressRefusesVolumesItCannotStore) {
  vtkNew<vtkImageData> floats;
  floats->SetDimensions(4, 4, 2);
  floats->AllocateScalars(VTK_FLOAT, 1);
  vtkNew<vtkImageData> rgb;
  rgb->SetDimensions(4, 4, 2);
  rgb->AllocateScalars(VTK_UNSIGNED_SHORT, 3);
  vtkNew<vtkImageData> empty;
  for (vtkImageData* image : {floats.Get(), rgb.Get(), empty.Get()}) {
    vtkNew<vtkUnsignedCharArray> block;
    block->InsertNextValue(42);
    const Codec codec = MakeCodec(image, block);
    EXPECT_FALSE(codec->Compress());
    EXPECT_FALSE(codec->GetError().empty());
    EXPECT_EQ(block->GetNumberOfValues(), 0);
  }
}

TEST(CQlmImageCompressor, DecompressRefusesBadBlocksAndLeavesAnEmptyImage) {
  const auto image = MakeVolume(12, 10, 3);
  const std::vector<uint8_t> good = CompressToBytes(image);
  const int32_t firstLength = PeekInt32(good, 44);
  // The second slice's length sits after the header, the first length field and the first stream:
  // 44 + 4 + firstLength.
  const size_t secondAt = 44 + 4 + static_cast<size_t>(firstLength);

  // A stream of an 11 x 10 slice in place of the first.
  const std::vector<uint8_t> narrow = CompressToBytes(MakeVolume(11, 10, 1));
  std::vector<uint8_t> wrongSize(good.begin(), good.begin() + 44);
  wrongSize.insert(wrongSize.end(), narrow.begin() + 44, narrow.end());
  // The result is the good header, then the 11 × 10 stream with its own length prefix, then the
  // good block's streams for slices 1 and 2.
  wrongSize.insert(wrongSize.end(), good.begin() + static_cast<long>(secondAt), good.end());

  // Bytes between the scan and the end marker of slice 1: the header is sound, the
  // decoding fails (on a worker thread when there are several).
  std::vector<uint8_t> overlong = good;
  const int32_t secondLength = PeekInt32(good, secondAt);
  const size_t secondEnd = secondAt + 4 + static_cast<size_t>(secondLength);
  // Sixteen zero bytes go in 2 bytes before the stream's end, ahead of its closing marker, and its
  // length grows by 16, so the framing stays consistent and only the decoding fails.
  overlong.insert(overlong.begin() + static_cast<long>(secondEnd) - 2, 16, uint8_t{0});
  PokeInt32(overlong, secondAt, secondLength + 16);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto patched = [&](size_t offset, int32_t value) {
    std::vector<uint8_t> bytes = good;
    PokeInt32(bytes, offset, value);
    return bytes;
  };
  auto patchedFloat = [&](size_t offset, float value) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
  };
  auto garbled = [&](size_t offset) {
    std::vector<uint8_t> bytes = good;
    std::fill(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset) + 16, 0x5A);
    return bytes;
  };
  // The patch offsets follow the header layout: 0 is the type, 4 the components, 8 and 16 are x
  // and z, 20–28 the spacing, 32–40 the origin and 44 the first stream's length.
  const std::vector<Case> cases = {
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 43)},
      {"float voxels", patched(0, VTK_FLOAT)},
      {"two components", patched(4, 2)},
      {"negative dimension", patched(8, -12)},
      {"zero-width slices", patched(8, 0)},
      {"slice wider than 65535", patched(8, 70000)},
      {"more voxels than the bound", patched(16, 1 << 30)},
      {"one slice more than the streams", patched(16, 4)},
      {"one slice fewer than the streams", patched(16, 2)},
      {"one slice of three streams", patched(16, 1)},
      {"x spacing 0", patchedFloat(20, 0.0f)},
      {"y spacing negative", patchedFloat(24, -0.5f)},
      {"z spacing NaN", patchedFloat(28, std::nanf(""))},
      {"z spacing infinite", patchedFloat(28, INFINITY)},
      {"x spacing of a kilometre", patchedFloat(20, 1.0e6f)},
      {"infinite x origin", patchedFloat(32, INFINITY)},
      {"NaN z origin", patchedFloat(40, std::nanf(""))},
      {"y origin far away", patchedFloat(36, -1.0e30f)},
      {"negative stream length", patched(44, -1)},
      {"stream length past the block", patched(44, static_cast<int32_t>(good.size()))},
      {"stream that is not JPEG-LS", garbled(48)},
      {"stream of another slice size", wrongSize},
      {"truncated in the last stream", std::vector<uint8_t>(good.begin(), good.end() - 10)},
      {"undecodable scan in slice 1", overlong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtkNew<vtkImageData> decoded;
    // The image starts out holding voxels, so an empty result after a failure shows that
    // Decompress cleared it rather than never touching it.
    decoded->DeepCopy(image);
    EXPECT_NE(DecompressBytes(c.bytes, decoded), "");
    EXPECT_EQ(decoded->GetNumberOfPoints(), 0);
  }
}

TEST(CQlmImageCompressor, MutatedBlocksFailCleanlyOrDecode) {
  const auto image = MakeVolume(16, 12, 3);
  const std::vector<uint8_t> good = CompressToBytes(image);
  // Every strict prefix, from 0 bytes up to one byte short, must fail.
  for (size_t length = 0; length < good.size(); ++length) {
    vtkNew<vtkImageData> decoded;
    EXPECT_NE(DecompressBytes(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length)), decoded),
              "")
        << "truncated to " << length;
  }
  // A fixed seed makes the 400 trials the same on every run.
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> position(0, good.size() - 1);
  std::uniform_int_distribution<int> value(0, 255);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<uint8_t> bytes = good;
    // Each trial overwrites 1 to 4 bytes, cycling with trial % 4.
    for (int flips = 0; flips < 1 + trial % 4; ++flips) {
      bytes[position(random)] = static_cast<uint8_t>(value(random));
    }
    vtkNew<vtkImageData> decoded;
    // A mutated block may still decode, but then it must hold one component; otherwise the failure
    // must leave no points.
    if (DecompressBytes(bytes, decoded).empty()) {
      EXPECT_EQ(decoded->GetNumberOfScalarComponents(), 1);
    } else {
      EXPECT_EQ(decoded->GetNumberOfPoints(), 0);
    }
  }
}
