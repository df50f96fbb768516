#pragma once
// The readers of the serialised generations on a controller without windows,
// with a source controller that holds the model the fixtures are built from:
// a small volume and a second one, two imported objects, two implants, a
// ruler in each 2D view, three nerves, a request and report pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CreatorTest.h"
#include "SerialisedProjectFixtures.h"

class SerialisedCreatorTest : public CreatorTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The model as the landed writer stores it.
  static void FillModel(CQlmProjectData& data);
  // Distinct stored view values that the small volume takes.
  static CQlmStoredViewValues ModelViewValues();

  // The bytes as a file read by a new `Creator` on the controller; its result in `result`.
  template <class Creator>
  std::unique_ptr<Creator> Read(const SerialisedFixtures::Bytes& bytes, int& result) {
    const std::string path = this->Folder.File("Serial.qlm");
    QlmBytes::WriteFile(path, bytes);
    std::unique_ptr<Creator> creator(Creator::New());
    creator->Controller = this->Controller;
    creator->Path = path;
    result = creator->Load();
    return creator;
  }
  // A controller as File/Close leaves it, in place of the current one.
  void FreshController();

  std::string ModelPath;
  CQlmQuorvantile* Source = nullptr;
};
