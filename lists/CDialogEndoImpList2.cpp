/*
 * Builds the endodontic list dialog from the two-pane layout, object list above part list, once in
 * a function-local static, and hands CDialogMultiPartListOf the same control IDs.
 */
#include "lists/CDialogEndoImpList2.h"

namespace {

const QlmDialogTemplate& EndoTemplate() {
  using Dialog = CDialogEndoImpList2;
  static const QlmDialogTemplate dialog =
      Dialog::Layout(Dialog::TemplateID, "Endo", "Endo Principais", "Endo Secundário", Dialog::ListID,
                     Dialog::PartListID, Dialog::DeleteID, Dialog::PrintID);
  return dialog;
}

}  // namespace

CDialogEndoImpList2::CDialogEndoImpList2(CWnd* parent)
    : CDialogMultiPartListOf(EndoTemplate(), ListID, PartListID, DeleteID, PrintID, parent) {}
