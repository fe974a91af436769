#pragma once

#include "app/PortalClients.h"
#include "app/services/BuildServices.h"
#include "platform/Host.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/sqlite/desktop/SqlitePrefs.h"
#include "platform/vr/HeadlessVrDisplay.h"
#include "platform/vr/HeadsetDisplay.h"
#include "platform/http/CurlWebClient.h"
#include "platform/web/ChosenWebClient.h"
#include "platform/web/OfflineWebClient.h"

namespace murk {

// What the builds on this machine share whatever their portal: the desktop's application services,
// the store in the data folder (or in memory only, when the options ask), downloads offline or on the network (the desktop build's choice,
// and the headless one's once a script asks), and the headset: the window's, drawn for the profile
// of settings/headset.txt, or headless only a switch.
struct LocalMachine {
  LocalMachine(const Options& options, const BuildServices::Needs& needs, const BuildServices::LogSink& log);

  Host HostWith(Portal& portal) { return {app, prefs, portal, web, vr()}; }
  VrDisplay& vr() { return headset ? static_cast<VrDisplay&>(*headset) : headlessVr; }
  std::string StoreNotice() const { return disk ? disk->notice() : std::string(); }
  // Where the portal's settings file and the game's own portal's database are.
  static PortalClients::Places PortalPlaces(const Options& options, const BuildServices::Needs& needs);

  DesktopApplication app;
  std::unique_ptr<SqlitePrefs> disk;  // none for a store kept in memory only (a replay's)
  MemoryPrefs memory;
  Prefs& prefs;
  OfflineWebClient offlineWeb;
  CurlWebClient onlineWeb;
  ChosenWebClient web;
  std::unique_ptr<HeadsetDisplay> headset;  // none headless
  HeadlessVrDisplay headlessVr;
};

}  // namespace murk
