// HttpApi. Sections: logging · the guard before every route · routes.
#include "server/http_api.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "server/calendar.h"
#include "server/leaderboard.h"
#include "server/rate_limiter.h"
#include "server/requests.h"
#include "server/secrets.h"

namespace tamrix::server {

struct HttpApi::Impl {
  Leaderboard& board;
  HttpOptions options;
  httplib::Server http;
  RateLimiter byAddress, byToken;
  int listenSocket = -1;

  Impl(Leaderboard& b, HttpOptions o)
      : board(b), options(std::move(o)), byAddress(options.addressPerMinute), byToken(options.tokenPerMinute) {}
};

namespace {

using Clock = std::chrono::steady_clock;
thread_local Clock::time_point requestStart;

// --- logging ------------------------------------------------------------------------------

// Paths come from anyone: no control characters or endless lines into the log. Tokens never
// travel in a path or a query, and the query is not logged.
std::string printable(std::string_view s) {
  std::string out;
  for (const char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out;
}

void logRequest(const httplib::Request& req, const httplib::Response& res) {
  const double ms = requestStart == Clock::time_point{}
                        ? 0.0
                        : std::chrono::duration<double, std::milli>(Clock::now() - requestStart).count();
  requestStart = {};
  std::fprintf(stderr, "%s %s %d %.2f ms\n", printable(req.method).c_str(), printable(req.path).c_str(), res.status,
               ms);
}

void send(httplib::Response& res, const Reply& r) {
  res.status = r.status;
  res.set_content(r.body, r.contentType.c_str());
}

std::string clientAddress(const httplib::Request& req, bool trustProxy) {
  if (trustProxy && req.has_header("X-Real-IP")) return req.get_header_value("X-Real-IP");
  return req.remote_addr;
}

}  // namespace

HttpApi::HttpApi(Leaderboard& board, HttpOptions options) : impl_(std::make_unique<Impl>(board, std::move(options))) {
  Impl& s = *impl_;
  httplib::Server& http = s.http;
  const int threads = std::max(1, s.options.threads);
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http.set_read_timeout(s.options.timeoutSeconds, 0);
  http.set_write_timeout(s.options.timeoutSeconds, 0);
  // Short: an idle kept-alive connection also holds up the drain on SIGTERM for this long.
  http.set_keep_alive_timeout(std::min(2, s.options.timeoutSeconds));
  http.set_keep_alive_max_count(1000);
  http.set_payload_max_length(kMaxBodyBytes);
  http.set_tcp_nodelay(true);
  http.set_logger(logRequest);
  // httplib's own options, and a note of the listening socket for its backlog (see bind).
  http.set_socket_options([&s](socket_t sock) {
    httplib::default_socket_options(sock);
    s.listenSocket = sock;
  });

  // --- the guard before every route -------------------------------------------------------
  http.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
    requestStart = Clock::now();
    if (!s.byAddress.allow(clientAddress(req, s.options.trustProxy))) {
      res.set_header("Retry-After", std::to_string(s.byAddress.retryAfterSeconds()));
      send(res, errorReply(429, "too many requests from this address"));
      return httplib::Server::HandlerResponse::Handled;
    }
    const std::string origin = req.get_header_value("Origin");
    const bool allowed = !origin.empty() && std::find(s.options.corsOrigins.begin(), s.options.corsOrigins.end(),
                                                      origin) != s.options.corsOrigins.end();
    if (allowed) {
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Vary", "Origin");
    }
    if (req.method == "OPTIONS") {
      if (!allowed) {
        send(res, errorReply(403, "this origin may not call the API"));
      } else {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
      }
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // httplib's own refusals (no route, a body over the limit, a request it cannot read).
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* what = res.status == 404   ? "no such endpoint"
                       : res.status == 413 ? "the body is larger than 80 KiB"
                       : res.status == 405 ? "method not allowed"
                                           : "the request is not readable";
    send(res, errorReply(res.status, what));
  });
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr& e) {
    std::string what = "unknown";
    try {
      if (e) std::rethrow_exception(e);
    } catch (const std::exception& x) {
      what = x.what();
    } catch (...) {
    }
    std::fprintf(stderr, "error: %s\n", printable(what).c_str());
    send(res, errorReply(503, "the server could not answer; try again"));
  });

  // Writes: the bearer token names the player, and each token has its own rate.
  const auto authed = [&s](auto handler) {
    return [&s, handler](const httplib::Request& req, httplib::Response& res) {
      const auto token = bearerToken(req.get_header_value("Authorization"));
      if (!token) {
        res.set_header("WWW-Authenticate", "Bearer");
        return send(res, errorReply(401, "a bearer token is needed"));
      }
      if (!s.byToken.allow(sha256Hex(*token))) {
        res.set_header("Retry-After", std::to_string(s.byToken.retryAfterSeconds()));
        return send(res, errorReply(429, "too many requests with this token"));
      }
      const auto player = s.board.authenticate(*token);
      if (!player) {
        res.set_header("WWW-Authenticate", "Bearer");
        return send(res, errorReply(401, "the token is not valid"));
      }
      send(res, handler(*player, req));
    };
  };

  // --- routes -----------------------------------------------------------------------------
  http.Get("/v1/health", [&s](const httplib::Request&, httplib::Response& res) { send(res, s.board.health()); });
  http.Post("/v1/players",
            [&s](const httplib::Request& req, httplib::Response& res) { send(res, s.board.signIn(req.body)); });
  http.Get("/v1/players/me", authed([&s](const Player& p, const httplib::Request&) { return s.board.me(p); }));
  http.Patch("/v1/players/me",
             authed([&s](const Player& p, const httplib::Request& req) { return s.board.rename(p, req.body); }));
  http.Post("/v1/runs",
            authed([&s](const Player& p, const httplib::Request& req) { return s.board.startRun(p, req.body); }));
  http.Post(R"(/v1/runs/([^/]+)/finish)", authed([&s](const Player& p, const httplib::Request& req) {
              return s.board.finishRun(p, req.matches[1].str(), req.body);
            }));
  http.Get(R"(/v1/runs/([^/]+)/replay)", [&s](const httplib::Request& req, httplib::Response& res) {
    send(res, s.board.replay(req.matches[1].str()));
  });
  http.Get(R"(/v1/boards/([a-z]+)(?:/([^/]+))?)", [&s](const httplib::Request& req, httplib::Response& res) {
    const auto param = [&](const char* name) {
      return req.has_param(name) ? req.get_param_value(name) : std::string();
    };
    std::string limit = param("limit"), around = param("around");
    // Present but empty is refused, not the default ('0' is never valid; assign(), since
    // GCC 12 warns falsely about = "0" here at -O2).
    if (req.has_param("limit") && limit.empty()) limit.assign(1, '0');
    if (req.has_param("around") && around.empty()) around.assign(1, '0');
    send(res, s.board.board(req.matches[1].str(), req.matches[2].str(), limit, around));
  });
}

HttpApi::~HttpApi() = default;

int HttpApi::bind(const std::string& host, int port, std::string& error) {
  const int bound = port == 0 ? impl_->http.bind_to_any_port(host) : (impl_->http.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    error = "cannot listen on " + host + ":" + std::to_string(port);
    return bound;
  }
  // The library listens with a backlog of 5: a burst of new connections would lose SYNs
  // and wait a second for their retry. A second listen() on the socket raises it.
  if (impl_->listenSocket >= 0) ::listen(impl_->listenSocket, 1024);
  return bound;
}

void HttpApi::run() { impl_->http.listen_after_bind(); }
void HttpApi::stop() { impl_->http.stop(); }

}  // namespace tamrix::server
