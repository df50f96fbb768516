#pragma once
// A file damaged where its pixel data are decoded: its what() is the
// Portuguese sentence that names the file and says why ("O arquivo <file>
// está danificado: ..."). The reading leaves out the frames it held and
// fills their places, where any other QlmDicomError refuses the series.
#include "dicom/QlmDicomError.h"

class QlmDicomDamage : public QlmDicomError {
public:
  using QlmDicomError::QlmDicomError;
};
