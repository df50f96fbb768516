#pragma once
// A library editor of class Editor made for each test on a library folder of
// its own, with the scripted prompter and modal dialogs of EditorDriver and
// the real spider to import.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorDriver.h"
#include "LibraryFixtures.h"
#include "QlmDisplay.h"
#include "QlmGuiTestApp.h"
#include "StlFixtures.h"
#include "libraries/CDialogImpLibPassword.h"
#include "platform/CQlmScriptedPrompter.h"

template <class Editor>
class EditorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QLM_REQUIRE_DISPLAY();
    QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
    QlmGuiTestApp::Instance();
    this->Made = std::make_unique<Editor>();
  }

  Editor& E() { return *this->Made; }
  std::string Spider() const { return QlmTestData::Path(StlFixtures::Spider).string(); }

  // Scripts the next import dialog (see EditorDriver::PlaceStl) on the spider.
  void ImportSpider(const char* name, std::optional<QlmRgb> colour = std::nullopt) {
    this->Script.Then(EditorDriver::PlaceStl(this->Prompter, this->Spider(), name, colour));
  }

  // Scripts the next password dialog: `typed` (UTF-8) and Enter, or Escape when null.
  void AnswerPassword(const char* typed) {
    this->Script.Then([typed](CDialog& dialog) {
      if (!typed) return INT_PTR(IDCANCEL);
      EditorDriver::Type(dialog, CDialogImpLibPassword::EditID, QString::fromUtf8(typed));
      QTest::keyClick(EditorDriver::Control(dialog, CDialogImpLibPassword::EditID), Qt::Key_Return);
      return QlmOpenDialog::StillOpen;
    });
  }

  // The texts of the messages shown so far.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : this->Prompter.Messages) texts.push_back(shown.Text.Str());
    return texts;
  }

  LibraryFixtures::LibraryFolder Folder;
  CQlmScriptedPrompter Prompter;
  EditorDriver::DialogScript Script;
  std::unique_ptr<Editor> Made;
};
