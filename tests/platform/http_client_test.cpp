// The HTTP facility on libcurl against a real local server: answers, methods and headers,
// timeouts, a refused connection, a connection closed without an answer, an answer body over
// the bound, and every answer in a later frame on the frame thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/curl_http_client.h"
#include "platform/http/http_client.h"
#include "support/headless_engine.h"
#include "support/local_http_server.h"
#include "support/local_port.h"

namespace tamrix {
namespace {

using namespace std::chrono_literals;

// The answers the client's tests ask for.
class TestServer : public test::LocalHttpServer {
 public:
  // Routes are registered first and start() comes last, so the server is complete before a request
  // can reach it.
  TestServer() {
    get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Test", "yes");
      res.set_content("hello", "text/plain");
    });
    // Sends back the method, the Authorization header and the body in one line, so a single
    // comparison shows that the three arrived. Status 201 tells a passed-on status from an assumed
    // 200.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.method + " " + req.get_header_value("Authorization") + " " + req.body, "text/plain");
    };
    post("/echo", echo);
    patch("/echo", echo);
    get("/broken", answer(500, "{\"error\":\"down\"}"));
    get("/slow", after(3s, answer(200, "late", "text/plain")));
    get("/big", answer(200, std::string(10000, 'x'), "text/plain"));
    get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer states no length in advance, so the client can find it too large only by
      // counting. Ten chunks of 1000 bytes pass a bound of 1000 with the second chunk.
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(1000, 'y');
        for (int i = 0; i < 10; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    get("/cut", closedMidAnswer());
    start();
  }
};

// A listening socket that takes each connection and closes it without a word.
class ClosingServer {
 public:
  ClosingServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and the kernel picks a free one at bind; getsockname then
    // reads back which one, for port() to hand out.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      for (;;) {
        const int c = ::accept(fd_, nullptr, nullptr);
        // A failed accept is the thread's way out; the destructor brings it about by shutting the
        // listening socket down.
        if (c < 0) return;
        char buf[512];
        (void)::recv(c, buf, sizeof buf, 0);  // the request starts, then the line goes dead
        ::close(c);
      }
    });
  }
  ~ClosingServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    // A std::thread that is still joinable when destroyed ends the process, and the loop uses this
    // object's members, so the destructor waits for it here.
    thread_.join();
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // The client is a global setting, so it is put in place for each test and replaced afterwards,
  // while the engine member still exists. Otherwise a later test would inherit it.
  void SetUp() override { installCurlHttpClient(); }
  void TearDown() override { setHttpClient(std::make_unique<NoHttpClient>()); }

  // Sends and steps frames until the answer comes: never inside the call, always on this
  // (the frame) thread, in a later frame.
  HttpAnswer exchange(HttpRequest r) {
    // Filled in by the callback through references to these locals; got doubles as the sign that
    // the answer has come.
    std::optional<HttpAnswer> got;
    std::thread::id where;
    std::uint64_t frame = 0;
    const std::uint64_t sentIn = h_.engine().time().frameCount();
    Http::send(std::move(r), [&](const HttpAnswer& a) {
      got = a;
      where = std::this_thread::get_id();
      frame = h_.engine().time().frameCount();
    });
    // An answer given synchronously would already be here, as no frame has been stepped since the
    // send.
    EXPECT_FALSE(got) << "answered inside the call";
    // Well above the 5 s timeouts the tests use, so a request that runs into its own timeout still
    // reports that instead of "no answer".
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!got && std::chrono::steady_clock::now() < deadline) {
      // Answers are delivered by frames, so waiting without stepping would never end. The short
      // sleep gives the network side real time to work, since stepped frames pass faster than the
      // clock.
      h_.step();
      std::this_thread::sleep_for(1ms);
    }
    if (!got) {
      ADD_FAILURE() << "no answer";
      return {};
    }
    EXPECT_EQ(where, std::this_thread::get_id());
    // Together with the check right after the send, this pins delivery to a frame after the one
    // that sent it.
    EXPECT_GT(frame, sentIn);
    return *got;
  }

  test::HeadlessEngine h_;
};

TEST_F(HttpClientTest, AnswersCarryStatusBodyAndHeaders) {
  TestServer server;
  struct Case {
    const char* method;
    const char* path;
    const char* body;
    int status;
    const char* answer;
  };
  // The 500 and 404 rows expect an empty error: a server's refusal is a complete answer, and error
  // is kept for exchanges that brought none.
  const Case cases[] = {
      {"GET", "/hello", "", 200, "hello"},
      {"POST", "/echo", "{\"name\":\"Ann\"}", 201, "POST Bearer t0k {\"name\":\"Ann\"}"},
      {"PATCH", "/echo", "{\"name\":\"Bo\"}", 201, "PATCH Bearer t0k {\"name\":\"Bo\"}"},
      {"GET", "/broken", "", 500, "{\"error\":\"down\"}"},
      {"GET", "/nowhere", "", 404, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    HttpRequest r;
    r.method = c.method;
    r.url = server.url(c.path);
    r.body = c.body;
    r.headers.push_back({"Authorization", "Bearer t0k"});
    const HttpAnswer a = exchange(r);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.body, c.answer);
    EXPECT_EQ(a.error, "");
  }
  // Leaves the method unset, and the route answers GET, so this also checks the default.
  HttpRequest r;
  r.url = server.url("/hello");
  const HttpAnswer a = exchange(r);
  // The server sends "X-Test"; lookups in lower and upper case must both find it, as header names
  // ignore case.
  EXPECT_EQ(a.header("x-test"), "yes");
  EXPECT_EQ(a.header("X-TEST"), "yes");
  EXPECT_EQ(a.header("content-type"), "text/plain");
}

