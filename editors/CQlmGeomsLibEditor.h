#pragma once
// The teeth and mesh library editors (CDialogDentesLib, CDialogGeomsLib):
// one list of items, each a name, a colour and a mesh made in
// CDialogImportGeometry. The preview shows the selected item's own mesh in
// its colour. "Salvar" (also Enter) writes the library through the kind's
// file class and empties the editor; "Fechar" (also Escape) asks first when
// items would be lost; "Carregar" takes a library file chosen anywhere
// (QlmLibraryImport). A new item is offered the colour of the item last
// added or edited, yellow at first.
#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>

#include "editors/CQlmLibraryEditor.h"
#include "libraries/vtkGeomsLib.h"
#include "platform/gui/CListBox.h"

struct QlmLibraryImportKind;

template <class File>
class CQlmGeomsLibEditor : public CQlmLibraryEditor {
public:
  // What differs between the two kinds.
  struct Kind {
    UINT TemplateID;
    const char* Caption;
    UINT ListID, AddID, RemoveID, EditID, LoadID;
    const char* ListLabel;
    const char* AddLabel;
    const char* RemoveLabel;
    const char* EditLabel;
    const char* RemoveTitle;
    CQlmLibraryFields::Texts Texts;
    const QlmLibraryImportKind& Import;
  };

  ~CQlmGeomsLibEditor() override;

  CListBox& GetList() { return this->List; }
  vtkGeomsLib* GetLibrary() const { return this->Library; }
  // The item of the selected entry, or null.
  vtkGeom* GetCurrentItem() const { return this->Current; }
  vtkActor* GetPreviewActor() const { return this->Actor; }
  const float* GetLastColor() const { return this->LastColor; }

protected:
  explicit CQlmGeomsLibEditor(const Kind& kind);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  // "Salvar".
  void OnOK() override;
  // "Fechar".
  void OnCancel() override;

private:
  static const QlmDialogTemplate& MakeTemplate(const Kind& kind);

  void OnSelect();
  void AddItem();
  void EditItem();
  void RemoveItem();
  void LoadLibrary();
  // Empties the list, the library and the fields but the identifier.
  void ClearLibraryEditor();
  // The preview shows `item` (null: nothing).
  void Show(vtkGeom* item);

  const Kind& KindTable;
  File LibraryFile;
  CListBox List;
  vtkNew<vtkGeomsLib> Library;
  vtkGeom* Current = nullptr;
  vtkNew<vtkPolyDataMapper> Mapper;
  vtkNew<vtkActor> Actor;
  float LastColor[3] = {1.0f, 1.0f, 0.0f};
};
