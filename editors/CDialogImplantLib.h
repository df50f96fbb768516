#pragma once
// "Biblioteca de Implantes e Componentes" (279): the editor of an implant
// library (".imp") file, one implant system ("Plataforma") with its
// implants and prosthetic components.
//
// An item is made in the dialog itself: "Importar  STL" reads its mesh into
// the preview, the placement tools place it, and the item fields give its
// name, diameter, length, angle and, for an implant, its washer ("Anilha"),
// typed under "Set" or taken from the diameter under "Auto"
// (QlmImplantItemFields). "Ad Implante" and "Ad Comp" store the placed mesh
// as a new item; "Edita" brings the selected item into the fields and the
// preview, "Set/Auto" checked for an implant whose washers are not its
// diameter's automatic ones, and "Salva" stores them back into that item.
// Both lists sort their entries, so the item an entry shows is always its
// item data, never the library's item at the entry's position.
//
// "Salvar" (also Enter) writes the library through CImpLibFile and empties
// the editor for the next one; "Fechar" (also Escape) asks first when items
// would be lost; "Carregar" takes a library file after its password
// (QlmLibraryImport). Refused input is a message box and the dialog stays,
// a refused item field selected for retyping.
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

#include "editors/CQlmLibraryFields.h"
#include "editors/CQlmPlacementDialog.h"
#include "editors/QlmImplantItemFields.h"
#include "libraries/CImpLibFile.h"
#include "libraries/vtkImplantLib.h"
#include "platform/gui/CListBox.h"
#include "views/CStaticColor.h"

class CDialogImplantLib : public CQlmPlacementDialog {
public:
  static constexpr UINT TemplateID = 279;
  static constexpr UINT LoadID = 1236;
  static constexpr UINT ImplantListID = 1231, ComponentListID = 1230;
  static constexpr UINT AddImplantID = 1232, RemoveImplantID = 1233, AddComponentID = 1234, RemoveComponentID = 1235;
  static constexpr UINT EditImplantID = 1246, StoreImplantID = 1247, EditComponentID = 1248, StoreComponentID = 1249;
  static constexpr UINT ResetID = 1245;
  static constexpr UINT NameID = 1209, DiameterID = 1137, LengthID = 1238, AngleID = 1250;
  static constexpr UINT ItemColorID = 1268;
  static constexpr UINT ManualWashersID = 1267;
  // Height, distance, outer and inner diameter, as QlmImplantItemFields::Washer.
  static constexpr UINT WasherIDs[QlmImplantItemFields::WasherCount] = {1266, 1005, 1006, 1012};
  static constexpr UINT WasherColorID = 1269;

  CDialogImplantLib();
  ~CDialogImplantLib() override;

  // "Plataforma:", "Identificador:", "Senha:".
  CQlmLibraryFields LibraryFields;
  QlmImplantItemFields Fields;
  // "Set/Auto": 1 the washer values are typed, 0 they follow the diameter.
  int ManualWashers = 0;
  // 0 to 1 each.
  float ItemColor[3] = {1.0f, 1.0f, 0.0f};
  float WasherColor[3] = {1.0f, 0.0f, 0.0f};

  vtkImplantLib* GetLibrary() const { return this->Library; }
  CListBox& GetImplantList() { return this->ImplantList; }
  CListBox& GetComponentList() { return this->ComponentList; }
  // The list position of the item in the fields, -1 when none.
  int GetImplantEditIndex() const { return this->ImplantEdit; }
  int GetComponentEditIndex() const { return this->ComponentEdit; }
  vtkPolyData* GetPreviewMesh() const { return this->PreviewMesh; }
  vtkActor* GetPreviewActor() const { return this->GetPlacedActor(); }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  // "Salvar".
  void OnOK() override;
  // "Fechar".
  void OnCancel() override;

private:
  // What differs between the implants' and the components' buttons.
  struct Side;
  static const Side Implants;
  static const Side Components;

  void AddItem(const Side& side);
  void EditItem(const Side& side);
  void StoreItem(const Side& side);
  void RemoveItem(const Side& side);
  // The checks of an item about to be stored; for an implant under "Auto"
  // the automatic washers are applied on the way. False after the message.
  bool CheckFields(bool implant);
  // The refusal's message, then its field selected for retyping; false.
  bool RefuseField(const QlmImplantItemFields::Refusal& refusal);
  // The placed preview mesh, the fields and the colours into `item`.
  void StoreFields(vtkImplantCustom* item, bool implant);
  // After an item was stored: the item fields cleared, and the washer
  // fields too for an implant under "Auto".
  void EndItem(bool implant);
  // The unsaved-edit question of `side` when one of its items is in the
  // fields; false when the user said No.
  bool ContinueUnsaved(const Side& side);

  void ImportStl();
  void ChooseItemColor();
  void ChooseWasherColor();
  void ToggleManualWashers();
  void LoadLibrary();

  // Both end with every field shown: the item fields, the preview and both
  // edits emptied; the washer fields emptied under "Auto".
  void ResetItemFields();
  void ClearWasherFields();
  void ClearEditor();
  void EnableWashers(bool enable);
  void ListItems();
  bool HasItems() const;

  vtkNew<vtkPolyData> PreviewMesh;
  vtkNew<vtkPolyDataMapper> PreviewMapper;
  vtkNew<vtkImplantLib> Library;
  CImpLibFile LibraryFile;
  int ImplantEdit = -1;
  int ComponentEdit = -1;
  CListBox ImplantList;
  CListBox ComponentList;
  CStaticColor ItemSwatch;
  CStaticColor WasherSwatch;
};
