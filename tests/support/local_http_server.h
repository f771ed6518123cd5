#pragma once
// LocalHttpServer: a cpp-httplib server on a loopback port the system picks, on a thread of
// its own, for the tests and benches that need a server answering as they tell it. Routes
// are added before start(); the canned answers cover what a failing server does: a status,
// a delay, garbage, a connection closed in the middle of its answer. Starting and stopping
// are bounded: a server that cannot bind or does not come up throws, saying which.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace tamrix::test {

class LocalHttpServer {
 public:
  using Handler = httplib::Server::Handler;

  // No idle keep-alive connection for stop() to wait out.
  LocalHttpServer() { http_.set_keep_alive_max_count(1); }
  ~LocalHttpServer() { stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  LocalHttpServer& get(const std::string& pattern, Handler h) {
    http_.Get(pattern, std::move(h));
    return *this;
  }
  LocalHttpServer& post(const std::string& pattern, Handler h) {
    http_.Post(pattern, std::move(h));
    return *this;
  }
  LocalHttpServer& patch(const std::string& pattern, Handler h) {
    http_.Patch(pattern, std::move(h));
    return *this;
  }

  // Serves with `threads` requests at once (cpp-httplib's default when 0).
  void start(int threads = 0) {
    if (threads > 0) {
      const auto n = static_cast<std::size_t>(threads);
      http_.new_task_queue = [n] { return new httplib::ThreadPool(n); };
    }
    port_ = http_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("local HTTP server: no loopback port to bind");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    // A stop before it runs would be lost.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!http_.is_running()) {
      if (std::chrono::steady_clock::now() > deadline) {
        stop();
        throw std::runtime_error("local HTTP server: not listening 10 s after it was started");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Ends the requests that wait (after() cuts its delay short) and the server's thread.
  void stop() {
    stopping_ = true;
    if (!thread_.joinable()) return;
    http_.stop();
    thread_.join();
  }

  bool stopping() const { return stopping_; }
  int port() const { return port_; }
  std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // --- canned answers -----------------------------------------------------------------------

  static Handler answer(int status, std::string body, std::string type = "application/json",
                        httplib::Headers headers = {}) {
    return [=](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      for (const auto& [k, v] : headers) res.set_header(k.c_str(), v);
      if (!body.empty()) res.set_content(body, type.c_str());
    };
  }
  // A page where JSON was expected, as a captive portal or a misrouted proxy sends.
  static Handler garbage() { return answer(200, "<html>proxy says hi", "text/html"); }
  // Promises a body, then closes the connection before any of it.
  static Handler closedMidAnswer() {
    return [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "application/json",
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    };
  }
  // `then`, after `delay` (or at once when the server stops meanwhile).
  Handler after(std::chrono::milliseconds delay, Handler then) {
    return [this, delay, then = std::move(then)](const httplib::Request& req, httplib::Response& res) {
      const auto until = std::chrono::steady_clock::now() + delay;
      while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      then(req, res);
    };
  }

 private:
  httplib::Server http_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace tamrix::test
