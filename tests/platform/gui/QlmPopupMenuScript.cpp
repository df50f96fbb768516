/*
 * Answers popup menus in tests. While the object lives, CMenu's popup hook points at it; each
 * popup is recorded as indented text lines and answered with the command to pick. The destructor
 * restores the hook that was there before, so scripts nest by scope.
 */
#include "QlmPopupMenuScript.h"

QlmPopupMenuScript::QlmPopupMenuScript(std::string choose) : Text(std::move(choose)) {
  // The hook captures this, so the script must outlive any popup opened while it is installed.
  this->Previous = CMenu::SetPopupHook([this](const CMenu& menu) { return this->Answer(menu); });
}

QlmPopupMenuScript::~QlmPopupMenuScript() { CMenu::SetPopupHook(std::move(this->Previous)); }

UINT QlmPopupMenuScript::Answer(const CMenu& menu) {
  std::vector<std::string> lines;
  const UINT chosen = this->Record(menu, "", lines);
  this->Menus.push_back(std::move(lines));
  return chosen;
}

// Walks the menu depth-first. Separators are logged as "---", submenus as "> text" with their
// items two spaces deeper, and commands as "text = id" with "[x]" or "(grayed)". It returns the
// first enabled match in menu order, or 0 when nothing matches.
UINT QlmPopupMenuScript::Record(const CMenu& menu, const std::string& indent, std::vector<std::string>& lines) const {
  UINT chosen = 0;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT position = static_cast<UINT>(i);
    const UINT state = menu.GetMenuState(position, MF_BYPOSITION);
    const std::string text = menu.GetMenuString(position, MF_BYPOSITION).Str();
    if (state & MF_SEPARATOR) {
      lines.push_back(indent + "---");
    } else if (state & MF_POPUP) {
      lines.push_back(indent + "> " + text);
      const UINT below = this->Record(*menu.GetSubMenu(i), indent + "  ", lines);
      if (!chosen) chosen = below;
    } else {
      const UINT id = menu.GetMenuItemID(i);
      lines.push_back(indent + text + " = " + std::to_string(id) + ((state & MF_CHECKED) ? " [x]" : "") +
                      ((state & MF_GRAYED) ? " (grayed)" : ""));
      // A nonzero Command matches by identifier. Otherwise the text must equal Text exactly, and
      // an empty Text matches nothing.
      const bool wanted = this->Command ? id == this->Command : !this->Text.empty() && text == this->Text;
      if (!chosen && wanted && !(state & MF_GRAYED)) chosen = id;
    }
  }
  return chosen;
}
