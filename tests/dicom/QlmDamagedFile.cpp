/*
 * Splits a stored Part-10 file into its preamble and meta information (Header) and its data set,
 * inflating a deflated body, and reads byte order, deflation and explicitness from the transfer
 * syntax UID. Element edits work on the DataSet bytes, and Stored rebuilds the file from Header
 * and DataSet, deflating again when needed. Cut, CutTail, FlipBytes and Rewrite go through Raw,
 * which freezes the current stored bytes in RawBytes. After that, every element edit returns
 * false, so element damages must come first. Rewrite decides whether a change mattered by
 * comparing the data sets GDCM parses before and after.
 */
#include "QlmDamagedFile.h"

#include <gdcmReader.h>
#include <gdcmSequenceOfFragments.h>
#include <gdcmSequenceOfItems.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>

using QlmBytes::Bytes;

namespace {

// Transfer syntax UIDs, compared with the UID read from the meta header once its NUL padding is
// trimmed.
const std::string BigEndianSyntax = "1.2.840.10008.1.2.2";
const std::string DeflatedSyntax = "1.2.840.10008.1.2.1.99";
const std::string ImplicitSyntax = "1.2.840.10008.1.2";

uint32_t Little(const Bytes& bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | bytes.at(at + i);
  return value;
}

// Raw deflate (RFC 1951), as the deflated syntax stores its data set.
Bytes Inflate(const Bytes& packed) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
  Bytes out;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  // Each pass inflates into a 64 KiB chunk; any status other than Z_OK ends the loop, and only
  // Z_STREAM_END counts as success.
  while (status == Z_OK) {
    uint8_t chunk[1 << 16];
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("a deflated data set that does not inflate");
  return out;
}

Bytes Deflate(const Bytes& plain) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound sizes the buffer so that a single Z_FINISH call completes the stream; the vector
  // is trimmed to total_out afterwards.
  Bytes out(deflateBound(&stream, plain.size()));
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

bool IsCapital(uint8_t byte) { return byte >= 'A' && byte <= 'Z'; }

// Two null values compare equal; one null and one present compare unequal.
bool SameBytes(const gdcm::ByteValue* a, const gdcm::ByteValue* b) {
  if (!a || !b) return a == b;
  return a->GetLength() == b->GetLength() && std::equal(a->GetPointer(), a->GetPointer() + a->GetLength(), b->GetPointer());
}

bool SameValues(const gdcm::DataSet& a, const gdcm::DataSet& b);

// Whether two elements hold the same value, whichever lengths their
// sequences declare (their own, or undefined and delimited).
bool SameValue(const gdcm::DataElement& a, const gdcm::DataElement& b) {
  if (a.GetTag() != b.GetTag() || a.GetVR() != b.GetVR()) return false;
  if (a.GetVR() == gdcm::VR::SQ) {
    const gdcm::SmartPointer<gdcm::SequenceOfItems> itemsA = a.GetValueAsSQ(), itemsB = b.GetValueAsSQ();
    if (!itemsA || !itemsB) return !itemsA && !itemsB;
    if (itemsA->GetNumberOfItems() != itemsB->GetNumberOfItems()) return false;
    // GDCM numbers sequence items from 1, while fragments below are numbered from 0.
    for (gdcm::SequenceOfItems::SizeType i = 1; i <= itemsA->GetNumberOfItems(); ++i)
      if (!SameValues(itemsA->GetItem(i).GetNestedDataSet(), itemsB->GetItem(i).GetNestedDataSet())) return false;
    return true;
  }
  const gdcm::SequenceOfFragments* fragmentsA = a.GetSequenceOfFragments();
  const gdcm::SequenceOfFragments* fragmentsB = b.GetSequenceOfFragments();
  // When neither element is fragmented, the plain values are compared; when only one is
  // fragmented, the result is false.
  if (!fragmentsA || !fragmentsB) return !fragmentsA && !fragmentsB && SameBytes(a.GetByteValue(), b.GetByteValue());
  if (fragmentsA->GetNumberOfFragments() != fragmentsB->GetNumberOfFragments() ||
      !SameBytes(fragmentsA->GetTable().GetByteValue(), fragmentsB->GetTable().GetByteValue()))
    return false;
  for (gdcm::SequenceOfFragments::SizeType i = 0; i < fragmentsA->GetNumberOfFragments(); ++i)
    if (!SameBytes(fragmentsA->GetFragment(i).GetByteValue(), fragmentsB->GetFragment(i).GetByteValue())) return false;
  return true;
}

// Equal sizes are checked first, so the three-iterator std::equal never reads past the end of b;
// both sets are walked in their tag order.
bool SameValues(const gdcm::DataSet& a, const gdcm::DataSet& b) {
  return a.Size() == b.Size() && std::equal(a.Begin(), a.End(), b.Begin(), SameValue);
}

// The data set of a Part-10 file as the DICOM library reads it, without its
// file meta information; none when it does not read.
std::optional<gdcm::DataSet> DataSetOf(const Bytes& file) {
  // The reader parses an in-memory copy, so the bytes being damaged are never touched.
  std::istringstream stream(std::string(file.begin(), file.end()));
  gdcm::Reader reader;
  reader.SetStream(stream);
  if (!reader.Read()) return std::nullopt;
  return reader.GetFile().GetDataSet();
}

}  // namespace

