#pragma once
// The program's texts (UTF-8) as Qt's.
#include <QString>

#include "platform/CString.h"

namespace QlmQtText {

inline QString ToQt(const CString& text) { return QString::fromStdString(text.Str()); }

}  // namespace QlmQtText
