#pragma once
// The colour choice of the dialogs' swatches and "Sel" buttons: the system
// colour dialog, fully open, starts at `colour` (each component times 255,
// truncated). When confirmed, `colour` becomes the choice divided by 255 and
// `swatch`, when given, shows it; true then, false when cancelled.
class CStaticColor;

namespace QlmSwatchColor {

bool Choose(float (&colour)[3], CStaticColor* swatch);

}  // namespace QlmSwatchColor
