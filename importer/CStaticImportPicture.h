#pragma once
// A picture of a series in a static control of the import window: the grey
// picture scaled to fit, in its pixels' true proportions, centred; on the
// side picture, two lines across it at the first and last slices kept.
#include "importer/QlmImportPicture.h"
#include "platform/gui/CStatic.h"

class CStaticImportPicture : public CStatic {
public:
  // Shows `picture` (copied); an empty one leaves the control blank.
  void SetPicture(const QlmImportPicture& picture);
  // The lines at `top` and `bottom`, 0 (the picture's top) to 1 (its
  // bottom); a negative value draws none.
  void SetLines(double top, double bottom);

protected:
  void OnPaint() override;

private:
  QlmImportPicture Picture;
  double TopLine = -1.0;
  double BottomLine = -1.0;
};
