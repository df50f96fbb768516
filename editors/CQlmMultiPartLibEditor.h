#pragma once
// The endodontic and orthodontic library editors (CDialogEndoLib,
// CDialogImplantOrtoLib): main items, each a body with ordered positions,
// each position with the sections that may stand there. Three lists follow
// one chain: the user's choice of a main entry lists its positions ("Pos 1",
// "Pos 2", ...) and selects the first, which lists its sections and selects
// the first. A label added after a removal may repeat one until the main
// entry is chosen again, which numbers the positions 1 to n anew.
//
// Every mesh is made in CDialogImportGeometry; a section is placed against
// the main item's body, shown as the fixed reference in its colour. The
// preview shows the body and the selected section, each in its own colour.
// "Salvar", "Fechar" and "Carregar" behave as in the teeth editor
// (CQlmGeomsLibEditor), with the main list in place of its item list.
//
// An entry's item data is the item it shows (main item, a position's
// section collection, section): what is edited or removed is always that.
#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>

#include <type_traits>

#include "editors/CQlmLibraryEditor.h"
#include "platform/gui/CListBox.h"

class vtkCollection;
class vtkLibraryItem;
struct QlmLibraryImportKind;

template <class File>
class CQlmMultiPartLibEditor : public CQlmLibraryEditor {
public:
  using Library = std::remove_pointer_t<decltype(File::Library)>;
  using MainItem = typename Library::ItemType;
  using Section = typename MainItem::SectionType;

  // The same in both editors.
  static constexpr UINT MainListID = 1231, AddMainID = 1232, RemoveMainID = 1233, EditMainID = 1246;
  static constexpr UINT PositionListID = 1234, AddPositionID = 1235, RemovePositionID = 1236;
  static constexpr UINT SectionListID = 1237, AddSectionID = 1238, RemoveSectionID = 1239, EditSectionID = 1247;
  static constexpr UINT LoadID = 1252;

  // What differs between the two kinds.
  struct Kind {
    UINT TemplateID;
    const char* Caption;
    CQlmLibraryFields::Texts Texts;
    const QlmLibraryImportKind& Import;
  };

  ~CQlmMultiPartLibEditor() override;

  CListBox& GetMainList() { return this->MainList; }
  CListBox& GetPositionList() { return this->PositionList; }
  CListBox& GetSectionList() { return this->SectionList; }
  Library* GetLibrary() const { return this->WorkingLibrary; }
  // Null when none.
  MainItem* GetCurrentMain() const { return this->CurrentMain; }
  vtkCollection* GetCurrentPosition() const { return this->CurrentPosition; }
  Section* GetCurrentSection() const { return this->CurrentSection; }
  vtkActor* GetMainActor() const { return this->MainActor; }
  vtkActor* GetSectionActor() const { return this->SectionActor; }

protected:
  explicit CQlmMultiPartLibEditor(const Kind& kind);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  // "Salvar".
  void OnOK() override;
  // "Fechar".
  void OnCancel() override;

private:
  static const QlmDialogTemplate& MakeTemplate(const Kind& kind);

  void OnSelectMain();
  void OnSelectPosition();
  void OnSelectSection();
  void AddMain();
  void EditMain();
  void RemoveMain();
  void AddPosition();
  void RemovePosition();
  void AddSection();
  void EditSection();
  void RemoveSection();
  void LoadLibrary();
  // Empties the lists, the library and the fields but the identifier.
  void ClearMultiPartEditor();

  // Runs the import dialog on `target`: its own name, mesh and colour when
  // `editing`, else the last colour; beside the current main body when
  // `withBody`. On OK `target` takes the placed mesh, the name and the colour
  // (also the last colour) and true is returned.
  bool RunImport(vtkLibraryItem* target, bool editing, bool withBody);
  // "Edita" of `list`: its selected item through RunImport, then its colour
  // on `actor` and its new name in place.
  template <class Item>
  void EditSelected(CListBox& list, vtkActor* actor, bool withBody);
  void ShowMain(MainItem* item);
  void ShowSection(Section* section);
  void ClearPositions();

  const Kind& KindTable;
  File LibraryFile;
  CListBox MainList;
  CListBox PositionList;
  CListBox SectionList;
  vtkNew<Library> WorkingLibrary;
  // What the chain shows, not owned: the main item, its positions, the
  // selected position and section.
  MainItem* CurrentMain = nullptr;
  vtkCollection* CurrentPositions = nullptr;
  vtkCollection* CurrentPosition = nullptr;
  Section* CurrentSection = nullptr;
  vtkNew<vtkPolyDataMapper> MainMapper;
  vtkNew<vtkActor> MainActor;
  vtkNew<vtkPolyDataMapper> SectionMapper;
  vtkNew<vtkActor> SectionActor;
  float LastColor[3] = {1.0f, 1.0f, 0.0f};
};
