#pragma once
// The list dialog of the endodontic or orthodontic objects (see
// CDialogObjectList): the object list `List` with the part list `Parts`
// beside it, which shows the parts of the marked object and is emptied
// after deletions. The report adds under each object a line per present
// part slot, "<object>-<slot>" and the part's name, then an empty line.
#include <vector>

#include "lists/CDialogObjectListOf.h"
#include "objects/CQlmMultiPart3D.h"

template <class List, class Parts>
class CDialogMultiPartListOf : public CDialogObjectListOf<List, &List::Objects, &List::Tool> {
  using Base = CDialogObjectListOf<List, &List::Objects, &List::Tool>;

public:
  Parts PartList;

  // The layout of both kinds: the object list under `listLabel`, the part
  // list under `partLabel`, then "Delete", "Imprimir" and "Fechar" (OK).
  static QlmDialogTemplate Layout(UINT id, const char* caption, const char* listLabel, const char* partLabel,
                                  UINT listId, UINT partListId, UINT deleteId, UINT printId) {
    return Base::StackedLayout(id, caption, {{listLabel, listId, 120}, {partLabel, partListId, 106}}, deleteId, printId,
                               IDOK, "Fechar");
  }

protected:
  CDialogMultiPartListOf(const QlmDialogTemplate& dialogTemplate, UINT listId, UINT partListId, UINT deleteId,
                         UINT printId, CWnd* parent)
      : Base(dialogTemplate, listId, deleteId, printId, parent), PartListID(partListId) {}

  void DoDataExchange(CDataExchange* exchange) override {
    Base::DoDataExchange(exchange);
    DDX_Control(exchange, this->PartListID, this->PartList);
  }
  BOOL OnInitDialog() override {
    this->Control.PartList = &this->PartList;
    return Base::OnInitDialog();
  }
  void OnObjectsDeleted() override { this->PartList.SetObject(nullptr); }

  std::vector<CQlmListReport::Row> ReportRows() override {
    std::vector<CQlmListReport::Row> rows;
    for (int i = 0; i < this->ReportCount(); ++i) {
      rows.push_back({CQlmListReport::ObjectX, this->NameRow(i)});
      const CQlmMultiPart3D& object = this->Object(i);
      for (int k = 0; k < CQlmMultiPart3D::MaximumParts; ++k) {
        if (!object.HasPart(k)) continue;
        const CString line = CString::Formatted("%d-%d \t\t %s", i + 1, k + 1, object.GetPartName(k).c_str());
        rows.push_back({CQlmListReport::PartX, line});
      }
      rows.push_back({CQlmListReport::ObjectX, CString()});
    }
    return rows;
  }

private:
  UINT PartListID;
};
