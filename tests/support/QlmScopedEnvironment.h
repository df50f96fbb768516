#pragma once
// Environment variables set for as long as it lives, then as they were.
#include <map>
#include <optional>
#include <string>

class QlmScopedEnvironment {
public:
  explicit QlmScopedEnvironment(const std::map<std::string, std::string>& values);
  ~QlmScopedEnvironment();
  QlmScopedEnvironment(const QlmScopedEnvironment&) = delete;
  QlmScopedEnvironment& operator=(const QlmScopedEnvironment&) = delete;

private:
  std::map<std::string, std::optional<std::string>> Before;
};
