// What Load makes of a library and a file: names, appending, the reasons
// it gives for damaged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vtkNew.h>

#include "LibraryFixtures.h"
#include "QlmPortablePaths.h"
#include "QlmThreadLimit.h"
#include "QlmWorkersMeet.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CEndoLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "libraries/CImpLibFile.h"
#include "platform/CQlmScriptedPrompter.h"

using namespace LibraryFixtures;

// Load finds the file by the library's Name, takes the name, password and identifier stored in
// that file, and appends the file's items to those the library already holds.
TEST(CQlmLibraryFileLoad, TakesTheStoredNameAndAppendsAfterWhatTheLibraryHolds) {
  const LibraryFolder folder;
  // File "B" holds library "A".
  QlmBytes::WriteFile(folder.File("B.dnt"), ItemFile({"A", "", "   42"}, TeethItems()));
  // A header with password "x" and no items.
  QlmBytes::WriteFile(folder.File("Vazia.dnt"), ItemFile({"Vazia", "x", "    1"}, {}));

  vtkNew<vtkGeomsLib> library;
  library->Name = "Vazia";
  // LoadWith returns 1 when the file loads.
  ASSERT_EQ(LoadWith<CDentesLibFile>(library.Get()), 1);
  EXPECT_EQ(library->Password, CString("x"));
  EXPECT_EQ(library->GetNumberOfItems(), 0);

  vtkNew<vtkGeom> kept;
  // An item added before the second load shows that loading appends rather than replaces.
  library->Items->AddItem(kept);
  library->Name = "B";
  ASSERT_EQ(LoadWith<CDentesLibFile>(library.Get()), 1);
  EXPECT_EQ(library->Name, CString("A"));
  EXPECT_EQ(library->Identifier, CString("   42"));
  // The kept item, followed by the items of B's file.
  ASSERT_EQ(library->GetNumberOfItems(), 3);
  EXPECT_EQ(library->GetItem(0), kept.Get());
  // Loaded items carry the library name and identifier from the file's header.
  EXPECT_EQ(library->GetItem(1)->LibraryName, CString("A"));
  EXPECT_EQ(library->GetItem(2)->LibraryId, CString("   42"));

  // A later save writes the file of A.
  ASSERT_EQ(SaveWith<CDentesLibFile>(library.Get()), 1);
  // The name taken from the file decides where the save goes.
  EXPECT_TRUE(std::filesystem::exists(folder.File("A.dnt")));
}

TEST(CQlmLibraryFileLoad, PointsAreNarrowedToFloatAndWrittenBackWidened) {
  const LibraryFolder folder;
  // Values with no exact float form, so narrowing shows in the bytes written back.
  const MeshSpec mesh = {{0.1, -1e-3, 987.654321012, 1.0 / 3, 2, 3, 4, 5, 6}, {0, 1, 2}};
  QlmBytes::WriteFile(folder.File("Fina.dnt"), ItemFile({"Fina", "", ""}, {{"Dente", {1, 1, 1}, mesh}}));
  vtkNew<vtkGeomsLib> library;
  library->Name = "Fina";
  ASSERT_EQ(LoadWith<CDentesLibFile>(library.Get()), 1);
  ExpectMesh(library->GetItem(0)->Mesh, mesh);

  CQlmScriptedPrompter prompter;
  // One Yes answer is queued before the save.
  prompter.QueueAnswer(QlmAnswer::Yes);
  ASSERT_EQ(SaveWith<CDentesLibFile>(library.Get()), 1);
  MeshSpec widened = mesh;
  // The expected file holds each point rounded to float and widened back to double; e.g. 0.1
  // becomes 0.100000001490116119384765625.
  for (double& value : widened.Points) value = static_cast<float>(value);
  EXPECT_EQ(QlmBytes::ReadFile(folder.File("Fina.dnt")), ItemFile({"Fina", "", ""}, {{"Dente", {1, 1, 1}, widened}}));
}

