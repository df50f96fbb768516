/*
 * Reads the first item of an image's Modality LUT Sequence into a table of entries. The
 * constructor checks each part in turn and, at the first flaw, leaves a Portuguese phrase in
 * Problem and returns with Entries empty. Words copies an element's raw 16-bit words and reports
 * its byte length. EntriesOf uses that length to choose between one entry per word and two per
 * word. Uncovered builds its message from Map.
 */
#include "dicom/QlmDicomModalityLut.h"

#include "dicom/QlmDicomLibrary.h"

#include <cstring>

namespace {

// The 16-bit words of element `tag` of `ds`, and its length in bytes.
std::vector<uint16_t> Words(const gdcm::DataSet& ds, const gdcm::Tag& tag, size_t& bytes) {
  // Reset first, so an absent element reports a length of 0.
  bytes = 0;
  if (!ds.FindDataElement(tag)) return {};
  const gdcm::ByteValue* value = ds.GetDataElement(tag).GetByteValue();
  if (!value || !value->GetPointer()) return {};
  bytes = value->GetLength();
  // For an odd length the last byte is dropped from the words, but `bytes` keeps the full length,
  // so EntriesOf's length checks still fail.
  std::vector<uint16_t> words(bytes / 2);
  std::memcpy(words.data(), value->GetPointer(), 2 * words.size());
  return words;
}

}  // namespace

QlmDicomModalityLut::QlmDicomModalityLut(const gdcm::DataSet& ds, bool signedPixels) {
  const QlmDicomLibrary::Sequence items = QlmDicomLibrary::SequenceOf(ds, gdcm::Tag(0x0028, 0x3000));
  // Presence follows the element alone: an element that is present but empty or not a sequence
  // counts as present, with a Problem.
  this->Present = ds.FindDataElement(gdcm::Tag(0x0028, 0x3000));
  if (!this->Present) return;
  const std::string what = "a tabela dos valores (Modality LUT Sequence) ";
  if (!items || items->GetNumberOfItems() == 0) {
    this->Problem = what + "está vazia";
    return;
  }
  // GDCM numbers items from 1; only the first is read.
  const gdcm::DataSet& item = items->GetItem(1).GetNestedDataSet();
  size_t descriptorBytes = 0, dataBytes = 0;
  const std::vector<uint16_t> descriptor = Words(item, gdcm::Tag(0x0028, 0x3002), descriptorBytes);
  if (descriptorBytes != 6) {
    this->Problem = what + "não tem a descrição dos seus valores em três números";
    return;
  }
  // A descriptor count of 0 stands for 65536 entries.
  const size_t count = descriptor[0] ? descriptor[0] : 65536;
  const int bits = descriptor[2];
  // Signed pixels read the word as signed: 0xFC18 is -1000, against 64536 unsigned.
  this->First = signedPixels ? static_cast<int16_t>(descriptor[1]) : descriptor[1];
  if (bits != 8 && bits != 16) {
    this->Problem = what + "tem valores de " + std::to_string(bits) + " bits, e não de 8 ou 16";
    return;
  }
  const std::vector<uint16_t> data = Words(item, gdcm::Tag(0x0028, 0x3006), dataBytes);
  this->Entries = EntriesOf(data, dataBytes, bits, count);
  // The count is never 0, so an empty result can only mean the data's length matched neither
  // layout.
  if (this->Entries.empty())
    this->Problem = what + "tem " + std::to_string(dataBytes) + " bytes de dados, que não são os seus " +
                    std::to_string(count) + " valores de " + std::to_string(bits) + " bits";
}

std::string QlmDicomModalityLut::Uncovered(const std::string& file, const std::string& of, int least, int most) const {
  // For First -1000 and 4096 entries, the last is 3095.
  const int last = this->First + static_cast<int>(this->Entries.size()) - 1;
  const std::string below = std::to_string(this->Map(least)), above = std::to_string(this->Map(most));
  // One value when the whole range lies past one end of the table, since all its values then map
  // to the same end entry.
  const std::string entries = least > last || most < this->First || below == above ? below : below + " ou " + above;
  return "A tabela dos valores (Modality LUT Sequence) do arquivo " + file + ", dos valores guardados " +
         std::to_string(this->First) + " a " + std::to_string(last) + ", não alcança nenhum dos valores " + of +
         " (de " + std::to_string(least) + " a " + std::to_string(most) + "): todos foram lidos como " + entries +
         " HU.";
}

std::vector<uint16_t> QlmDicomModalityLut::EntriesOf(const std::vector<uint16_t>& words, size_t bytes, int bits,
                                                     size_t count) {
  const uint16_t mask = bits == 16 ? 0xFFFF : 0xFF;
  std::vector<uint16_t> entries(count);
  // A data length of twice the count means one entry per word, masked to its bits.
  if (bytes == 2 * count) {
    for (size_t k = 0; k < count; ++k) entries[k] = words[k] & mask;
    return entries;
  }
  // Two to a word, as pixels of 8 bits allocated are (PS3.5 8.1.1): the first in the low byte.
  if (bits == 16 || bytes != count + count % 2) return {};
  // Even entries come from the low byte of a word, odd ones from the high byte.
  for (size_t k = 0; k < count; ++k) entries[k] = k % 2 ? words[k / 2] >> 8 : words[k / 2] & mask;
  return entries;
}
