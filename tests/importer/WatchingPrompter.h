#pragma once
// The scripted prompter that also notes, at each message, whether the
// project exists yet, and the path each save dialog proposed.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CQlmScriptedPrompter.h"

class WatchingPrompter : public CQlmScriptedPrompter {
public:
  QlmAnswer Message(const CString& text, const CString& caption, QlmButtons buttons, QlmIcon icon) override {
    this->ProjectExisted.push_back(std::filesystem::exists(this->Project));
    return CQlmScriptedPrompter::Message(text, caption, buttons, icon);
  }
  CString ChooseSaveFile(const CString& caption, const CString& suggestedPath, const CString& filter) override {
    this->Suggested.push_back(suggestedPath.Str());
    return CQlmScriptedPrompter::ChooseSaveFile(caption, suggestedPath, filter);
  }
  std::string Project;
  std::vector<bool> ProjectExisted;
  // The path each save dialog proposed.
  std::vector<std::string> Suggested;
};
