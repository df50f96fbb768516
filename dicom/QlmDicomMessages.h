#pragma once
// What a scan or a read has to tell the user: files skipped, resampling done,
// characters replaced. Each message is a whole Portuguese sentence.
#include <string>
#include <vector>

class QlmDicomMessages {
public:
  void Add(const std::string& message) { this->Items.push_back(message); }
  const std::vector<std::string>& GetItems() const { return this->Items; }
  bool IsEmpty() const { return this->Items.empty(); }

private:
  std::vector<std::string> Items;
};
