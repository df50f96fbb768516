/*
 * Converts between the 0..1 floats the dialogs keep and the 0..255 integers the prompter uses.
 */
#include "views/QlmSwatchColor.h"

#include "platform/CQlmPrompter.h"
#include "views/CStaticColor.h"

namespace QlmSwatchColor {

bool Choose(float (&colour)[3], CStaticColor* swatch) {
  // Truncation drifts a colour: 0.5 starts as 127 and an unchanged confirm stores 127 / 255 =
  // 0.498.
  const QlmRgb start = {static_cast<int>(colour[0] * 255), static_cast<int>(colour[1] * 255),
                        static_cast<int>(colour[2] * 255)};
  const std::optional<QlmRgb> chosen = CQlmPrompter::Current().ChooseColor(start);
  if (!chosen) return false;
  for (int i = 0; i < 3; ++i) colour[i] = static_cast<float>((*chosen)[i]) / 255.0f;
  // The swatch takes the 0..255 values, not the divided ones.
  if (swatch) swatch->SetColor(static_cast<float>((*chosen)[0]), static_cast<float>((*chosen)[1]),
                               static_cast<float>((*chosen)[2]));
  return true;
}

}  // namespace QlmSwatchColor
