/*
 * Tests CArchive's binary format and its checks. Values are written raw and little-endian through
 * a buffer into a CMemFile. Strings get a one-, three- or seven-byte length prefix and
 * Windows-1252 bytes, and loading reverses both. Store runs a writer on a storing archive and
 * returns the file bytes after Close; ReadString loads one string and expects nothing left over.
 * Truncated or oversized input must raise CArchiveException before anything large is allocated,
 * and buffer size, Skip and the refusal of non-finite floats are covered as well.
 */
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/QlmCodePage1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  write(archive);
  // Close flushes the buffer; without it the file could lack its last bytes.
  archive.Close();
  return file.Data();
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

CString ReadString(const std::vector<uint8_t>& bytes) {
  CMemFile file(bytes);
  CArchive archive(&file, CArchive::load);
  CString text;
  archive >> text;
  // Fails if the prefix and the data disagree in length.
  EXPECT_EQ(archive.GetBytesLeft(), 0u);
  return text;
}

}  // namespace

TEST(CArchive, ValuesAreRawLittleEndianInOrder) {
  const auto bytes = Store([](CArchive& ar) {
    ar << int32_t(800901) << uint8_t(0xAB) << int16_t(-2) << float(1.5f) << double(-0.25) << uint32_t(0xDEADBEEF);
  });
  // 800901 is 0x000C3885, written as 85 38 0C 00; -2 as int16 is FE FF; float 1.5 is 0x3FC00000,
  // written as 00 00 C0 3F.
  std::vector<uint8_t> expected = Bytes({0x85, 0x38, 0x0C, 0x00, 0xAB, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F});
  // double -0.25 is 0xBFD0000000000000, whose two high bytes come last.
  const auto d = Bytes({0, 0, 0, 0, 0, 0, 0xD0, 0xBF, 0xEF, 0xBE, 0xAD, 0xDE});
  expected.insert(expected.end(), d.begin(), d.end());
  EXPECT_EQ(bytes, expected);

  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  int32_t code; uint8_t b; int16_t s; float f; double dv; uint32_t u;
  ar >> code >> b >> s >> f >> dv >> u;
  EXPECT_EQ(code, 800901);
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(dv, -0.25);
  EXPECT_EQ(u, 0xDEADBEEFu);
}

