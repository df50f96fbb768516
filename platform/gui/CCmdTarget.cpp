/*
 * Keeps three handler lists: commands, update handlers and notifications. The Map calls append to
 * them, and each lookup searches from the newest entry back, so a later mapping shadows an earlier
 * one that covers the same identifier. OnCmdMsg chooses by QlmCmdCode. Update runs the update
 * handler with the given CCmdUI, Command runs the command handler, and Query only reports that a
 * command entry exists.
 */
#include "platform/gui/CCmdTarget.h"

#include <utility>

#include "platform/gui/CCmdUI.h"

bool CCmdTarget::OnCmdMsg(UINT id, QlmCmdCode code, CCmdUI* ui) {
  if (code == QlmCmdCode::Update) {
    const UpdateEntry* entry = this->FindUpdate(id);
    // A mapped update handler still reports false when there is no CCmdUI to hand it.
    if (!entry || !ui) return false;
    entry->Handler(ui);
    return true;
  }
  const CommandEntry* entry = this->FindCommand(id);
  if (!entry) return false;
  // Query reaches here too: the entry exists, so it answers true without running the handler.
  if (code == QlmCmdCode::Command) entry->Handler(id);
  return true;
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> handler) {
  // A single identifier is stored as the range [id, id], with a wrapper that drops the identifier
  // argument.
  this->Commands.push_back({id, id, [handler = std::move(handler)](UINT) { handler(); }});
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler) {
  this->Commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::MapUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler) {
  this->Updates.push_back({id, id, std::move(handler)});
}

void CCmdTarget::MapUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler) {
  this->Updates.push_back({first, last, std::move(handler)});
}

void CCmdTarget::MapNotify(UINT id, UINT code, std::function<void()> handler) {
  this->Notifications.push_back({id, code, std::move(handler)});
}

bool CCmdTarget::OnNotify(UINT id, UINT code) {
  for (auto entry = this->Notifications.rbegin(); entry != this->Notifications.rend(); ++entry) {
    if (entry->ID == id && entry->Code == code) {
      entry->Handler();
      return true;
    }
  }
  return false;
}

const CCmdTarget::CommandEntry* CCmdTarget::FindCommand(UINT id) const {
  for (auto entry = this->Commands.rbegin(); entry != this->Commands.rend(); ++entry) {
    // Both ends of a range are inclusive: First 100 and Last 109 match 100 and 109 alike.
    if (id >= entry->First && id <= entry->Last) return &*entry;
  }
  return nullptr;
}

const CCmdTarget::UpdateEntry* CCmdTarget::FindUpdate(UINT id) const {
  for (auto entry = this->Updates.rbegin(); entry != this->Updates.rend(); ++entry) {
    if (id >= entry->First && id <= entry->Last) return &*entry;
  }
  return nullptr;
}
