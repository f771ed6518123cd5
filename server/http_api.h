#pragma once
// HttpApi: API v1 over HTTP (cpp-httplib): routes, the bearer token, rate limits, CORS for
// the configured origins, body and time limits, and one log line a request.
#include <memory>
#include <string>
#include <vector>

namespace tamrix::server {

class Leaderboard;

struct HttpOptions {
  int threads = 16;
  int timeoutSeconds = 10;
  int addressPerMinute = 600;  // every request of one address
  int tokenPerMinute = 120;    // writes of one token
  bool trustProxy = false;     // take the client's address from the proxy's X-Real-IP
  std::vector<std::string> corsOrigins;
};

class HttpApi {
 public:
  HttpApi(Leaderboard& board, HttpOptions options);
  ~HttpApi();
  // Binds; port 0 takes any free port. The bound port, or -1 with `error` set.
  int bind(const std::string& host, int port, std::string& error);
  // Serves until stop(); the requests in flight are answered before it returns.
  void run();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tamrix::server
