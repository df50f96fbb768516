#pragma once
// A grey picture of a plane of a volume, 8 bits a pixel, row by row from
// the top, in a contrast window of the volume's values.
#include <cstdint>
#include <vector>

struct QlmDicomVolume;

struct QlmImportPicture {
  int Width = 0;
  int Height = 0;
  // A pixel's height over its width on the patient (mm over mm).
  double Aspect = 1.0;
  std::vector<uint8_t> Grey;

  bool IsEmpty() const { return this->Grey.empty(); }

  // The plane of `volume` at index `index` along axis `across`: axis
  // `horizontal` from left to right, the remaining axis down the rows, its
  // high end at the top when `highUp`. Values from `minimum` (black) to
  // `maximum` (white). Empty for an empty volume.
  static QlmImportPicture Plane(const QlmDicomVolume& volume, int across, int index, int horizontal, bool highUp,
                                double minimum, double maximum);
};
