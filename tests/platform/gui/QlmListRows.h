#pragma once

#include <string>
#include <vector>

#include "platform/gui/CListCtrl.h"

// Each row of the list as it shows it, its columns joined by "|".
std::vector<std::string> QlmListRows(const CListCtrl& list);
