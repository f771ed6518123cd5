/*
 * Runs HTTP transfers on libcurl, which is opened with dlopen and called through a table of
 * function pointers. send() wraps a request in a Transfer and queues it for the worker thread,
 * which configures an easy handle, drives all transfers through one multi handle and puts each
 * answer in the transfer's mailbox; the frame loop collects it from there. The queue and the stop
 * flag are shared under a mutex, while the easy handles belong to the worker thread alone. Each
 * path, failure and shutdown included, puts an answer, because the frame loop keeps looking until
 * one comes.
 */
#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tamrix {
namespace {

// libcurl and the thirty-odd libraries under it (TLS, Kerberos, LDAP, ...) are loaded with
// the first request, not mapped and initialised at every start of a game that may never
// go online.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// The library, loaded and initialised once; null when it cannot be (every request then
// ends with "no network").
const CurlLibrary* loadCurl() {
  // The initialiser of a local static runs once, even when threads arrive together, and its result
  // stays: a failed load is not tried again.
  static const CurlLibrary* loaded = []() -> const CurlLibrary* {
    void* so = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dylib"})
      if ((so = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!so) return nullptr;
    static CurlLibrary lib;
    bool all = true;
    const auto find = [&](auto& fn, const char* symbol) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(so, symbol));
      // One missing symbol refuses the whole library, so no null pointer in the table is ever
      // called.
      all = all && fn;
    };
    find(lib.global_init, "curl_global_init");
    find(lib.easy_init, "curl_easy_init");
    find(lib.easy_setopt, "curl_easy_setopt");
    find(lib.easy_getinfo, "curl_easy_getinfo");
    find(lib.easy_cleanup, "curl_easy_cleanup");
    find(lib.easy_strerror, "curl_easy_strerror");
    find(lib.slist_append, "curl_slist_append");
    find(lib.slist_free_all, "curl_slist_free_all");
    find(lib.multi_init, "curl_multi_init");
    find(lib.multi_add_handle, "curl_multi_add_handle");
    find(lib.multi_remove_handle, "curl_multi_remove_handle");
    find(lib.multi_perform, "curl_multi_perform");
    find(lib.multi_info_read, "curl_multi_info_read");
    find(lib.multi_poll, "curl_multi_poll");
    find(lib.multi_wakeup, "curl_multi_wakeup");
    find(lib.multi_cleanup, "curl_multi_cleanup");
    if (!all || lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &lib;
  }();
  return loaded;
}

// Only called once loadCurl() has succeeded.
const CurlLibrary& curl() { return *loadCurl(); }

// One request from send() to its answer. libcurl keeps raw pointers to it and to its request body,
// so it must stay at one address while running; it is therefore passed about as a unique_ptr.
struct Transfer {
  HttpRequest request;
  std::shared_ptr<HttpMailbox> box;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpAnswer answer;
  bool tooLarge = false;

  // Without the library both pointers are still null, so curl() is not reached. A handle added to
  // the multi must be removed from it before this runs.
  ~Transfer() {
    if (headers) curl().slist_free_all(headers);
    if (easy) curl().easy_cleanup(easy);
  }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so the body never exceeds the bound: with a bound of 10 and 8 bytes
  // held, a piece of 3 is refused whole.
  if (t->answer.body.size() + n > t->request.maxAnswerBytes) {
    t->tooLarge = true;
    return 0;  // libcurl stops the transfer
  }
  t->answer.body.append(data, n);
  return n;
}

// libcurl calls this once per header line. Returning anything but n would abort the transfer, so
// lines that are not headers, such as the blank one at the end, are passed over with n.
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
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
    value.remove_suffix(1);
  h.value.assign(value);
  // Further headers are dropped without failing the transfer; the bound on the body does not count
  // them.
  if (t->answer.headers.size() < 64) t->answer.headers.push_back(std::move(h));
  return n;
}

std::string errorWords(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_COULDNT_CONNECT:
      return "cannot connect";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "unknown host";
    case CURLE_FILESIZE_EXCEEDED:
      return "answer too large";
    // The 0 returned by onBody arrives as this code, so the flag tells an answer over the bound
    // from other write errors.
    case CURLE_WRITE_ERROR:
      return tooLarge ? "answer too large" : "connection closed";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "bad address";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return "connection closed";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return "secure connection failed";
    default:
      return curl().easy_strerror(code);
  }
}