TEST(CQlmLibraryFileLoad, ADamagedFileIsRefusedWithAReasonSayingWhere) {
  // Each damaged file below must be refused, with a reason naming the fault and where it lies.
  const HeaderSpec header = TeethHeader();
  std::vector<ItemSpec> badIndex = TeethItems();
  // A triangle index of 9 in an item whose mesh the reason gives as 4 points.
  badIndex[0].Mesh.Triangles[4] = 9;
  LibraryBytes negativePoints;
  // A good first item, then a second item whose point count is -1.
  negativePoints.Header(header).Int32(2).Item(TeethItems()[0]).String("Canino").Rgb({1, 1, 1}).Int32(-1).Int32(0);
  LibraryBytes indexThenNegative;
  // A bad index in the first item and a negative count in the second; only the first fault in file
  // order is reported.
  indexThenNegative.Header(header).Int32(2).Item(badIndex[0]).String("Canino").Rgb({1, 1, 1}).Int32(-1).Int32(0);
  LibraryBytes hugeTriangles;
  // A triangle count far larger than the bytes left in the file.
  hugeTriangles.Header(header).Int32(1).String("Molar").Rgb({1, 1, 1}).Int32(0).Int32(1000000000);
  LibraryBytes hugeItems;
  // An item count of INT32_MAX.
  hugeItems.Header(header).Int32(0x7FFFFFFF);
  LibraryBytes cutSection;
  // One position with two sections: after the first section comes only the second's colour, so
  // that section has no name yet and is known by its number, 2.
  cutSection.Header(EndoHeader())
      .Int32(1)
      .Item(EndoItems()[0].Body)
      .Int32(1)
      .Int32(2)
      .Section(EndoItems()[0].Positions[0][0])
      .Rgb({1, 1, 1});
  // An item known by its name once read: cut inside the second item's name,
  // and an item without a name, are known by their numbers.
  LibraryBytes cutName;
  cutName.Header(header).Int32(2).Item(TeethItems()[0]);
  // A length byte of 7 followed by only 3 characters.
  cutName.Data.insert(cutName.Data.end(), {7, 'C', 'a', 'n'});
  LibraryBytes unnamed;
  // An empty name is reported as item 1.
  unnamed.Header(header).Int32(1).String("").Rgb({1, 1, 1}).Int32(-1).Int32(0);
  // Cut before the triangle count of the only section, after its name and one point.
  LibraryBytes cutSectionMesh;
  cutSectionMesh.Header(EndoHeader()).Int32(1).Item(EndoItems()[0].Body).Int32(1).Int32(1).Rgb({1, 1, 1});
  cutSectionMesh.String(EndoItems()[0].Positions[0][0].Name).Int32(1).Double(0).Double(0).Double(0);
  // Cut in the second implant's sizes, after its name; in the first component's name.
  LibraryBytes cutImplant;
  // The second implant ends after its name and one float size.
  cutImplant.Header(ImplantHeader()).Int32(2).Implant(Implants()[0]).String(Implants()[1].Name).Float(3.5f);
  LibraryBytes cutComponent;
  cutComponent.Header(ImplantHeader()).Int32(0).Int32(1);
  // No implants, then one component whose name has a length byte of 40 but only 32 characters.
  cutComponent.Data.push_back(40);
  cutComponent.Data.insert(cutComponent.Data.end(), 32, 'P');
  LibraryBytes hugeComponents;
  // A component count larger than the file can hold.
  hugeComponents.Header(ImplantHeader()).Int32(0).Int32(40000);
  LibraryBytes cutHeader;
  // The header ends after the name and password.
  cutHeader.String("Dentes").String("segredo");

  struct Case {
    const char* Title;
    Bytes File;
    const char* Extension;
    const char* Reason;
  } cases[] = {
      {"index", ItemFile(header, badIndex), ".dnt",
       "índice de triângulo 9 fora da malha de 4 pontos no item Pré-molar"},
      {"index before a later fault", indexThenNegative.Data, ".dnt",
       "índice de triângulo 9 fora da malha de 4 pontos no item Pré-molar"},
      {"negative", negativePoints.Data, ".dnt", "número de pontos negativo (-1) no item Canino"},
      {"triangles", hugeTriangles.Data, ".dnt",
       "número de triângulos (1000000000) maior do que o arquivo comporta no item Molar"},
      {"cut in a name", cutName.Data, ".dnt", "fim inesperado do arquivo no item 2"},
      {"unnamed", unnamed.Data, ".dnt", "número de pontos negativo (-1) no item 1"},
      {"items", hugeItems.Data, ".dnt", "número de itens (2147483647) maior do que o arquivo comporta"},
      {"header", cutHeader.Data, ".dnt", "fim inesperado do arquivo no cabeçalho"},
      {"section", cutSection.Data, ".end", "fim inesperado do arquivo no item Lima K, posição 1, seção 2"},
      {"section mesh", cutSectionMesh.Data, ".end", "fim inesperado do arquivo no item Lima K, posição 1, seção K15"},
      {"implant", cutImplant.Data, ".imp", "fim inesperado do arquivo no implante CM 3.5x13 17°"},
      {"component", cutComponent.Data, ".imp", "fim inesperado do arquivo no componente 1"},
      {"components", hugeComponents.Data, ".imp", "número de componentes (40000) maior do que o arquivo comporta"},
      {"name", ItemFile({"../x", "", ""}, {}), ".dnt", "nome de biblioteca inválido gravado no arquivo"},
      {"missing", {}, ".dnt", "arquivo não encontrado"},
  };
  // One folder for all cases; each file is named after its title plus extension, and the library's
  // Name is that title, so Load finds it.
  const LibraryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    const std::string extension = c.Extension;
    // The missing case writes nothing, so its file is absent.
    if (c.Title != std::string("missing")) QlmBytes::WriteFile(folder.File(c.Title + extension), c.File);
    CString reason;
    int result = -1;
    // The extension picks both the library type and the file class that reads it.
    if (extension == ".dnt") {
      vtkNew<vtkGeomsLib> library;
      library->Name = c.Title;
      result = LoadWith<CDentesLibFile>(library.Get(), &reason);
    } else if (extension == ".end") {
      vtkNew<vtkEndoImpLib> library;
      library->Name = c.Title;
      result = LoadWith<CEndoLibFile>(library.Get(), &reason);
    } else {
      vtkNew<vtkImplantLib> library;
      library->Name = c.Title;
      result = LoadWith<CImpLibFile>(library.Get(), &reason);
    }
    // A refused load returns 0 and fills in the reason.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reason, CString(c.Reason));
  }
}

