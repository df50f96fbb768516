#pragma once
// Fields of a project file whose value no view draws or no field shows as it
// is, each given the value of a new project or object as the file is read,
// with one warning naming the field, why and the value that replaces it.
#include <vector>

#include "platform/CString.h"

namespace QlmReplacedFields {

struct Replacement {
  // "o campo Diam Impl tem um valor fora do intervalo de 0.10 a 10.00",
  // "o campo Diâmetro do nervo Nervo 1 tem o valor -1, fora do intervalo acima de 0 e até 1000".
  CString Reason;
  float Value;
};

// One warning per value replaced, caption "Carregando Projeto": "O projeto
// está danificado: <reason>.\nO projeto será aberto com 3.50 nesse campo."
void ShowReplaced(const std::vector<Replacement>& replaced);

}  // namespace QlmReplacedFields
