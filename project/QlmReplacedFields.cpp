/*
 * Shows one damaged-project message per replaced field, giving its reason and the replacing value
 * to two decimals, so 3.5 reads as 3.50.
 */
#include "project/QlmReplacedFields.h"

#include "platform/QlmNonNumbers.h"

namespace QlmReplacedFields {

void ShowReplaced(const std::vector<Replacement>& replaced) {
  for (const Replacement& replacement : replaced) {
    QlmNonNumbers::ShowLeftOut(
        {replacement.Reason},
        {"O projeto está danificado",
         CString::Formatted("O projeto será aberto com %.2f nesse campo.", replacement.Value), "Carregando Projeto"});
  }
}

}  // namespace QlmReplacedFields