void configure(Transfer& t) {
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  curl().easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // not from a worker thread
  // A redirect is not followed: the caller gets the 3xx answer itself.
  curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // 0.0004 s would truncate to 0, which libcurl takes as no time limit, hence at least 1 ms.
  const long ms = std::max(1L, static_cast<long>(r.timeoutSeconds * 1000));
  curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
  curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
  // This can stop an answer whose announced length is too large before its body arrives; onBody
  // counts the bytes when no length is given.
  curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxAnswerBytes));
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl().easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl().easy_setopt(e, CURLOPT_USERAGENT, "tamrix");
  if (r.method == "HEAD") {
    curl().easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (r.method != "GET" || !r.body.empty()) {
    // The explicit size lets a body hold zero bytes. POSTFIELDS turns the request into a POST, so
    // other methods, a GET with a body among them, get their name back through CUSTOMREQUEST.
    curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());  // the transfer keeps the request
    if (r.method != "POST") curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  // No "Expect: 100-continue" wait before a body.
  t.headers = curl().slist_append(t.headers, "Expect:");
  // slist_append copies the string, so the temporary may go.
  for (const HttpHeader& h : r.headers) t.headers = curl().slist_append(t.headers, (h.name + ": " + h.value).c_str());
  curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

}  // namespace

// The thread and its multi handle. `mutex` guards `incoming` and `stopping`; other threads may
// only wake the multi while run() is using it.
struct CurlHttpClient::Worker {
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread thread;

  Worker() : multi(curl().multi_init()) {
    // Started in the body, when every member run() uses has been built.
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // Wakes the poll so that the thread sees `stopping` at once. The multi is cleaned up only
    // after the join, since run() uses it to its end.
    curl().multi_wakeup(multi);
    thread.join();
    curl().multi_cleanup(multi);
  }

  void add(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a
    // request queued just before the poll does not wait.
    curl().multi_wakeup(multi);
  }

  void run() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        // Leaving before the swap keeps unstarted requests in `incoming`, where they are cancelled
        // below.
        if (stopping) break;
        // Only the swap needs the lock; handles are set up outside it, so add() is not held up.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) {
        t->easy = curl().easy_init();
        if (!t->easy) {
          t->answer.error = "no network";
          t->box->put(std::move(t->answer));
          continue;
        }
        configure(*t);
        // Leads from a finished handle back to its Transfer; moving the unique_ptr does not change
        // that address.
        curl().easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
        curl().multi_add_handle(multi, t->easy);
        running.push_back(std::move(t));
      }
      int active = 0;
      curl().multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Copied now, because removing the handle makes msg invalid.
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
          long status = 0;
          curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
          t->answer.status = static_cast<int>(status);
        } else {
          // Drops whatever part had arrived, so a failed request has status 0 and an empty body.
          t->answer = HttpAnswer{};
          t->answer.error = errorWords(code, t->tooLarge);
        }
        // Must come before the erase, which destroys the Transfer and its easy handle.
        curl().multi_remove_handle(multi, t->easy);
        t->box->put(std::move(t->answer));
        std::erase_if(running, [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
      }
      // Sleeps until a socket is ready, a libcurl timer is due or a wakeup comes, one second at
      // most.
      curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Whoever waits hears that the request ended, rather than waiting for ever.
    for (auto& t : running) {
      curl().multi_remove_handle(multi, t->easy);
      cancel(*t);
    }
    std::lock_guard lock(mutex);
    // These were never given an easy handle, so there is nothing to remove from the multi.
    for (auto& t : incoming) cancel(*t);
    incoming.clear();
  }

  static void cancel(Transfer& t) {
    HttpAnswer a;
    a.error = "cancelled";
    t.box->put(std::move(a));
  }
};

CurlHttpClient::CurlHttpClient() = default;

// Defaulted here, where Worker is complete, as its unique_ptr needs; it blocks until the thread
// has joined.
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::send(HttpRequest request, HttpDone done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->box = std::make_shared<HttpMailbox>();
  // Registered before anything can fail, so every path below only has to fill the box. The box is
  // shared because either side may let go first.
  deliverOnFrameLoop(t->box, std::move(done));
  if (!loadCurl()) {
    t->answer.error = "no network";
    t->box->put(std::move(t->answer));
    return;
  }
  // Built only after a successful load, as its constructor calls curl(). `worker_` has no lock, so
  // calls to send() must not overlap.
  if (!worker_) worker_ = std::make_unique<Worker>();
  worker_->add(std::move(t));
}

void installCurlHttpClient() { setHttpClient(std::make_unique<CurlHttpClient>()); }

}  // namespace tamrix
