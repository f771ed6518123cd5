#pragma once
// HTTP on libcurl for desktop builds (loaded with the first request; without it every
// request ends with "no network"): every transfer runs on one worker thread of its own
// (started with the first request), several at once through one multi handle, and each
// answer is handed to the frame loop. Destroying the client stops the worker; transfers
// still running end with the error "cancelled".
#include <memory>

#include "platform/http/http_client.h"

namespace tamrix {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  void send(HttpRequest request, HttpDone done) override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

// Installs a CurlHttpClient as the engine's HTTP client.
void installCurlHttpClient();

}  // namespace tamrix
