#pragma once
// "Importar Geometria" (292): the library editors make the mesh of one item
// here. The user reads an STL file, names it, chooses its colour and places
// it with the placement tools, optionally beside a fixed reference mesh.
//
// A caller sets Color (and, to edit a mesh, Name and a deep copy into
// GetWorkingMesh(); for a reference, a deep copy into GetReferenceMesh() and
// ReferenceColor), runs DoModal and after IDOK reads Name, Color and
// GetTransformedMesh. "OK" composes the name's letters and refuses an empty
// name ("Nome Inválido"), one the library file cannot keep (with the
// reason) and a mesh without points
// ("Geometria Inválida"); "Reset" empties name and mesh but keeps the
// placement. Nothing is written to any file.
#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

#include "editors/CQlmPlacementDialog.h"
#include "views/CStaticColor.h"

class CDialogImportGeometry : public CQlmPlacementDialog {
public:
  static constexpr UINT TemplateID = 292;
  static constexpr UINT NameID = 1209;
  static constexpr UINT ColorID = 1239;
  // The swatch beside "Sel"; a click on it chooses too.
  static constexpr UINT SwatchID = 1238;
  static constexpr UINT ResetID = 1245;

  CDialogImportGeometry();
  ~CDialogImportGeometry() override;

  // "Nome:".
  CString Name;
  // The mesh's colour, 0 to 1 each.
  float Color[3] = {1.0f, 1.0f, 0.0f};
  // The reference's colour, 0 to 1 each.
  float ReferenceColor[3] = {1.0f, 1.0f, 1.0f};

  // The mesh being placed: as read, or as the caller handed it in.
  vtkPolyData* GetWorkingMesh() const { return this->WorkingMesh; }
  // Shown beside it, never moved; empty unless the caller fills it.
  vtkPolyData* GetReferenceMesh() const { return this->ReferenceMesh; }
  // The working mesh with the placement applied; owned by the dialog, made
  // anew at each call.
  vtkPolyData* GetTransformedMesh();

  vtkActor* GetWorkingActor() const { return this->GetPlacedActor(); }
  vtkActor* GetReferenceActor() const { return this->ReferenceActor; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  void OnOK() override;

private:
  void ImportStl();
  void ChooseColor();
  void Reset();

  vtkNew<vtkPolyData> ResultMesh;
  vtkNew<vtkPolyData> WorkingMesh;
  vtkNew<vtkPolyDataMapper> WorkingMapper;
  vtkNew<vtkPolyData> ReferenceMesh;
  vtkNew<vtkPolyDataMapper> ReferenceMapper;
  vtkNew<vtkActor> ReferenceActor;
  CStaticColor Swatch;
};
