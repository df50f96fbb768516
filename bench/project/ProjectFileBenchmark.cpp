// Opening and saving a project: the sample project (the real head CT,
// 256 x 256 x 108) and a 512 x 512 x 400 project upsampled from it.
//   Open/x            read the file and decode the CT volume
//   ReadFile/x        read the file without decoding
//   DecodeVolume/x    decode the CT volume block alone (already in memory)
//   SaveUnchanged/x   save a project read from a file (kept blocks, no codec)
//   WriteSameBytes/x  write as many bytes to a new file and flush them to disk
//   WriteSameBytesAtomically/x  the same through CAtomicFile, as every save
//                     replaces the file (temporary file, flush, rename, folder flush)
//   OpenGeneration/code  the 512 x 512 x 400 project written as an 800901 or an
//                     800701 file, opened by a controller (reader chain, views set up)
//   FirstSave/code    the first save after that open
// Targets: Open <= 1.2 x DecodeVolume; SaveUnchanged <= 1.2 x WriteSameBytes;
// OpenGeneration/800701 <= 1.05 x OpenGeneration/800901; FirstSave of either
// <= 1.1 x the other.
#include <benchmark/benchmark.h>
#include <vtkImageData.h>
#include <vtkNew.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "GenerationFixtures.h"
#include "QlmBytes.h"
#include "QlmGuiTestApp.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "SampleProject.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmResourceScript.h"
#include "ct/CQlmImageCompressor.h"
#include "platform/CAtomicFile.h"
#include "platform/CFile.h"
#include "platform/CQlmScriptedPrompter.h"

namespace {

struct Project {
  std::string Path;
  uint64_t Size = 0;
  std::unique_ptr<CQlmProjectData> Data;  // read back from Path
};

QlmTempDir& Folder() {
  static QlmTempDir folder;
  return folder;
}

// Project 0 is the sample, project 1 the upsampled one; built once, null without the test data.
const Project* GetProject(int which, benchmark::State& state) {
  static std::unique_ptr<Project> projects[2];
  if (projects[which]) return projects[which].get();
  std::string why;
  if (!QlmTestData::Has(QlmTestData::CraniumMatrix, why)) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  vtkSmartPointer<vtkImageData> volume =
      SampleProject::LoadHeadCT(QlmTestData::Path(QlmTestData::CraniumMatrix).string());
  if (which == 1) volume = SampleProject::Upsampled(volume);
  CQlmProjectData data;
  auto project = std::make_unique<Project>();
  project->Path = Folder().File(which ? "Grande.qlm" : "Amostra.qlm");
  project->Data = std::make_unique<CQlmProjectData>();
  if (!SampleProject::Fill(data, volume) || !data.Save(project->Path) || !project->Data->Open(project->Path)) {
    state.SkipWithError("cannot build the project");
    return nullptr;
  }
  project->Size = std::filesystem::file_size(project->Path);
  projects[which] = std::move(project);
  return projects[which].get();
}

bool Decode(vtkUnsignedCharArray* block, vtkImageData* image) {
  CQlmImageCompressor* codec = CQlmImageCompressor::New();
  codec->ImageData = image;
  codec->VolumeBlock = block;
  const bool done = codec->Decompress();
  codec->Delete();
  return done;
}

void Open(benchmark::State& state) {
  const Project* project = GetProject(static_cast<int>(state.range(0)), state);
  if (!project) return;
  for (auto _ : state) {
    CQlmProjectData data;
    vtkNew<vtkImageData> volume;
    if (!data.Open(project->Path) || !Decode(data.MainVolumeBlock, volume)) state.SkipWithError("open failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project->Size));
}

void ReadFile(benchmark::State& state) {
  const Project* project = GetProject(static_cast<int>(state.range(0)), state);
  if (!project) return;
  for (auto _ : state) {
    CQlmProjectData data;
    if (!data.Open(project->Path)) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project->Size));
}

void DecodeVolume(benchmark::State& state) {
  const Project* project = GetProject(static_cast<int>(state.range(0)), state);
  if (!project) return;
  for (auto _ : state) {
    vtkNew<vtkImageData> volume;
    if (!Decode(project->Data->MainVolumeBlock, volume)) state.SkipWithError("decode failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project->Size));
}

void SaveUnchanged(benchmark::State& state) {
  const Project* project = GetProject(static_cast<int>(state.range(0)), state);
  if (!project) return;
  const std::string path = Folder().File("Salvo.qlm");
  for (auto _ : state) {
    if (!project->Data->Save(path)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project->Size));
}

void WriteSameBytes(benchmark::State& state) {
  const Project* project = GetProject(static_cast<int>(state.range(0)), state);
  if (!project) return;
  const std::vector<char> bytes(project->Size, 'q');
  const std::string path = Folder().File("Bytes.bin");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), bytes.size());
    file.Flush();
    file.Close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project->Size));
}