QlmDamagedFile::QlmDamagedFile(const Bytes& stored) {
  // The preamble, "DICM", then the meta group's length (0002,0000) UL.
  if (stored.size() < 144 || std::string(stored.begin() + 128, stored.begin() + 132) != "DICM")
    throw std::runtime_error("not a Part-10 file");
  // Offset 132 holds (0002,0000): a 4-byte tag, "UL", a 2-byte length, and its value at 140. The
  // meta group ends 144 plus that value; a value of 196 puts metaEnd at 340.
  const size_t metaEnd = 144 + Little(stored, 140, 4);
  this->Header.assign(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(metaEnd));
  // Meta information is always explicit little endian, so (0002,0010) UI has these fixed bytes in
  // every syntax.
  const uint8_t syntaxTag[6] = {0x02, 0x00, 0x10, 0x00, 'U', 'I'};
  const auto found = std::search(this->Header.begin(), this->Header.end(), syntaxTag, syntaxTag + 6);
  if (found == this->Header.end()) throw std::runtime_error("no transfer syntax");
  // Adding 8 skips the tag, the VR and the 2-byte length, which is read just before the value at
  // at-2.
  const size_t at = static_cast<size_t>(found - this->Header.begin()) + 8;
  std::string syntax(this->Header.begin() + static_cast<std::ptrdiff_t>(at),
                     this->Header.begin() + static_cast<std::ptrdiff_t>(at + Little(this->Header, at - 2, 2)));
  while (!syntax.empty() && syntax.back() == '\0') syntax.pop_back();
  this->BigEndian = syntax == BigEndianSyntax;
  this->Deflated = syntax == DeflatedSyntax;
  // Every syntax except implicit little endian counts as explicit, including big endian and
  // deflated.
  this->Explicit = syntax != ImplicitSyntax;
  const Bytes rest(stored.begin() + static_cast<std::ptrdiff_t>(metaEnd), stored.end());
  this->DataSet = this->Deflated ? Inflate(rest) : rest;
}

// Header is stored as it was read, so the meta group length it carries stays correct whatever the
// data set becomes.
Bytes QlmDamagedFile::Stored() const {
  if (this->RawBytes) return *this->RawBytes;
  Bytes stored = this->Header;
  const Bytes body = this->Deflated ? Deflate(this->DataSet) : this->DataSet;
  stored.insert(stored.end(), body.begin(), body.end());
  return stored;
}

Bytes& QlmDamagedFile::Raw() {
  // The first call snapshots Stored(); later calls return the same bytes, so damages applied to
  // the stored file accumulate.
  if (!this->RawBytes) this->RawBytes = this->Stored();
  return *this->RawBytes;
}

Bytes QlmDamagedFile::Number(uint64_t value, size_t bytes) const {
  Bytes out(bytes);
  // Writes the low byte first, or last for big endian: 0x0102 in 2 bytes gives {02,01} or {01,02}.
  for (size_t i = 0; i < bytes; ++i) out[this->BigEndian ? bytes - 1 - i : i] = static_cast<uint8_t>(value >> (8 * i));
  return out;
}

Bytes QlmDamagedFile::Tag(uint16_t group, uint16_t element) const {
  Bytes tag = this->Number(group, 2);
  const Bytes second = this->Number(element, 2);
  tag.insert(tag.end(), second.begin(), second.end());
  return tag;
}