// Meshes of many blocks of points and indices: they load whole, and a mesh
// with indices outside it is refused for the first of them in the file, as
// reading and checking block after block finds it. A file in the page cache
// is read on every core, one from the disk in order: both give the same.
namespace {

// The file's pages dropped from the page cache, as at start-up.
void DropFromPageCache(const std::string& path) {
  // fdatasync first writes back dirty pages, which POSIX_FADV_DONTNEED would not drop; offset 0
  // and length 0 cover the whole file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// 40,000 points (3 blocks of coordinates, the last partial) and 140,001 triangles
// (3 blocks of indices, the last not a whole number of vector lanes).
constexpr int LargeTriangles = 140001;

MeshSpec LargeMesh(double shift) {
  MeshSpec mesh;
  // 120,000 coordinates, i.e. 40,000 points; shift makes each mesh distinct.
  for (int i = 0; i < 3 * 40000; ++i) mesh.Points.push_back(shift + i * 0.001);
  // The loop counter is 64-bit because i * 7919 reaches 420,002 * 7919 = 3,325,995,838, beyond
  // INT32_MAX. Taking the result mod 40000 keeps every index inside the mesh, and since 7919
  // shares no factor with 40000 every point is used.
  for (int64_t i = 0; i < 3 * LargeTriangles; ++i) mesh.Triangles.push_back(static_cast<int32_t>(i * 7919 % 40000));
  return mesh;
}

// Each case on the AVX2 passes (where the processor has them) and on the portable ones.
class CQlmLibraryFileLoadOnBothPaths : public testing::TestWithParam<QlmPortablePaths::Path> {
protected:
  const QlmPortablePaths Paths{GetParam()};
};

}  // namespace

// Each instance is named by its printed path.
INSTANTIATE_TEST_SUITE_P(Paths, CQlmLibraryFileLoadOnBothPaths, QlmPortablePaths::Paths(),
                         testing::PrintToStringParamName());

// A cached file's large meshes are filled in blocks on two threads, both shown to fill.
TEST_P(CQlmLibraryFileLoadOnBothPaths, LargeMeshesLoadWhole) {
  const QlmThreadLimit threads(2);
  // Records the threads that take part, for the check at the end.
  const QlmWorkersMeet workers;
  const LibraryFolder folder;
  // A small mesh sits between the two large ones, so the block reads must start and stop at the
  // right places in the file.
  const std::vector<ItemSpec> items = {{"Maxila", {1, 0, 0}, LargeMesh(0.5)},
                                       {"Pequeno", {0, 1, 0}, TeethItems()[0].Mesh},
                                       {"Mandibula", {0, 0, 1}, LargeMesh(-7.25)}};
  QlmBytes::WriteFile(folder.File("Grande.geo"), ItemFile({"Grande", "", ""}, items));
  // The first read finds the just-written file cached; the second reads it after its pages are
  // dropped. Both must give the same meshes.
  for (const bool fromDisk : {false, true}) {
    SCOPED_TRACE(fromDisk ? "from the disk" : "cached");
    if (fromDisk) DropFromPageCache(folder.File("Grande.geo"));
    vtkNew<vtkGeomsLib> library;
    library->Name = "Grande";
    ASSERT_EQ(LoadWith<CGeomsLibFile>(library.Get()), 1);
    ASSERT_EQ(library->GetNumberOfItems(), 3);
    for (int i = 0; i < 3; ++i) ExpectMesh(library->GetItem(i)->Mesh, items[i].Mesh);
  }
  EXPECT_GE(workers.Threads(), 2) << "threads that filled blocks";
}

TEST_P(CQlmLibraryFileLoadOnBothPaths, InALargeMeshTheFirstIndexOutsideItIsRefused) {
  // Index blocks hold 196,608 values.
  constexpr size_t Block = 196608;
  const struct Case {
    const char* Title;
    // Value number counts indices from the start of the mesh; e.g. Block + 7 is the eighth value
    // of the second block.
    std::vector<std::pair<size_t, int32_t>> BadIndices;  // value number, index
    const char* Reason;
  } cases[] = {
      {"first value", {{0, 40000}}, "índice de triângulo 40000 fora da malha de 40000 pontos no item Ruim"},
      {"earlier block wins", {{2 * Block + 1, -3}, {Block + 7, 41234}},
       "índice de triângulo 41234 fora da malha de 40000 pontos no item Ruim"},
      {"first in its block", {{Block + 9, -1}, {Block + 10, 50000}},
       "índice de triângulo -1 fora da malha de 40000 pontos no item Ruim"},
      {"last of a run of eight triangles", {{2 * Block + 23, 45000}},
       "índice de triângulo 45000 fora da malha de 40000 pontos no item Ruim"},
      {"last value", {{3 * LargeTriangles - 1, 40001}},
       "índice de triângulo 40001 fora da malha de 40000 pontos no item Ruim"},
  };
  const QlmThreadLimit threads(2);
  const LibraryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    MeshSpec damaged = LargeMesh(1.0);
    for (const auto& [at, index] : c.BadIndices) damaged.Triangles[at] = index;
    QlmBytes::WriteFile(folder.File("Danificada.geo"),
                        ItemFile({"Danificada", "", ""}, {{"Bom", {1, 1, 1}, LargeMesh(2.0)}, {"Ruim", {1, 1, 1}, damaged}}));
    for (const bool fromDisk : {false, true}) {
      SCOPED_TRACE(fromDisk ? "from the disk" : "cached");
      if (fromDisk) DropFromPageCache(folder.File("Danificada.geo"));
      vtkNew<vtkGeomsLib> library;
      library->Name = "Danificada";
      CString reason;
      EXPECT_EQ(LoadWith<CGeomsLibFile>(library.Get(), &reason), 0);
      EXPECT_EQ(reason, CString(c.Reason));
    }
  }
}

