/*
 * Builds the "Orto Implante" template once, with the main list above the secondary one, and hands
 * it and the control IDs to CDialogMultiPartListOf.
 */
#include "lists/CDialogOrtoImpList2.h"

namespace {

const QlmDialogTemplate& OrtoTemplate() {
  using Dialog = CDialogOrtoImpList2;
  static const QlmDialogTemplate dialog =
      Dialog::Layout(Dialog::TemplateID, "Orto Implante", "Implantes Principais", "Implantes Secundários",
                     Dialog::ListID, Dialog::PartListID, Dialog::DeleteID, Dialog::PrintID);
  return dialog;
}

}  // namespace

CDialogOrtoImpList2::CDialogOrtoImpList2(CWnd* parent)
    : CDialogMultiPartListOf(OrtoTemplate(), ListID, PartListID, DeleteID, PrintID, parent) {}
