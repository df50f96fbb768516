#pragma once
// Why QuorvantileImport writes no project: its what() is the Portuguese
// message for the user.
#include <stdexcept>

class QlmImportRefusal : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
