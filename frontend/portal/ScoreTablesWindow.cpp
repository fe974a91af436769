/*
 * Fills the labels of the score tables from the portal's answers and plays the run behind a row.
 * OnStart sends one request per column, and each answer goes through Show, which also records the
 * names that Watch later uses to ask for a replay. Callbacks hold a Ref and do nothing if the
 * window has gone.
 */
#include "frontend/portal/ScoreTablesWindow.h"

#include "engine/scene/SceneObject.h"
#include "platform/KeptRuns.h"
#include "platform/Portal.h"
#include "platform/portal/PortalAccount.h"

namespace murk {
namespace {

// A row the portal verified by playing its run says so: its score is one a real run reached.
std::string RowText(const PortalTableEntry& entry) {
  // Rank 3 with the text "1200" reads "3.  player7  1200  verified", or ends at the score if
  // unverified.
  return std::to_string(entry.rank) + ".  " + entry.name + "  " + entry.text + (entry.verified ? "  verified" : "");
}

}  // namespace

void ScoreTablesWindow::OnStart() {
  engine::Ref<ScoreTablesWindow> self(this);
  for (std::size_t at = 0; at < columns.size(); ++at) {
    if (columns[at].own) columns[at].own->text = "Asking the portal...";
    // Each answer carries its column's index, so the answers may arrive in any order.
    account_->TableTop(columns[at].table, [self, at](std::optional<PortalTableTop> top) {
      if (self && at < self->columns.size()) self->Show(self->columns[at], top);
    });
  }
}

void ScoreTablesWindow::Show(ScoreTableColumn& column, const std::optional<PortalTableTop>& top) const {
  // Starts with an empty name for every row, so a row without an entry, or a failed answer, leaves
  // nothing for Watch to fetch.
  column.names.assign(column.rows.size(), "");
  for (std::size_t row = 0; row < column.rows.size(); ++row) {
    engine::Label* label = column.rows[row].get();
    if (!label) continue;
    const bool filled = top && row < top->entries.size();
    label->text = filled ? RowText(top->entries[row]) : "";
    if (filled) column.names[row] = top->entries[row].name;
    // Names are unique on the portal, so the player's row is the one with their name.
    const bool own = filled && top->own && top->entries[row].name == top->own->name;
    label->color = own ? ownColour : rowColour;
    label->bold = own;
    // Only a verified row has a replay on the portal.
    if (row < column.watch.size() && column.watch[row])
      column.watch[row]->object().SetActive(runs_ && filled && top->entries[row].verified);
  }
  // The own rank comes from its own part of the answer, so it shows even when the player is below
  // the listed rows.
  if (!column.own) return;
  if (!top)
    column.own->text = "The portal cannot be reached.";
  else if (top->own)
    column.own->text = "Your rank: " + std::to_string(top->own->rank) + " with " + top->own->text;
  else if (top->entries.empty())
    column.own->text = "No scores yet.";
  else
    column.own->text = "Sign in and sync to take your place.";
}

void ScoreTablesWindow::Watch(std::size_t column, std::size_t row) {
  // Past this test runs_ is not null, which the callback below relies on. An index from a table
  // not yet answered also stops here, as names is still empty.
  if (!runs_ || column >= columns.size() || row >= columns[column].names.size()) return;
  const std::string name = columns[column].names[row];
  if (name.empty()) return;
  Say("Fetching the run of " + name + "...");
  engine::Ref<ScoreTablesWindow> self(this);
  portal_->PortalTableReplay(columns[column].table, name, [self, name](std::optional<std::string> replay) {
    if (!self) return;
    if (!replay)
      self->Say("The run of " + name + " cannot be fetched from the portal.");
    else if (!self->runs_->WatchReplay(*replay))
      self->Say("The run of " + name + " cannot be played here.");
    else
      self->Say("The run of " + name + " plays in a window of its own.");
  });
}

void ScoreTablesWindow::Say(const std::string& text) const {
  if (message) message->text = text;
}

}  // namespace murk