std::optional<size_t> QlmDamagedFile::Find(uint16_t group, uint16_t element) const {
  const Bytes tag = this->Tag(group, element);
  const Bytes& set = this->DataSet;
  // After a match that is not followed by a VR, for example one inside a value, the search resumes
  // one byte later. The first accepted match wins even if it lies inside a sequence item.
  for (auto it = set.begin(); (it = std::search(it, set.end(), tag.begin(), tag.end())) != set.end(); ++it) {
    const size_t at = static_cast<size_t>(it - set.begin());
    if (at + 6 <= set.size() && IsCapital(set[at + 4]) && IsCapital(set[at + 5])) return at;
  }
  return std::nullopt;
}

bool QlmDamagedFile::SetValue(uint16_t group, uint16_t element, const char* vr, const Bytes& value) {
  // Refuses after Raw, in implicit VR, or when the value does not fit the 16-bit length field.
  if (this->RawBytes || !this->Explicit || value.size() > 0xFFFF) return false;
  Bytes whole = this->Tag(group, element);
  whole.push_back(static_cast<uint8_t>(vr[0]));
  whole.push_back(static_cast<uint8_t>(vr[1]));
  const Bytes length = this->Number(value.size(), 2);
  whole.insert(whole.end(), length.begin(), length.end());
  whole.insert(whole.end(), value.begin(), value.end());
  Bytes& set = this->DataSet;
  if (const std::optional<size_t> at = this->Find(group, element)) {
    // The old length sits after the tag and VR, in the file's byte order.
    const size_t oldLength = this->BigEndian ? (set[*at + 6] << 8 | set[*at + 7]) : (set[*at + 7] << 8 | set[*at + 6]);
    const auto begin = set.begin() + static_cast<std::ptrdiff_t>(*at);
    // An element already holding these exact bytes would change nothing, so this counts as a
    // refusal.
    if (Bytes(begin, begin + static_cast<std::ptrdiff_t>(8 + oldLength)) == whole) return false;
    set.erase(begin, begin + static_cast<std::ptrdiff_t>(8 + oldLength));
    set.insert(set.begin() + static_cast<std::ptrdiff_t>(*at), whole.begin(), whole.end());
    return true;
  }
  // Missing: added before the next element of its group that the data set holds.
  for (uint32_t next = element + 1u; next <= std::min<uint32_t>(0xFFFF, element + 0x40u); ++next) {
    if (const std::optional<size_t> at = this->Find(group, static_cast<uint16_t>(next))) {
      set.insert(set.begin() + static_cast<std::ptrdiff_t>(*at), whole.begin(), whole.end());
      return true;
    }
  }
  return false;
}

bool QlmDamagedFile::SetUnsigned16(uint16_t group, uint16_t element, uint16_t value) {
  return this->SetValue(group, element, "US", this->Number(value, 2));
}

bool QlmDamagedFile::SetText(uint16_t group, uint16_t element, const char* vr, std::string text) {
  // DICOM values have even length, so "5" becomes "5 " while "99" stays 2 bytes.
  if (text.size() % 2) text += ' ';
  return this->SetValue(group, element, vr, Bytes(text.begin(), text.end()));
}

bool QlmDamagedFile::SetPixelDataLength(uint32_t length) {
  if (this->RawBytes) return false;
  const std::optional<size_t> at = this->Find(0x7fe0, 0x0010);
  if (!at) return false;
  const Bytes value = this->Number(length, 4);
  // Assumes the explicit OB/OW layout: tag 4, VR 2, reserved 2, then the 4-byte length at offset
  // 8.
  const auto field = this->DataSet.begin() + static_cast<std::ptrdiff_t>(*at + 8);
  if (Bytes(field, field + 4) == value) return false;
  std::copy(value.begin(), value.end(), field);
  return true;
}

bool QlmDamagedFile::Rewrite(const std::function<void(Bytes&)>& change) {
  Bytes& raw = this->Raw();
  const std::optional<gdcm::DataSet> before = DataSetOf(raw);
  change(raw);
  const std::optional<gdcm::DataSet> after = DataSetOf(raw);
  // Any failed parse, before or after, counts as a change, as does any differing value.
  return !before || !after || !SameValues(*before, *after);
}

