#pragma once
// Endodontic and orthodontic fixture items of real meshes, in the libraries
// in use of a controller, as a library file "Teste" (identifier " 42") gives
// them: "Lima" (three positions) in the endodontic one, "Bracket" (two) in
// the orthodontic one.
#include <vtkNew.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../objects/FittedMesh.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkOrtoImpLib.h"

namespace FixtureMultiPartLibraries {

constexpr const char* PieceMesh = "meshes/pig.stl";
constexpr const char* Name = "Teste";
constexpr const char* Identifier = " 42";

// An item of `library`: a body 5 mm across and 8 mm high, then per position
// k its `variants[k]` sections 3 mm high (the first 4 mm across, the next
// 6 mm) stacked on the body, named by the position's letter and the section's number ("B2").
template <class Item, class Section, class Library>
void PutItem(Library* library, const char* name, const float color[3], const std::vector<int>& variants) {
  vtkNew<Item> item;
  item->Name = name;
  item->LibraryName = library->Name;
  item->LibraryId = library->Identifier;
  std::copy(color, color + 3, item->Color);
  FitMesh(PieceMesh, 5, 0, 8, item->Mesh);
  for (int k = 0; k < int(variants.size()); ++k) {
    vtkCollection* position = item->AddPosition();
    for (int variant = 0; variant < variants[k]; ++variant) {
      vtkNew<Section> part;
      part->Name = (std::string(1, char('A' + k)) + std::to_string(variant + 1)).c_str();
      part->Color[0] = 0.3f + 0.2f * k, part->Color[1] = 0.9f - 0.2f * k, part->Color[2] = 1.0f;
      FitMesh(PieceMesh, 4 + 2 * variant, 8 + 3 * k, 11 + 3 * k, part->Mesh);
      position->AddItem(part);
    }
  }
  library->Items->AddItem(item);
}

// The library of `kind` in use, emptied and named "Teste", " 42"; null when the controller has none.
template <class Library>
Library* Emptied(CQlmQuorvantile& q, CQlmQuorvantile::LibraryKind kind) {
  auto* library = Library::SafeDownCast(q.Libraries[kind]);
  if (!library) return nullptr;
  library->Clear();
  library->Name = Name;
  library->Identifier = Identifier;
  return library;
}

// The orthodontic library in use holding "Bracket" alone; false when there is none.
inline bool PutOrthodontic(CQlmQuorvantile& q) {
  auto* orto = Emptied<vtkOrtoImpLib>(q, CQlmQuorvantile::Orthodontic);
  if (!orto) return false;
  const float steel[3] = {0.75f, 0.75f, 0.8f};
  PutItem<vtkOrtoImplant, vtkOrtoImpSec>(orto, "Bracket", steel, {2, 2});
  return true;
}

// "Lima" in the endodontic library in use, "Bracket" in the orthodontic one; false when one is missing.
inline bool Put(CQlmQuorvantile& q) {
  auto* endo = Emptied<vtkEndoImpLib>(q, CQlmQuorvantile::Endodontic);
  if (!endo) return false;
  const float gold[3] = {0.95f, 0.75f, 0.2f};
  PutItem<vtkEndoImplant, vtkEndoImpSec>(endo, "Lima", gold, {2, 2, 2});
  return PutOrthodontic(q);
}

}  // namespace FixtureMultiPartLibraries