// Load with an explicit path reads that file even when a file of the same title in the library
// folder holds another library, and a failing load leaves the library exactly as it was.
TEST(CQlmLibraryFileLoad, AChosenPathIsReadWhereverItLiesAndStillAllOrNothing) {
  const LibraryFolder folder;
  // The folder holds another library under the chosen file's title.
  QlmBytes::WriteFile(folder.File("Copia.dnt"), ItemFile({"Outra", "", "    7"}, {}));
  const std::string outside = (folder.Root() / "Copia.dnt").string();
  QlmBytes::WriteFile(outside, ItemFile(TeethHeader(), TeethItems()));
  const std::string cut = (folder.Root() / "Cortada.dnt").string();
  Bytes shortened = ItemFile(TeethHeader(), TeethItems());
  // Dropping the last 5 bytes cuts the final item.
  shortened.resize(shortened.size() - 5);
  QlmBytes::WriteFile(cut, shortened);
  const std::string badName = (folder.Root() / "Longo.dnt").string();
  // A stored name 300 characters long.
  QlmBytes::WriteFile(badName, ItemFile({std::string(300, 'n'), "", "    1"}, {}));

  vtkNew<vtkGeomsLib> library;
  CDentesLibFile file;
  file.Library = library;
  ASSERT_EQ(file.Load(outside), 1);
  EXPECT_EQ(library->Name, CString(TeethHeader().Name));
  EXPECT_EQ(library->GetNumberOfItems(), static_cast<int>(TeethItems().size()));

  // A snapshot after the successful load; each failing load below must leave the library equal to
  // it.
  const LibraryState before = LibraryState::Of(library);
  for (const std::string& path : {cut, badName, (folder.Root() / "Nenhuma.dnt").string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(file.Load(path), 0);
    EXPECT_FALSE(file.GetReason().IsEmpty());
    EXPECT_EQ(LibraryState::Of(library), before);
  }
}

// IsIdentifierTaken compares the identifier stored in each file of its own kind in the folder; a
// broken file among them is only passed over.
TEST(CQlmLibraryFileLoad, AnIdentifierIsTakenWhenAFileOfTheKindInTheFolderCarriesIt) {
  const LibraryFolder folder;
  QlmBytes::WriteFile(folder.File("A.dnt"), ItemFile({"A", "segredo", "  537"}, TeethItems()));
  QlmBytes::WriteFile(folder.File("B.geo"), ItemFile({"B", "", "   12"}, {}));
  // A length byte of 3 followed by a single character.
  QlmBytes::WriteFile(folder.File("Quebrada.dnt"), Bytes{3, 'a'});
  const CDentesLibFile teeth;
  EXPECT_TRUE(teeth.IsIdentifierTaken("  537"));
  EXPECT_FALSE(teeth.IsIdentifierTaken("537")) << "compared exactly";
  EXPECT_FALSE(teeth.IsIdentifierTaken("   12")) << "a file of another kind";
  EXPECT_TRUE(CGeomsLibFile().IsIdentifierTaken("   12"));
}
