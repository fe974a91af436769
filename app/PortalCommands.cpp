/*
 * Turns the words of two console commands into calls on PortalClients: one changes the client in
 * use, the other prints the open window. The handlers hold a reference to the PortalClients, which
 * must outlive the returned table, and their own copy of `print`.
 */
#include "app/PortalCommands.h"

#include <map>

#include "app/PortalClients.h"
#include "platform/portal/PortalAddress.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

const std::map<std::string, LocalPortal::Mode, std::less<>> kScriptedModes = {
    {"signed-in", LocalPortal::Mode::SignedIn},
    {"signed-in-false", LocalPortal::Mode::SignedInFalse},
    {"signed-out", LocalPortal::Mode::SignedOut},
    {"failing", LocalPortal::Mode::Failing},
};

void PortalCommand(PortalClients& portals, const CommandArgs& args) {
  const std::string& mode = args.Word(0);
  if (mode == "http") {
    // The address is checked before anything changes, so a refused one leaves the present client
    // in use; UseHttp itself expects a checked base.
    const std::optional<std::string> base = PortalBaseAddress(args.Word(1));
    if (!base) throw CommandError("the portal's address is http or https, not " + args.Word(1));
    portals.UseHttp(*base);
  } else if (mode == "offline") {
    portals.UseOffline();
  } else if (const auto found = kScriptedModes.find(mode); found != kScriptedModes.end()) {
    // UseLocal switches first and returns the portal now in use, so the mode is set on the one
    // that will answer.
    portals.UseLocal().SetMode(found->second);
  } else {
    throw CommandError("unknown portal mode " + mode);
  }
}

}  // namespace

engine::CommandTable PortalCommands(PortalClients& portals, engine::CommandPrint print) {
  engine::CommandTable table;
  table.Add({"portal", "portal signed-in|signed-in-false|signed-out|failing | http URL | offline",
             "sets how the scriptable portal answers from now on, or talks to the portal server at URL, or to none",
             [&portals](const CommandArgs& args) { PortalCommand(portals, args); }});
  table.Add({"portal-window", "portal-window", "prints which portal window is open: sign-in, trophies, score-tables or none",
             [&portals, print](const CommandArgs&) { print("portal window: " + portals.OpenWindow()); }});
  return table;
}

}  // namespace murk
