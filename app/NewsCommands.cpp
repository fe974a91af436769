#include "app/NewsCommands.h"

#include <chrono>
#include <memory>

#include "app/Game.h"
#include "app/console/NewsFileServer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "frontend/LinkSettings.h"
#include "frontend/Oxa_News.h"
#include "platform/http/OnlineWebClient.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

// The news now comes from the network, and a menu on screen starts again to fetch it.
void PointNewsAt(Game& game, std::string text, std::string picture) {
  game.news().text = std::move(text);
  game.news().picture = std::move(picture);
  game.UseOnlineWeb();
  if (game.engine().scenes().activeName() == "Menu") game.engine().scenes().RequestLoad("Menu");
  game.console().Print("news: from " + game.news().text + " and " + game.news().picture);
}

// The menu's news controller, when one is there, waiting out the delay before a restart.
bool NewsRestartWaiting(Game& game) {
  engine::Scene* scene = game.engine().scenes().active();
  engine::SceneObject* object = scene ? scene->Find("News") : nullptr;
  const Oxa_News* news = object ? object->Get<Oxa_News>() : nullptr;
  return news && news->restartsWaiting() > 0;
}

// Frames go on while downloads are out, waiting for each between frames; the network sets the pace.
// A news restart waiting out its delay is as good as a download out: frames go on through it at once.
// The first frames go on regardless: a scene asked for loads at a frame's end and starts the next.
void WaitForDownloads(Game& game, double seconds) {
  constexpr long kStartFrames = 3;
  game.StepFrames(kStartFrames);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (game.onlineWeb().inFlight() > 0 || NewsRestartWaiting(game)) {
    if (std::chrono::steady_clock::now() >= until) throw CommandError("news: downloads still out after the wait");
    if (game.onlineWeb().inFlight() > 0) game.results().WaitForPost(std::chrono::milliseconds(20));
    game.StepFrame();
  }
}

}  // namespace

engine::CommandTable NewsCommands(Game& game) {
  auto server = std::make_shared<std::unique_ptr<NewsFileServer>>();
  engine::CommandTable table;
  table.Add({"news", "news serve DIR | news from TEXT PICTURE | news wait [SECONDS]",
             "serve DIR (news.txt, picture.png; relative to the game's files) on 127.0.0.1 and take the news from "
             "it, or take it from the two http(s) addresses (a menu on screen is loaded again); or step frames "
             "until no download is out (at most SECONDS of real time, 10 by default)",
             [&game, server](const CommandArgs& args) {
               const std::string& action = args.Word(0);
               if (action == "serve") {
                 std::filesystem::path folder = args.Word(1);
                 if (folder.is_relative()) folder = AssetRoot() / folder;
                 std::string problem;
                 server->reset();  // one at a time
                 *server = NewsFileServer::Start(folder, problem);
                 if (!*server) throw CommandError("news: " + problem);
                 PointNewsAt(game, (*server)->Address("news.txt"), (*server)->Address("picture.png"));
               } else if (action == "wait") {
                 WaitForDownloads(game, args.size() > 1 ? args.Number(1, 0, 60) : 10);
               } else if (action == "from") {
                 if (!IsWebAddress(args.Word(1)) || !IsWebAddress(args.Word(2)))
                   throw CommandError("news: the addresses must be http or https");
                 PointNewsAt(game, args.Word(1), args.Word(2));
               } else {
                 throw CommandError("unknown action " + action);
               }
             }});
  return table;
}

}  // namespace murk