TEST(CArchive, StringLengthPrefixFollowsTheThreeForms) {
  struct Case { size_t length; std::vector<uint8_t> prefix; };
  // Lengths up to 254 take one byte. From 255 to 65533 the prefix is 0xFF and then 16 bits, and
  // from 65534 on it is 0xFF, 0xFFFF and then 32 bits, because 0xFFFF marks the long form and
  // 0xFFFE the wide one. For 300 = 0x012C the prefix is FF 2C 01; 70000 = 0x00011170 gives FF FF
  // FF 70 11 01 00.
  const Case cases[] = {
    {0, Bytes({0})},
    {254, Bytes({254})},
    {255, Bytes({0xFF, 0xFF, 0x00})},
    {300, Bytes({0xFF, 0x2C, 0x01})},
    {65533, Bytes({0xFF, 0xFD, 0xFF})},
    {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
    {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    // Varied letters make a shifted or truncated read show up in the comparison.
    for (size_t i = 0; i < c.length; ++i) text[i] = static_cast<char>('a' + i % 26);
    const auto bytes = Store([&](CArchive& ar) { ar << CString(text); });
    // Every character is ASCII, so each takes one byte after the prefix.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin()));
    EXPECT_EQ(ReadString(bytes).Str(), text);
  }
}

TEST(CArchive, StringsAreWindows1252OnDisk) {
  const auto bytes = Store([](CArchive& ar) { ar << CString("Panorâmica €"); });
  // The prefix counts 12 characters, not the 15 UTF-8 bytes, because â and € each become one 1252
  // byte.
  EXPECT_EQ(bytes, Bytes({12, 'P', 'a', 'n', 'o', 'r', 0xE2, 'm', 'i', 'c', 'a', ' ', 0x80}));
  EXPECT_EQ(ReadString(bytes), CString("Panorâmica €"));
}

TEST(CArchive, CharacterWithout1252FormIsReplacedAndTheRestKept) {
  const auto bytes = Store([](CArchive& ar) { ar << CString("a✓ção"); });
  // Only the check mark is lost; ç and ã have 1252 forms and survive.
  EXPECT_EQ(ReadString(bytes), CString("a?ção"));
  // Writers that must not lose a character ask first.
  EXPECT_TRUE(QlmCodePage1252::CanEncode("Panorâmica € Œ ™"));
  EXPECT_FALSE(QlmCodePage1252::CanEncode("a✓ção"));
  EXPECT_FALSE(QlmCodePage1252::CanEncode("\xC3"));  // broken sequence
}

TEST(CArchive, ReadsTheWideForm) {
  // 0xFF 0xFFFE, length 3, UTF-16LE "Açã".
  EXPECT_EQ(ReadString(Bytes({0xFF, 0xFE, 0xFF, 3, 'A', 0, 0xE7, 0, 0xE3, 0})), CString("Açã"));
  // Wide form with a 16-bit length, and a character outside 1252.
  std::vector<uint8_t> longWide = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
  // The last code unit, 0x2713, has no 1252 form, so the 300th character reads back as '?'; the
  // 16-bit length 0x012C = 300 counts UTF-16 units.
  for (int i = 0; i < 300; ++i) {
    const bool odd = i == 299;
    longWide.push_back(odd ? 0x13 : 'w');
    longWide.push_back(odd ? 0x27 : 0);
  }
  EXPECT_EQ(ReadString(longWide), CString(std::string(299, 'w') + "?"));
}

TEST(CArchive, ShortReadRaisesEndOfFile) {
  const auto full = Store([](CArchive& ar) { ar << int32_t(7) << CString("abcdef") << double(3.0); });
  // Every cut, from an empty file up to one byte short, must throw endOfFile, including cuts
  // inside the string's prefix or text.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    CMemFile file(full.data(), cut);
    CArchive ar(&file, CArchive::load);
    int32_t i; CString s; double d;
    try {
      ar >> i >> s >> d;
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

TEST(CArchive, LengthsFromTheDataAreCheckedBeforeAllocating) {
  const auto expectEndOfFile = [](const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    try {
      read(ar);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  };
  // A string that claims 4 GiB and a block that claims 2 GiB, in tiny files.
  expectEndOfFile(Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a'}), [](CArchive& ar) { CString s; ar >> s; });
  // FF FF FF 7F is the 32-bit length 0x7FFFFFFF, with only two bytes behind it.
  expectEndOfFile(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}), [](CArchive& ar) { ar.ReadByteBlock(); });
  // A count of 0x10000000 one-byte elements is checked against the zero bytes left after it.
  expectEndOfFile(Bytes({0x00, 0x00, 0x00, 0x10}), [](CArchive& ar) { ar.ReadCount(1); });

  CMemFile negative(Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  CArchive ar(&negative, CArchive::load);
  // A count of -1 is refused as well; the cause is not pinned here.
  EXPECT_THROW(ar.ReadCount(1), CArchiveException);
}

TEST(CArchive, ByteBlocksAndCountsRoundTrip) {
  const std::vector<uint8_t> payload = {1, 2, 3, 250};
  const auto bytes = Store([&](CArchive& ar) {
    ar.WriteByteBlock(payload.data(), 4);
    ar << int32_t(2) << int32_t(10) << int32_t(20);
  });
  // The block takes a 4-byte length plus its 4 payload bytes, followed by three int32 values.
  EXPECT_EQ(bytes.size(), 4u + 4u + 12u);
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(ar.ReadByteBlock(), payload);
  // Returns 2 because 2 elements of 4 bytes fit in the 8 bytes left.
  EXPECT_EQ(ar.ReadCount(4), 2);
  EXPECT_THROW(ar.ReadCount(8), CArchiveException);  // 10 claims more than is left
}

TEST(CArchive, SmallBufferGivesTheSameBytesAsTheDefault) {
  std::vector<uint8_t> big(10000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  auto write = [&](CArchive& ar) {
    for (int i = 0; i < 100; ++i) ar << int32_t(i) << CString("ponto");
    ar.WriteByteBlock(big.data(), static_cast<int32_t>(big.size()));
    ar << double(1.25);
  };
  CMemFile small;
  {
    // A 64-byte buffer forces many strings and the 10000-byte block across buffer boundaries.
    CArchive ar(&small, CArchive::store, 64);
    write(ar);
    ar.Close();
  }
  // The buffer size must not change the bytes written.
  EXPECT_EQ(small.Data(), Store(write));

  // Rewinding lets the small-buffer load read what was just stored in the same file.
  small.SeekToBegin();
  CArchive ar(&small, CArchive::load, 64);
  for (int i = 0; i < 100; ++i) {
    int32_t v; CString s;
    ar >> v >> s;
    ASSERT_EQ(v, i);
    ASSERT_EQ(s, CString("ponto"));
  }
  EXPECT_EQ(ar.ReadByteBlock(), big);
  double d;
  ar >> d;
  EXPECT_EQ(d, 1.25);
}

TEST(CArchive, WrongDirectionIsRefused) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  int32_t v;
  // Both archives share the empty file, and each refuses the operator of the other direction.
  EXPECT_THROW(storing >> v, CArchiveException);
  CArchive loading(&file, CArchive::load);
  EXPECT_THROW(loading << int32_t(1), CArchiveException);
}

// The bytes left are counted from what the archive itself read and passed
// over, through its buffer or around it.
TEST(CArchive, SkipPassesOverBytesAndTellsWhereTheyStartInTheFile) {
  std::vector<uint8_t> big(10000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  // Layout: int32 5 at 0, 10 bytes at 4, int32 6 at 14, big at 18, int32 7 at 10018 and big again
  // at 10022, 20022 bytes in all.
  const auto bytes = Store([&](CArchive& ar) {
    ar << int32_t(5);
    ar.Write(big.data(), 10);
    ar << int32_t(6);
    ar.Write(big.data(), big.size());
    ar << int32_t(7);
    ar.Write(big.data(), big.size());
  });
  // A buffer smaller than a page, one larger, and one that holds the whole file.
  for (const size_t bufferSize : {size_t{64}, size_t{8192}, CArchive::DefaultBufferSize}) {
    SCOPED_TRACE(bufferSize);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load, bufferSize);
    int32_t v;
    ar >> v;
    EXPECT_EQ(ar.GetBytesLeft(), bytes.size() - 4);
    // Skip returns the file offset where the skipped bytes begin, here 4.
    EXPECT_EQ(ar.Skip(10), 4u);  // inside the buffer
    ar >> v;
    EXPECT_EQ(v, 6);
    // 18 is where the first copy of big starts, just past the 4-byte value 6.
    const uint64_t at = ar.Skip(big.size());  // beyond a small buffer
    EXPECT_EQ(at, 18u);
    EXPECT_EQ(ar.GetBytesLeft(), 4u + big.size());
    ar >> v;
    EXPECT_EQ(v, 7);
    // Values after a skip, read past the page the first fill brings.
    std::vector<uint8_t> after(big.size());
    ar.ReadExact(after.data(), after.size());
    EXPECT_EQ(after, big);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    std::vector<uint8_t> again(big.size());
    // ReadAt at the offset Skip returned reads back exactly the bytes passed over.
    EXPECT_EQ(file.ReadAt(at, again.data(), again.size()), big.size());
    EXPECT_EQ(again, big);
    // Only 2 bytes are left from that offset to the end.
    EXPECT_EQ(file.ReadAt(bytes.size() - 2, again.data(), again.size()), 2u);
    try {
      // At the end, even a one-byte skip throws endOfFile.
      ar.Skip(1);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

// Asked to, a storing archive refuses a float or double that is not a finite
// number and writes nothing of it; finite values, the largest included, are
// written as ever. Without the request every value goes raw.
TEST(CArchive, RefusesNonNumbersWhenAsked) {
  const float inf = std::numeric_limits<float>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::function<void(CArchive&)>> nonNumbers = {
      [](CArchive& ar) { ar << std::nanf(""); },
      [inf](CArchive& ar) { ar << inf; },
      [inf](CArchive& ar) { ar << -inf; },
      [nan](CArchive& ar) { ar << nan; },
      [](CArchive& ar) { ar << -std::numeric_limits<double>::infinity(); },
  };
  for (size_t i = 0; i < nonNumbers.size(); ++i) {
    SCOPED_TRACE(i);
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive.RefuseNonNumbers();
    // The largest finite float and the most negative double pass even under the refusal.
    archive << int32_t(7) << std::numeric_limits<float>::max() << -std::numeric_limits<double>::max();
    try {
      nonNumbers[i](archive);
      ADD_FAILURE() << "written";
    } catch (const CArchiveException& error) {
      EXPECT_EQ(error.m_cause, CArchiveException::genericException);
    }
    archive.Close();
    // Only the int32 and the two finite values were written, so the refused value left no bytes.
    EXPECT_EQ(file.Data().size(), 4u + 4u + 8u);

    // Without RefuseNonNumbers the same value is stored raw: the first three lambdas write a float
    // (4 bytes) and the rest a double (8 bytes).
    EXPECT_EQ(Store([&](CArchive& ar) { nonNumbers[i](ar); }).size(), i < 3 ? 4u : 8u);
  }
}
