#pragma once
// HTTP for the services: a request goes out and its answer comes back on the frame loop in
// a later frame (ServiceLoop), never inside the call and never on another thread. The
// installed client moves the bytes (libcurl on a worker thread on desktop, the browser's
// fetch); until one is installed every request fails with "no network". Only http and
// https addresses go out; an answer body longer than the request's bound is an error, so a
// broken or hostile server cannot fill the memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrix {

struct HttpHeader {
  std::string name;  // answers give names in lower case
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;
  double timeoutSeconds = 10;                // the whole exchange, connecting included
  std::size_t maxAnswerBytes = 1024 * 1024;  // a longer answer body fails as "answer too large"
};

struct HttpAnswer {
  int status = 0;  // 0: no HTTP answer came, `error` says why
  std::string body;
  std::vector<HttpHeader> headers;
  // A few words for a log line: "timed out", "cannot connect", "connection closed",
  // "answer too large", "bad address", "unknown host", "no network".
  std::string error;

  bool answered() const { return status != 0; }
  bool ok() const { return status >= 200 && status < 300; }
  // The first header of that name (any case), or "".
  std::string header(std::string_view name) const;
};

using HttpDone = std::function<void(const HttpAnswer&)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts the transfer; `done` must run in a later frame on the frame loop (see HttpMailbox).
  virtual void send(HttpRequest request, HttpDone done) = 0;
};

// Facade the services call: checks the address, then hands the request to the installed client.
class Http {
 public:
  static void send(HttpRequest request, HttpDone done);
  static HttpClient& client();
};

// Installs the client Http::send uses; a client without a network until then.
void setHttpClient(std::unique_ptr<HttpClient> client);

// The client before a platform installs one: every request fails, in a later frame.
class NoHttpClient final : public HttpClient {
 public:
  void send(HttpRequest request, HttpDone done) override;
};

// Where a client's worker leaves an answer for the frame thread. deliverOnFrameLoop looks
// for it once a frame and runs `done` there when it has come.
class HttpMailbox {
 public:
  void put(HttpAnswer answer);
  std::optional<HttpAnswer> take();

 private:
  std::mutex mutex_;
  std::optional<HttpAnswer> answer_;
};
void deliverOnFrameLoop(std::shared_ptr<HttpMailbox> box, HttpDone done);

// Fails `done` with `error` in a later frame.
void failLater(HttpDone done, std::string error);

}  // namespace tamrix
