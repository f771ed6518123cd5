#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tamrix {
namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  HttpRequest request;
  std::shared_ptr<HttpMailbox> box;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpAnswer answer;
  bool tooLarge = false;

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->answer.body.size() + n > t->request.maxAnswerBytes) {
    t->tooLarge = true;
    return 0;  // libcurl stops the transfer
  }
  t->answer.body.append(data, n);
  return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    t->answer.headers.clear();  // a new answer (after a 100 Continue)
    return n;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return n;
  HttpHeader h;
  h.name.assign(line.substr(0, colon));
  for (char& c : h.name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
  h.value.assign(value);
  if (t->answer.headers.size() < 64) t->answer.headers.push_back(std::move(h));
  return n;
}

std::string errorWords(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "timed out";
    case CURLE_COULDNT_CONNECT: return "cannot connect";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "unknown host";
    case CURLE_FILESIZE_EXCEEDED: return "answer too large";
    case CURLE_WRITE_ERROR: return tooLarge ? "answer too large" : "connection closed";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return "bad address";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return "connection closed";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return "secure connection failed";
    default: return curl_easy_strerror(code);
  }
}

void configure(Transfer& t) {
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // not from a worker thread
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  const long ms = std::max(1L, static_cast<long>(r.timeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxAnswerBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "tamrix");
  if (r.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (r.method != "GET" || !r.body.empty()) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());  // the transfer keeps the request
    if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  // No "Expect: 100-continue" wait before a body.
  t.headers = curl_slist_append(t.headers, "Expect:");
  for (const HttpHeader& h : r.headers) t.headers = curl_slist_append(t.headers, (h.name + ": " + h.value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

}  // namespace

struct CurlHttpClient::Worker {
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread thread;

  Worker() : multi(curl_multi_init()) { thread = std::thread([this] { run(); }); }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void add(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
  }

  void run() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        fresh.swap(incoming);
      }
      for (auto& t : fresh) {
        t->easy = curl_easy_init();
        if (!t->easy) {
          t->answer.error = "no network";
          t->box->put(std::move(t->answer));
          continue;
        }
        configure(*t);
        curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi, t->easy);
        running.push_back(std::move(t));
      }
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
          long status = 0;
          curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
          t->answer.status = static_cast<int>(status);
        } else {
          t->answer = HttpAnswer{};
          t->answer.error = errorWords(code, t->tooLarge);
        }
        curl_multi_remove_handle(multi, t->easy);
        t->box->put(std::move(t->answer));
        std::erase_if(running, [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
      }
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Whoever waits hears that the request ended, rather than waiting for ever.
    for (auto& t : running) {
      curl_multi_remove_handle(multi, t->easy);
      cancel(*t);
    }
    std::lock_guard lock(mutex);
    for (auto& t : incoming) cancel(*t);
    incoming.clear();
  }

  static void cancel(Transfer& t) {
    HttpAnswer a;
    a.error = "cancelled";
    t.box->put(std::move(a));
  }
};

CurlHttpClient::CurlHttpClient() { initCurlOnce(); }

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::send(HttpRequest request, HttpDone done) {
  if (!worker_) worker_ = std::make_unique<Worker>();
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->box = std::make_shared<HttpMailbox>();
  deliverOnFrameLoop(t->box, std::move(done));
  worker_->add(std::move(t));
}

void installCurlHttpClient() { setHttpClient(std::make_unique<CurlHttpClient>()); }

}  // namespace tamrix