TEST_F(HttpClientTest, FailuresAreShortErrorsWithoutAStatus) {
  TestServer server;
  ClosingServer closing;
  struct Case {
    // A std::string because the ports are known only at run time.
    std::string url;
    double timeout;
    std::size_t bound;
    const char* error;
  };
  // The slow route answers after 3 s against a limit of 0.3 s, so only that row should time out.
  // The others get 5 s, enough for their own error to come first.
  const Case cases[] = {
      {server.url("/slow"), 0.3, 1 << 20, "timed out"},
      {"http://127.0.0.1:" + std::to_string(test::unusedLocalPort()) + "/v1/health", 5, 1 << 20, "cannot connect"},
      {"http://127.0.0.1:" + std::to_string(closing.port()) + "/v1/health", 5, 1 << 20, "connection closed"},
      {server.url("/cut"), 5, 1 << 20, "connection closed"},     // in the middle of the answer
      {server.url("/big"), 5, 1000, "answer too large"},         // said in advance
      {server.url("/big-stream"), 5, 1000, "answer too large"},  // found while it streams
      {"file:///etc/passwd", 5, 1 << 20, "bad address"},
      {"ftp://127.0.0.1/", 5, 1 << 20, "bad address"},
      {"http:///nohost", 5, 1 << 20, "bad address"},
      {"http://127.0.0.1/a b", 5, 1 << 20, "bad address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpRequest r;
    r.url = c.url;
    r.timeoutSeconds = c.timeout;
    r.maxAnswerBytes = c.bound;
    const HttpAnswer a = exchange(r);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.error, c.error);
    EXPECT_TRUE(a.body.empty());
  }
  // An answer exactly at the bound is whole.
  HttpRequest r;
  // The same 10000-byte body that fails against 1000 above passes at 10000: the bound is
  // inclusive.
  r.url = server.url("/big");
  r.maxAnswerBytes = 10000;
  EXPECT_EQ(exchange(r).body.size(), 10000u);
}

TEST_F(HttpClientTest, AHeaderThatWouldSplitTheRequestIsRefused) {
  TestServer server;
  HttpRequest r;
  r.url = server.url("/hello");
  // Sent as it stands, the CR LF would end the Authorization line and make the rest a header of
  // its own. The request must fail as a whole, with status 0.
  r.headers.push_back({"Authorization", "Bearer x\r\nX-Evil: 1"});
  const HttpAnswer a = exchange(r);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.error, "bad header");
}

TEST_F(HttpClientTest, SlowRequestsDoNotHoldUpOthers) {
  TestServer server;
  std::optional<HttpAnswer> slow;
  HttpRequest r;
  r.url = server.url("/slow");
  Http::send(r, [&](const HttpAnswer& a) { slow = a; });
  HttpRequest quick;
  quick.url = server.url("/hello");
  // Handled one after another, the quick request would wait out the 3 s of the slow one, and the
  // slow answer would be in by now.
  EXPECT_EQ(exchange(quick).body, "hello");
  EXPECT_FALSE(slow);
}

TEST_F(HttpClientTest, ClientGoneWhileARequestRunsEndsItAsCancelled) {
  TestServer server;
  std::optional<HttpAnswer> got;
  HttpRequest r;
  r.url = server.url("/slow");
  Http::send(r, [&](const HttpAnswer& a) { got = a; });
  h_.step(2);
  setHttpClient(std::make_unique<NoHttpClient>());  // joins the worker
  // The cancelled request still owes its callback one answer; three frames are allowed for it to
  // come.
  for (int i = 0; i < 3 && !got; ++i) h_.step();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 0);
  EXPECT_EQ(got->error, "cancelled");
}

TEST_F(HttpClientTest, WithoutAClientEveryRequestFailsInALaterFrame) {
  setHttpClient(std::make_unique<NoHttpClient>());
  HttpRequest r;
  // The address does not matter: the error must come from the missing client, and exchange() still
  // insists on a later frame.
  r.url = "http://127.0.0.1:1/";
  const HttpAnswer a = exchange(r);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.error, "no network");
}

}  // namespace
}  // namespace tamrix
