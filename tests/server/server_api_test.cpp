// API v1 against the real server: sign-in, runs, finishes checked by the rules, boards,
// and the refusals that leave no trace on any board.
#include <regex>
#include <thread>

#include "server_fixture.h"

namespace tamrix::test {
namespace {

using nlohmann::json;

// The database field has to equal the fixture's backend(), so a server that came up on a different
// store than the one this run is meant to cover fails here first.
TEST_F(ServerTest, HealthSaysTheDatabaseAnswers) {
  const Response r = client_->get("/v1/health");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(parse(r)["status"], "ok");
  EXPECT_EQ(parse(r)["database"], backend());
}

// The name is trimmed before it is kept: "  Ann  " comes back as "Ann", and three spaces are
// refused like the empty name. The limit is 20 characters, not bytes: 20 digits pass and 21 fail,
// while twenty two-byte letters still pass.
TEST_F(ServerTest, SignInTrimsTheNameAndRefusesBadOnes) {
  struct Case {
    std::string name;
    int status;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"  Ann  ", 201, "Ann"},
      {"Zoë (2nd)", 201, "Zoë (2nd)"},
      {"12345678901234567890", 201, "12345678901234567890"},
      {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", 201, "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"},  // 20 characters, 40 bytes
      {"", 400, ""},
      {"   ", 400, ""},
      {"123456789012345678901", 400, ""},
      {"Robert'); DROP TABLE players;--", 400, ""},
      {"a;b", 400, ""},
      {"x\" OR \"1\"=\"1", 400, ""},
      {"tab\tinside", 400, ""},
      {"bell\x07", 400, ""},
      {"new\nline", 400, ""},
      {"right\u202eleft", 400, ""},
      {"zero\u200bwidth", 400, ""},
      {"bad\xff utf8", 400, ""},
  };
  // Refused names leave `kept` empty because the loop goes on to the next case before reading it;
  // a refusal carries an error field and is not searched for a name or token.
  for (const Case& c : cases) {
    const Response r = client_->post("/v1/players",
                                     json{{"name", c.name}}.dump(-1, ' ', false, json::error_handler_t::replace));
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
    if (c.status != 201) {
      EXPECT_TRUE(parse(r).contains("error")) << r.body;
      continue;
    }
    const auto j = parse(r);
    EXPECT_EQ(j["name"], c.kept);
    // regex_match has to cover the whole string, so this fixes the token at exactly 64 lowercase
    // hex digits. The malformed tokens in the next test are built around that shape.
    EXPECT_TRUE(std::regex_match(j["token"].get<std::string>(), std::regex("[0-9a-f]{64}")));
    EXPECT_TRUE(j["player"].is_number_integer());
  }
  // A name raw in the body with a control character JSON would escape.
  EXPECT_EQ(client_->post("/v1/players", "{\"name\":\"a\\u0000b\"}").status, 400);
}

TEST_F(ServerTest, WritesNeedAValidToken) {
  const SignedIn ann = signIn();
  const Started s = start(ann);
  // A complete, finished game for this run's own seed, so the 401 answers below can come only from
  // the token and not from a bad body.
  const std::string body = finishBody(replayText(playedGame(s.seed, 1), {}));
  const std::string finishPath = "/v1/runs/" + std::to_string(s.run) + "/finish";
  // In order: no token, the right shape but never issued, one character short, one too long, the
  // right length with letters outside hex, and a single character.
  for (const std::string& token : {std::string(), std::string(64, '0'), ann.token.substr(1), ann.token + "0",
                                   std::string(64, 'G'), std::string("x")}) {
    EXPECT_EQ(client_->post("/v1/runs", R"({"mode":"classic"})", token).status, 401) << token;
    EXPECT_EQ(client_->post(finishPath, body, token).status, 401) << token;
    EXPECT_EQ(client_->get("/v1/players/me", token).status, 401) << token;
  }
  // The finish body was good enough to be ranked, so a zero count shows that the refused posts
  // were not recorded before the token was checked.
  EXPECT_EQ(board("/v1/boards/classic")["players"], 0);
  const Response me = client_->get("/v1/players/me", ann.token);
  EXPECT_EQ(me.status, 200);
  EXPECT_EQ(parse(me)["player"], ann.player);
}

// The cases run in order against one player, so each depends on the name the earlier ones left.
// After the first rename, six refusals must all read back "Bo (2nd)" until the last case changes
// it to "Zoë".
TEST_F(ServerTest, APlayerRenamesThemselvesUnderTheSignInRules) {
  const SignedIn ann = signIn("Ann");
  // Puts the player on the classic board under the old name; without an entry there, the board
  // check at the end would have nothing to show the rename on.
  ASSERT_EQ(playRun(ann, 3).second.status, 200);
  struct Case {
    std::string body;
    int status;
    std::string name;  // the name afterwards
  };
  // Besides bad names, the body itself is strict: an extra field such as "player" is refused even
  // next to a good name, and so is a misspelt key.
  const std::vector<Case> cases = {
      {R"({"name":"  Bo (2nd)  "})", 200, "Bo (2nd)"},
      {R"({"name":""})", 400, "Bo (2nd)"},
      {R"({"name":"a;b"})", 400, "Bo (2nd)"},
      {R"({"name":"123456789012345678901"})", 400, "Bo (2nd)"},
      {R"({"name":"Cy","player":1})", 400, "Bo (2nd)"},
      {R"({"nom":"Cy"})", 400, "Bo (2nd)"},
      {"not json", 400, "Bo (2nd)"},
      {R"({"name":"Zoë"})", 200, "Zoë"},
  };
  for (const Case& c : cases) {
    const Response r = client_->patch("/v1/players/me", c.body, ann.token);
    EXPECT_EQ(r.status, c.status) << c.body << ": " << r.body;
    if (c.status == 200) {
      EXPECT_EQ(parse(r)["name"], c.name);
    }
    // Read back after refusals too, so a 400 that had already stored the name would be caught.
    EXPECT_EQ(parse(client_->get("/v1/players/me", ann.token))["name"], c.name) << c.body;
  }
  // The board shows the new name; only the token's player is renamed.
  EXPECT_EQ(board("/v1/boards/classic")["entries"][0]["name"], "Zoë");
  EXPECT_EQ(client_->patch("/v1/players/me", R"({"name":"Eve"})", "").status, 401);
  EXPECT_EQ(client_->patch("/v1/players/me", R"({"name":"Eve"})", std::string(64, '0')).status, 401);
  EXPECT_EQ(parse(client_->get("/v1/players/me", ann.token))["name"], "Zoë");
}

TEST_F(ServerTest, TheServerIssuesTheSeed) {
  const SignedIn ann = signIn();
  // Two open runs of one player at the same time are allowed, and each gets its own id and seed.
  const Started a = start(ann), b = start(ann);
  EXPECT_NE(a.run, b.run);
  EXPECT_NE(a.seed, b.seed);
  const Started d = start(ann, "daily");
  ASSERT_TRUE(isCalendarDate(d.date)) << d.date;
  // A daily seed depends on the date alone, so the test can compute it from the date in the answer
  // and demand the same number.
  EXPECT_EQ(d.seed, dailySeed(d.date));
  // The player cannot choose the seed or the day.
  EXPECT_EQ(client_->post("/v1/runs", R"({"mode":"classic","seed":"1"})", ann.token).status, 400);
  EXPECT_EQ(client_->post("/v1/runs", R"({"mode":"daily","date":"2027-01-01"})", ann.token).status, 400);
  // Weekly is a board but not a mode to start a run in; classic finishes are what fill it, as the
  // next test shows.
  EXPECT_EQ(client_->post("/v1/runs", R"({"mode":"weekly"})", ann.token).status, 400);
}

TEST_F(ServerTest, AVerifiedFinishIsRankedOnceAndItsReplayKept) {
  const SignedIn ann = signIn("Ann");
  const Started s = start(ann);
  // The test plays the issued seed through the rules itself, which gives it the score, lines and
  // move count the server must arrive at from the replay text alone.
  const RulesGame game = playedGame(s.seed, 7);
  const std::string replay = replayText(game, {});
  const Response first = finish(ann, s.run, replay);
  ASSERT_EQ(first.status, 200) << first.body;
  const auto j = parse(first);
  EXPECT_EQ(j["score"], game.score());
  EXPECT_EQ(j["lines"], game.lines());
  EXPECT_EQ(j["moves"], static_cast<int>(game.moves().size()));
  EXPECT_EQ(j["boards"][0]["board"], "classic");
  EXPECT_EQ(j["boards"][0]["best"], true);

  // One classic finish is ranked on two boards, the classic one and the weekly one, with the same
  // run id on both; the daily board stays empty.
  for (const std::string& path : {std::string("/v1/boards/classic"), std::string("/v1/boards/weekly")}) {
    const auto b = board(path);
    ASSERT_EQ(b["entries"].size(), 1u) << path;
    EXPECT_EQ(b["entries"][0]["player"], ann.player);
    EXPECT_EQ(b["entries"][0]["name"], "Ann");
    EXPECT_EQ(b["entries"][0]["score"], game.score());
    EXPECT_EQ(b["entries"][0]["rank"], 1);
    EXPECT_EQ(b["entries"][0]["run"], s.run);
  }
  EXPECT_EQ(board("/v1/boards/daily")["players"], 0);

  // Fetched without a token, and compared as text: the stored replay has to be the submitted one
  // byte for byte.
  const Response text = client_->get("/v1/runs/" + std::to_string(s.run) + "/replay");
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.body, replay);