void WriteSameBytesAtomically(benchmark::State& state) {
  const Project* project = GetProject(static_cast<int>(state.range(0)), state);
  if (!project) return;
  const std::vector<char> bytes(project->Size, 'q');
  const std::string path = Folder().File("Atomico.bin");
  for (auto _ : state) {
    CAtomicFile file;
    file.Open(path);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project->Size));
}

// The large project as a file of `code`, written once; null after the reason.
const std::string* GenerationFile(int code, benchmark::State& state) {
  static std::map<int, std::string> files;
  if (files.count(code)) return &files[code];
  const Project* project = GetProject(1, state);
  if (!project) return nullptr;
  const std::string path = Folder().File("Grande" + std::to_string(code) + ".qlm");
  QlmBytes::WriteFile(path, GenerationFixtures::File(*project->Data, code));
  return &(files[code] = path);
}

// A controller as the program makes it for an open, in a scratch application-data folder.
CQlmQuorvantile* NewController() {
  QlmGuiTestApp::Instance();
  QlmRegisterResources();
  ::setenv("QLM_COMMON_APPDATA", Folder().File("dados").c_str(), 1);
  ::unsetenv("QLM_WEB_SERVER");
  CQlmQuorvantile* controller = CQlmQuorvantile::New();
  controller->CreateObjects();
  controller->Initialize();
  return controller;
}

void DeleteController(CQlmQuorvantile* controller) {
  controller->Teardown();
  delete controller;
}

void OpenGeneration(benchmark::State& state) {
  const CQlmScriptedPrompter prompter;
  const std::string* path = GenerationFile(static_cast<int>(state.range(0)), state);
  if (!path) return;
  for (auto _ : state) {
    state.PauseTiming();
    CQlmQuorvantile* controller = NewController();
    state.ResumeTiming();
    const int opened = controller->OpenProject(*path, "Grande", "Grande.qlm", "qlm");
    state.PauseTiming();
    if (!opened) state.SkipWithError("open failed");
    DeleteController(controller);
    state.ResumeTiming();
  }
}

void FirstSave(benchmark::State& state) {
  const CQlmScriptedPrompter prompter;
  const std::string* path = GenerationFile(static_cast<int>(state.range(0)), state);
  if (!path) return;
  const std::string saved = Folder().File("Salvo.qlm");
  for (auto _ : state) {
    state.PauseTiming();
    CQlmQuorvantile* controller = NewController();
    if (!controller->OpenProject(*path, "Grande", "Grande.qlm", "qlm")) state.SkipWithError("open failed");
    state.ResumeTiming();
    const int done = controller->SaveProject(saved, "Salvo.qlm");
    state.PauseTiming();
    if (!done) state.SkipWithError("save failed");
    DeleteController(controller);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(OpenGeneration)->ArgName("code")->Arg(800901)->Arg(800701)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FirstSave)->ArgName("code")->Arg(800901)->Arg(800701)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Open)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadFile)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeVolume)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveUnchanged)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteSameBytes)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteSameBytesAtomically)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
