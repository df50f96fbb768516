#pragma once
// The region of the head CT that the DICOM test series hold, in the
// program's values (HU + 1024) and frame, read straight from the test data's
// raw file: its rows reversed, as the sample project stores the head CT, so
// that the face lies at low y (anterior).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QlmJawRegion {
public:
  // Empty when the test data is missing.
  static const QlmJawRegion& Get();

  bool IsEmpty() const { return this->Hu.empty(); }
  int At(int x, int y, int z) const { return this->Hu[(static_cast<size_t>(z) * 256 + y) * 256 + x]; }
  // The folder of one test series, e.g. "plain".
  static std::string Series(const std::string& name);
  // Copies the first `count` slices (at most ten) of the plain series into `folder`.
  static void CopyPlainSlices(int count, const std::filesystem::path& folder);
  // Slices 3 to 5 of those copied into `folder` overwritten by 1000 bytes
  // of no DICOM file, three in a row: a gap wider than a reading fills. The
  // file a refusal names, slice04.
  static std::string DamageThreeSlices(const std::filesystem::path& folder);

private:
  std::vector<int16_t> Hu;
};