  // The same replay again: the first answer. Another replay: refused, nothing changes.
  const Response again = finish(ann, s.run, replay);
  EXPECT_EQ(again.status, 200);
  // The whole body must match, including "best": true, although the score now equals the stored
  // best. A client that lost the first answer can therefore send its finish again and learn the
  // same result.
  EXPECT_EQ(again.body, first.body);
  const RulesGame other = playedGame(s.seed, 8);
  // Guards the 409 below: if the picks 7 and 8 happened to give the same replay, the server would
  // rightly repeat its first answer with 200.
  ASSERT_NE(replayText(other, {}), replay);
  EXPECT_EQ(finish(ann, s.run, replayText(other, {})).status, 409);
  EXPECT_EQ(board("/v1/boards/classic")["entries"][0]["score"], game.score());
  EXPECT_EQ(client_->get("/v1/runs/" + std::to_string(s.run) + "/replay").body, replay);
}

TEST_F(ServerTest, ADailyIsRankedOnItsDay) {
  const SignedIn ann = signIn();
  const auto [replay, answer] = playRun(ann, 3, "daily");
  ASSERT_EQ(answer.status, 200) << answer.body;
  // The day is taken from the server's answer and not from the test's clock, so the dated board
  // asked for is the one the run was ranked on.
  const std::string date = parse(answer)["date"];
  EXPECT_EQ(parse(answer)["boards"][0]["board"], "daily/" + date);
  EXPECT_EQ(board("/v1/boards/daily/" + date)["entries"].size(), 1u);
  EXPECT_EQ(board("/v1/boards/daily")["entries"].size(), 1u);
  // Unlike a classic finish, which also counts for the week, a daily one is ranked on its day's
  // board and on neither of these.
  EXPECT_EQ(board("/v1/boards/classic")["players"], 0);
  EXPECT_EQ(board("/v1/boards/weekly")["players"], 0);
}

// Every one of these is refused with a reason, and no board shows a thing afterwards.
TEST_F(ServerTest, FalseAndForeignFinishesAreRefusedWithoutATrace) {
  const SignedIn ann = signIn("Ann"), bob = signIn("Bob");
  const Started mine = start(ann), other = start(ann), bobs = start(bob), daily = start(ann, "daily");
  const RulesGame game = playedGame(mine.seed, 11);
  // The copies below need a long enough game: one rewrites moves[1], and another is played with 3
  // as the last argument and must stop before the end.
  ASSERT_GT(game.moves().size(), 3u);
  const Replay honest = Replay::of(game, {});

  Replay illegal = honest;  // the second move onto the first one's reference square
  illegal.moves[1] = {illegal.moves[1].slot, illegal.moves[0].row, illegal.moves[0].column};
  Replay greedy = honest;
  // The moves stay honest and only the claim grows by 10, so a refusal shows that the score is
  // worked out from the moves and compared.
  greedy.score += 10;
  Replay unfinished = Replay::of(playedGame(mine.seed, 11, 3), {});
  Replay anotherSeed = Replay::of(playedGame(mine.seed + 1, 11), {});
  Replay asDaily = honest;
  // The date is that of a real daily run, but the replay is sent to the classic run, so the mode
  // disagrees with the run it claims to finish.
  asDaily.mode = {GameMode::Kind::daily, daily.date};
  Replay picked = honest;  // a game picked up from a saved position is never ranked
  picked.start = ReplayStart{0, std::string(100, '.'), {"Dot1", "Dot1", "Dot1"}};

  struct Case {
    const char* what;
    const SignedIn& who;
    std::int64_t run;
    std::string body;
    int status;
  };
  // The statuses sort the reasons: 400 for a body that cannot be read as a finish, 403 for a run
  // of someone else, 404 for no run, 413 for size, and 422 for a readable replay that disagrees
  // with the run or the rules. Of the two size cases, 70000 extra characters pass the replay's
  // 65536 bytes but not by themselves the body's 81920; 100000 pass both.
  const std::vector<Case> cases = {
      {"an illegal move", ann, mine.run, finishBody(illegal.encode()), 422},
      {"a claimed score that differs", ann, mine.run, finishBody(greedy.encode()), 422},
      {"a game not over", ann, mine.run, finishBody(unfinished.encode()), 422},
      {"a replay of another seed", ann, mine.run, finishBody(anotherSeed.encode()), 422},
      {"another run's id", ann, other.run, finishBody(honest.encode()), 422},
      {"another player's run", ann, bobs.run, finishBody(honest.encode()), 403},
      {"the mode of another run", ann, mine.run, finishBody(asDaily.encode()), 422},
      {"a picked-up game", ann, mine.run, finishBody(picked.encode()), 422},
      {"a daily with a classic replay", ann, daily.run, finishBody(honest.encode()), 422},
      {"no such run", ann, 12345, finishBody(honest.encode()), 404},
      {"a replay that is no replay", ann, mine.run, finishBody("tamrix-replay 1\nnonsense\n"), 400},
      {"malformed JSON", ann, mine.run, "{\"replay\": ", 400},
      {"JSON that is not an object", ann, mine.run, "[1,2]", 400},
      {"a replay of the wrong type", ann, mine.run, R"({"replay": 5})", 400},
      {"an unknown field", ann, mine.run, json{{"replay", honest.encode()}, {"score", 1}}.dump(), 400},
      {"nested values", ann, mine.run, R"({"replay": {"a": [[[[1]]]]}})", 400},
      {"a replay over 64 KiB", ann, mine.run, finishBody(honest.encode() + std::string(70000, 'x')), 413},
      {"a body over 80 KiB", ann, mine.run, finishBody(std::string(100000, '0')), 413},
  };
  for (const Case& c : cases) {
    const Response r = client_->post("/v1/runs/" + std::to_string(c.run) + "/finish", c.body, c.who.token);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    EXPECT_TRUE(parse(r).contains("error")) << c.what << ": " << r.body;
  }
  // Moves are counted from zero in the answer: the altered one is moves[1], the second played, so
  // "move" is 1.
  const Response illegalAnswer = finish(ann, mine.run, illegal.encode());
  EXPECT_EQ(parse(illegalAnswer)["move"], 1) << illegalAnswer.body;

  for (const char* path : {"/v1/boards/classic", "/v1/boards/weekly", "/v1/boards/daily"}) {
    EXPECT_EQ(board(path)["players"], 0) << path;
    EXPECT_TRUE(board(path)["entries"].empty()) << path;
  }
  // A refused replay is not kept either: the run has no replay to fetch until a finish is
  // accepted.
  EXPECT_EQ(client_->get("/v1/runs/" + std::to_string(mine.run) + "/replay").status, 404);
  // The run stays open for its honest replay.
  EXPECT_EQ(finish(ann, mine.run, honest.encode()).status, 200);
  EXPECT_EQ(board("/v1/boards/classic")["players"], 1);
}

TEST_F(ServerTest, BoardsGiveTheTopAndTheNeighboursOfAPlayer) {
  // Fourteen players with their scores; ties go to the earlier finish.
  std::vector<std::pair<SignedIn, std::int64_t>> players;
  // Fourteen players make the windows below come out whole: the eighth has seven above and six
  // below, so five fit on both sides, and the list is longer than the default limit of 10.
  for (int i = 0; i < 14; ++i) {
    const SignedIn p = signIn("P" + std::to_string(i));
    const auto [replay, answer] = playRun(p, 100 + static_cast<std::uint64_t>(i));
    ASSERT_EQ(answer.status, 200) << answer.body;
    players.emplace_back(p, parse(answer)["score"].get<std::int64_t>());
  }
  // A worse second run leaves the best where it was.
  const SignedIn& first = players[0].first;
  auto b = board("/v1/boards/classic?limit=100");
  ASSERT_EQ(b["entries"].size(), 14u);
  EXPECT_EQ(b["players"], 14);
  for (std::size_t i = 0; i < 14; ++i) {
    // Ranks run 1 to 14 without gaps or shared places, even where two scores are equal.
    EXPECT_EQ(b["entries"][i]["rank"], i + 1);
    if (i > 0) {
      EXPECT_GE(b["entries"][i - 1]["score"], b["entries"][i]["score"]);
    }
  }
  EXPECT_EQ(board("/v1/boards/classic?limit=3")["entries"].size(), 3u);
  EXPECT_EQ(board("/v1/boards/classic")["entries"].size(), 10u);

  // Around the eighth: five above, the player, five below, ranks as in the top list.
  const std::int64_t eighth = b["entries"][7]["player"];
  const auto around = board("/v1/boards/classic?around=" + std::to_string(eighth));
  ASSERT_EQ(around["entries"].size(), 11u) << around.dump();
  // The eighth stands at index 7, so the window starts at index 2 and covers ranks 3 to 13. Whole
  // entries are compared, so ranks must be those of the full board and not counted from the
  // window's start.
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(around["entries"][i], b["entries"][i + 2]) << i;
  // At the top and the bottom the list is shorter.
  const auto top = board("/v1/boards/classic?around=" + std::to_string(b["entries"][0]["player"].get<std::int64_t>()));
  // Nobody stands above the first, and the missing five are not made up from below: the player and
  // five others give 6.
  ASSERT_EQ(top["entries"].size(), 6u);
  EXPECT_EQ(top["entries"][0]["rank"], 1);
  const auto last = board("/v1/boards/classic?around=" +
                          std::to_string(b["entries"][13]["player"].get<std::int64_t>()));
  ASSERT_EQ(last["entries"].size(), 6u);
  EXPECT_EQ(last["entries"][5]["rank"], 14);

  // A better run moves a player up; a worse one does not move them.
  const std::int64_t firstBest = players[0].second;
  // Plays on until a run scores differently from the first best, at most 40 times. Until then the
  // best has not moved, so comparing with `firstBest` stays right, and an equal score must report
  // "best" as false.
  for (std::uint64_t picks = 500; picks < 540; ++picks) {
    const auto [replay, answer] = playRun(first, picks);
    ASSERT_EQ(answer.status, 200);
    const std::int64_t score = parse(answer)["score"];
    EXPECT_EQ(parse(answer)["boards"][0]["best"], score > firstBest) << score << " vs " << firstBest;
    if (score != firstBest) break;
  }
  const auto after = board("/v1/boards/classic?limit=100");
  // Still 14 after the extra runs: a board counts players, with one entry for each, not runs.
  EXPECT_EQ(after["players"], 14);
  // Starting at -1 keeps a player missing from the list from passing as one with a score of zero.
  std::int64_t shown = -1;
  for (const auto& e : after["entries"])
    if (e["player"] == first.player) shown = e["score"];
  // At least, not equal: the loop may have ended on a better run, which raises the entry, or on a
  // worse one, which must leave it.
  EXPECT_GE(shown, firstBest);

  struct Bad {
    std::string path;
    int status;
  };
  // A query value that is malformed or out of range gives 400; a well-formed request for something
  // that does not exist gives 404. The limits 0 and 101 lie just outside the accepted range, 30
  // February is no calendar day, no ISO year has a week 54, and the classic board takes no date.
  for (const Bad& bad : std::vector<Bad>{{"/v1/boards/classic?limit=0", 400},
                                         {"/v1/boards/classic?limit=101", 400},
                                         {"/v1/boards/classic?limit=", 400},
                                         {"/v1/boards/classic?limit=1e3", 400},
                                         {"/v1/boards/classic?around=abc", 400},
                                         {"/v1/boards/classic?around=999", 404},
                                         {"/v1/boards/daily/2027-02-30", 404},
                                         {"/v1/boards/weekly/2027-W54", 404},
                                         {"/v1/boards/classic/2027-01-01", 404},
                                         {"/v1/boards/monthly", 404},
                                         {"/v1/runs/0/replay", 404},
                                         {"/v1/runs/abc/replay", 404}}) {
    const Response r = client_->get(bad.path);
    EXPECT_EQ(r.status, bad.status) << bad.path << ": " << r.body;
    EXPECT_TRUE(parse(r).contains("error")) << bad.path;
  }
}

// The daily deals everyone the same pieces: the same moves give the same score, and the
// player who got there first ranks first.
TEST_F(ServerTest, EqualScoresRankByWhoReachedThemFirst) {
  std::vector<SignedIn> players;
  std::string replay;
  for (int i = 0; i < 4; ++i) {
    players.push_back(signIn("Tie" + std::to_string(i)));
    const Started s = start(players.back(), "daily");
    // Built once from the first run and sent for all four: runs of the same date share their seed,
    // so the one text, with its seed and date, fits each of them.
    if (replay.empty()) replay = replayText(playedGame(s.seed, 21), {GameMode::Kind::daily, s.date});
    ASSERT_EQ(finish(players.back(), s.run, replay).status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a later finish, to the millisecond
  }
  const auto top = board("/v1/boards/daily");
  ASSERT_EQ(top["entries"].size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(top["entries"][i]["player"], players[i].player) << i;
    // Equal scores do not share a rank; the four get 1 to 4 in the order they finished.
    EXPECT_EQ(top["entries"][i]["rank"], i + 1);
    EXPECT_EQ(top["entries"][i]["score"], top["entries"][0]["score"]);
  }
  // The third of four has two above and one below, fewer than five on either side, so the window
  // is the whole board and must equal the top list.
  const auto around = board("/v1/boards/daily?around=" + std::to_string(players[2].player));
  EXPECT_EQ(around["entries"], top["entries"]);
  EXPECT_EQ(around["players"], 4);
}

TEST_F(ServerTest, CrossOriginCallsOnlyFromConfiguredOrigins) {
  // The allowed origins are a start option, so the server the fixture started has to be replaced
  // by one that has it.
  stopServer();
  startServer({"--cors-origin", "https://play.example"});
  const Response allowed = client_->get("/v1/boards/classic", {}, "https://play.example");
  EXPECT_EQ(allowed.header("Access-Control-Allow-Origin"), "https://play.example");
  const Response other = client_->get("/v1/boards/classic", {}, "https://evil.example");
  // The request itself is still answered; without the allow header it is the browser that keeps
  // the response from the calling page.
  EXPECT_EQ(other.status, 200);
  EXPECT_EQ(other.header("Access-Control-Allow-Origin"), "");
  const Response preflight = client_->options("/v1/runs", "https://play.example");
  EXPECT_EQ(preflight.status, 204);
  // Browsers ask first before sending an Authorization header across origins, and the token
  // travels in it, so the preflight answer must name that header.
  EXPECT_NE(preflight.header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  const Response refused = client_->options("/v1/runs", "https://evil.example");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.header("Access-Control-Allow-Origin"), "");
}

TEST_F(ServerTest, RateLimitsAnswer429PerAddressAndPerToken) {
  stopServer();
  // The token limit is set below the address limit so that it is reached first, while the address
  // still has requests left for the second half.
  startServer({"--rate-address", "8", "--rate-token", "3"});
  const SignedIn ann = signIn();  // 1 request of the address
  int created = 0, limited = 0;
  for (int i = 0; i < 5; ++i) {  // 5 writes with the token
    const Response r = client_->post("/v1/runs", R"({"mode":"classic"})", ann.token);
    if (r.status == 201) ++created;
    if (r.status == 429) {
      ++limited;
      EXPECT_FALSE(r.header("Retry-After").empty());
      // Both limits answer 429, so the error text is what tells them apart: "token" here,
      // "address" below.
      EXPECT_NE(parse(r)["error"].get<std::string>().find("token"), std::string::npos);
    }
  }
  EXPECT_EQ(created, 3);
  EXPECT_EQ(limited, 2);
  // 6 requests so far from this address: the 9th is over its 8 a minute.
  int ok = 0;
  Response last;
  for (int i = 0; i < 3; ++i) {
    last = client_->get("/v1/health");
    if (last.status == 200) ++ok;
  }
  // The two writes refused by the token limit counted for the address as well: 1 sign-in and 5
  // writes make 6, so the 7th and 8th requests pass and the 9th does not.
  EXPECT_EQ(ok, 2);
  EXPECT_EQ(last.status, 429);
  EXPECT_NE(parse(last)["error"].get<std::string>().find("address"), std::string::npos);
}

TEST_F(ServerTest, OneLogLineARequestAndNoTokenInAny) {
  const SignedIn ann = signIn();
  const auto [replay, answer] = playRun(ann, 5);
  ASSERT_EQ(answer.status, 200);
  client_->get("/v1/players/me", ann.token);
  client_->get("/v1/boards/classic?limit=5");
  client_->get("/v1/nothing");
  // Stopped before the log is read, so the lines of the last requests are in it; the server must
  // also end with exit code 0.
  EXPECT_EQ(stopServer(), 0);
  // Matches a whole line, so startup and other messages are left out of the count. Only GET and
  // POST are known here: a request with another method added to this test would not be counted
  // until it is listed.
  const std::regex line(R"((GET|POST) /v1/[^ ]* [0-9]{3} [0-9]+\.[0-9]{2} ms)");
  std::vector<std::string> requests;
  for (const std::string& l : server_->log()) {
    EXPECT_EQ(l.find(ann.token), std::string::npos) << l;
    // The first 16 characters are searched for too, so a token cut short in the log is also
    // caught.
    EXPECT_EQ(l.find(ann.token.substr(0, 16)), std::string::npos) << l;
    if (std::regex_match(l, line)) requests.push_back(l);
  }
  // One line for each request in the order sent, playRun giving the two run lines. The % stands
  // for the run's id. The board line has no "?limit=5": the path is followed directly by the
  // status, so a logged query would fail the match.
  const std::vector<std::string> expected = {"POST /v1/players 201",       "POST /v1/runs 201",
                                             "POST /v1/runs/%/finish 200", "GET /v1/players/me 200",
                                             "GET /v1/boards/classic 200", "GET /v1/nothing 404"};
  ASSERT_EQ(requests.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string want = std::regex_replace(expected[i], std::regex("%"), "[0-9]+");
    EXPECT_TRUE(std::regex_search(requests[i], std::regex("^" + want + " "))) << requests[i] << " vs " << expected[i];
  }
}

}  // namespace
}  // namespace tamrix::test
