#pragma once
// The refusal of a DICOM series or file: its what() is a Portuguese message
// for the user that names the file(s) at fault.
#include "platform/CException.h"

class QlmDicomError : public CException {
public:
  using CException::CException;
};
