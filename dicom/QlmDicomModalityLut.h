#pragma once
// The table of an image's Modality LUT Sequence (PS3.3 C.11.1), which maps
// its stored values to the modality's (HU for a CT) in place of a rescale:
// its first item's LUT Descriptor gives the entries' number (0 for 65536),
// the first stored value mapped (signed as the pixels are) and the bits of
// an entry (8 or 16), its LUT Data the entries, unsigned. A value below
// the first mapped takes the first entry, one past the last mapped the
// last. Entries of 8 bits are packed two to a word, or, as some writers
// hold them, one to a word (the data's length tells them apart).
#include <gdcmDataSet.h>

#include <cstdint>
#include <string>
#include <vector>

class QlmDicomModalityLut {
public:
  // The table of `ds`'s Modality LUT Sequence (0028,3000), for pixels
  // stored signed or not.
  QlmDicomModalityLut(const gdcm::DataSet& ds, bool signedPixels);

  // Whether `ds` holds a Modality LUT Sequence.
  bool IsPresent() const { return this->Present; }
  // What is wrong with the table, as the part of a sentence after "está
  // danificado ("; empty when it is sound or absent.
  const std::string& GetProblem() const { return this->Problem; }

  // The value of stored value `stored`: of a table present and sound.
  int Map(int stored) const {
    const int64_t index = static_cast<int64_t>(stored) - this->First;
    if (index <= 0) return this->Entries.front();
    return index < static_cast<int64_t>(this->Entries.size()) ? this->Entries[static_cast<size_t>(index)]
                                                              : this->Entries.back();
  }

  // Whether the table holds an entry of its own for stored value `stored`.
  bool Covers(int stored) const {
    const int64_t index = static_cast<int64_t>(stored) - this->First;
    return index >= 0 && index < static_cast<int64_t>(this->Entries.size());
  }
  // What the table says of stored values `least` to `most`, none of which
  // it covers: "a tabela dos valores (Modality LUT Sequence) do arquivo
  // <file>, dos valores guardados <first> a <last>, não alcança nenhum dos
  // valores <of> (de <least> a <most>): todos foram lidos como <entry> HU".
  std::string Uncovered(const std::string& file, const std::string& of, int least, int most) const;

private:
  // The entries of LUT Data `words` (as GDCM holds them, in this machine's
  // byte order) of `bits` bits; empty when they are not `count` entries.
  static std::vector<uint16_t> EntriesOf(const std::vector<uint16_t>& words, size_t bytes, int bits, size_t count);

  bool Present = false;
  std::string Problem;
  int First = 0;
  std::vector<uint16_t> Entries;
};
