/*
 * Records each variable's earlier value, or its absence, before overwriting it. The destructor
 * puts recorded values back and unsets the variables that were absent.
 */
#include "QlmScopedEnvironment.h"

#include <cstdlib>

QlmScopedEnvironment::QlmScopedEnvironment(const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const char* was = std::getenv(name.c_str());
    this->Before.emplace(name, was ? std::optional<std::string>(was) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
}

QlmScopedEnvironment::~QlmScopedEnvironment() {
  for (const auto& [name, value] : this->Before) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}