bool QlmDamagedFile::Cut(double part) {
  Bytes& raw = this->Raw();
  // The length rounds down: a 1000-byte file with part 0.3 keeps 300 bytes. A part of 1 or more
  // leaves the file whole and returns false.
  const size_t length = static_cast<size_t>(static_cast<double>(raw.size()) * part);
  if (length >= raw.size()) return false;
  raw.resize(length);
  return true;
}

bool QlmDamagedFile::CutTail(size_t bytes) {
  Bytes& raw = this->Raw();
  // Cutting nothing or the whole file is refused.
  if (bytes == 0 || bytes >= raw.size()) return false;
  raw.resize(raw.size() - bytes);
  return true;
}

bool QlmDamagedFile::AddTrailingPadding(uint32_t bytes) {
  // An odd count is refused, keeping the value at even length. Adding 256 appends 12 header bytes
  // plus 256 zeros at the end of the data set.
  if (this->RawBytes || !this->Explicit || bytes % 2) return false;
  Bytes element = this->Tag(0xfffc, 0xfffc);
  const Bytes length = this->Number(bytes, 4);
  element.insert(element.end(), {'O', 'B', 0, 0});
  element.insert(element.end(), length.begin(), length.end());
  element.resize(element.size() + bytes, 0);
  this->DataSet.insert(this->DataSet.end(), element.begin(), element.end());
  return true;
}

bool QlmDamagedFile::CutPixelData(double part) {
  const std::optional<size_t> at = this->RawBytes ? std::nullopt : this->Find(0x7fe0, 0x0010);
  if (!at) return false;
  Bytes& set = this->DataSet;
  // Explicit OB or OW: tag, VR, two reserved bytes, then the value's 4-byte
  // length, undefined for encapsulated pixel data, whose items (little
  // endian, as their syntaxes) follow it up to the sequence's delimiter.
  size_t lengthAt = *at + 8;
  bool bigEndian = this->BigEndian;
  // An undefined length reads as 0xFFFFFFFF in either byte order. The loop then walks (FFFE,E000)
  // items, leaving lengthAt on the last item's length field.
  if (Little(set, lengthAt, 4) == 0xFFFFFFFFu) {
    for (size_t item = *at + 12; item + 8 <= set.size() && Little(set, item, 4) == 0xE000FFFEu;
         item += 8 + Little(set, item + 4, 4))
      lengthAt = item + 4;
    bigEndian = false;
    // No item follows the undefined length, so there is no fragment to cut.
    if (lengthAt == *at + 8) return false;
  }
  uint32_t length = 0;
  for (size_t i = 0; i < 4; ++i) length |= static_cast<uint32_t>(set[lengthAt + i]) << 8 * (bigEndian ? 3 - i : i);
  // Rounds down to even: a length of 999 with part 0.5 gives 499.5, which truncates to 499 and
  // masks to 498.
  const uint32_t kept = static_cast<uint32_t>(length * part) & ~1u;
  // Refuses when nothing would be kept, nothing would be cut, or the declared value runs past the
  // data set.
  if (kept == 0 || kept >= length || lengthAt + 4 + length > set.size()) return false;
  // The shorter length is written back in the same byte order it was read.
  for (size_t i = 0; i < 4; ++i) set[lengthAt + i] = static_cast<uint8_t>(kept >> 8 * (bigEndian ? 3 - i : i));
  const auto cut = set.begin() + static_cast<std::ptrdiff_t>(lengthAt + 4 + kept);
  set.erase(cut, cut + static_cast<std::ptrdiff_t>(length - kept));
  return true;
}

bool QlmDamagedFile::FlipBytes(unsigned seed, bool inPixelData) {
  // In a deflated file the stored bytes are compressed, so a data set offset does not point into
  // the pixel data.
  const std::optional<size_t> pixels = this->Deflated ? std::nullopt : this->Find(0x7fe0, 0x0010);
  Bytes& raw = this->Raw();
  // Adding the header size turns the data set offset into a stored-file offset. Without a found
  // pixel element, or when not asked for pixel data, flips start at 0.
  const size_t from = inPixelData && pixels ? this->Header.size() + *pixels : 0;
  std::mt19937 random(seed);
  for (int i = 0; i < 8 && from < raw.size(); ++i)
    raw[from + random() % (raw.size() - from)] ^= static_cast<uint8_t>(1 + random() % 255);
  return from < raw.size();
}
