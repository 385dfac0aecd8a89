/*
 * Runs HTTP requests on libcurl's multi interface without holding up the frame loop. Each
 * HttpRequest owns a Transfer with the options, the curl handle and the reply; HttpClient, shared
 * by the world, keeps plain pointers to those in flight. BeginFrame drives curl, which hands body
 * bytes to Receive; finished transfers pass through Complete, stalled ones are found by
 * HasStalled, and both leave flight through End. A null client pointer marks a request as done,
 * which also covers one that Prepare turned down.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <chrono>

#include "engine/io/encoding.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;
constexpr long RECEIVE_BUFFER_SIZE = 512 << 10;
// Requests stand still while no frames run, as in a pause. That wait is not the server's silence.
constexpr Clock::duration LONGEST_POLL_GAP = std::chrono::milliseconds(250);

// Makes a C library's free function a stateless deleter type, so that an Owned pointer needs no
// deleter argument.
template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

// Empty when `url` is none.
std::string UrlPart(const std::string& url, CURLUPart part) {
  // With no flags set, curl does not guess a scheme, so an address without one yields the empty
  // string.
  const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
  char* text = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK) {
    return "";
  }
  return ToLower(Owned<char, curl_free>(text).get());
}

bool NamesLoopback(const std::string& url) {
  const std::string host = UrlPart(url, CURLUPART_HOST);
  in_addr address{};
  // The whole block whose first byte is 127 is loopback: 0x7F000001 >> 24 is 127.
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == 127;
  return host == "localhost" || host == "[::1]";
}

bool IsOnANetwork() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return true;  // unknown: let the request find out
  const Owned<ifaddrs, freeifaddrs> interfaces(first);
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before the family is read.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    const bool is_up = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    if (is_up && (family == AF_INET || family == AF_INET6)) return true;
  }
  return false;
}

bool BreaksLine(std::string_view text) {
  // The length is given because the literal holds a NUL, at which the view would otherwise end.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

class HttpClient;

// curl keeps raw pointers to this object and to its error buffer, header list and body. It
// therefore lives on the heap and keeps its address when the HttpRequest that owns it is moved.
struct HttpRequest::Transfer {
  // Gives the reason why the request cannot be made, or nothing.
  std::string Prepare();
  void AddHeader(const std::string& line);
  void Complete(CURLcode code);
  bool HasStalled();

  static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* self);

  HttpOptions options;
  Owned<curl_slist, curl_slist_free_all> header_lines;
  char curl_error[CURL_ERROR_SIZE] = "";
  Owned<CURL, curl_easy_cleanup> easy;
  HttpClient* client = nullptr;  // while in flight

  curl_off_t bytes_moved = 0;  // when the last stretch of progress began
  Clock::time_point last_poll = Clock::now();
  Clock::duration silence{};  // since then
  bool too_large = false;

  int status = 0;
  std::string error;
  std::string body;
  HttpHeaders reply_headers;  // names in lower case
};

// Drives all requests of a world.
class HttpClient : public System {
 public:
  using Transfer = HttpRequest::Transfer;

  HttpClient() {
    // A static local runs the global set-up once per process, however many clients are created.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Multi.reset(curl_multi_init());
  }

  // End takes each transfer off the list, so the loop finishes. Requests that outlive the client
  // then find a null pointer and count as done.
  ~HttpClient() override {
    while (!m_InFlight.empty()) End(*m_InFlight.back(), "Request aborted");
  }

  void Begin(Transfer& transfer) {
    transfer.client = this;
    // Listed before curl accepts the handle, so that a refusal can go through End like other
    // failures.
    m_InFlight.push_back(&transfer);
    const CURLMcode code = curl_multi_add_handle(m_Multi.get(), transfer.easy.get());
    if (code != CURLM_OK) End(transfer, curl_multi_strerror(code));
  }

  void End(Transfer& transfer, std::string error) {
    // The handle must leave the multi handle before easy.reset() destroys it. Body, status and
    // headers stay readable afterwards.
    curl_multi_remove_handle(m_Multi.get(), transfer.easy.get());
    std::erase(m_InFlight, &transfer);
    transfer.client = nullptr;
    transfer.easy.reset();
    transfer.error = std::move(error);
  }

  // Works on whatever has arrived, for a small part of the frame at most.
  void BeginFrame() override {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(3);
    while (!m_InFlight.empty()) {
      Advance();
      // The deadline is tested after a round of work, so each frame makes some progress. With no
      // socket ready there is nothing more to do in this frame.
      if (Clock::now() >= deadline || !AwaitSockets(0)) break;
    }
  }

  bool HasTraffic() const { return !m_InFlight.empty(); }

  void WaitForTraffic() {
    const auto deadline = Clock::now() + std::chrono::duration<double>(Time::DELTA);
    const std::size_t count = m_InFlight.size();
    // Nothing in this loop begins a request, so a changed size means that one has ended.
    while (count > 0 && m_InFlight.size() == count && Clock::now() < deadline) {
      // Rounded up: 0.4 ms left becomes a wait of 1 ms, where 0 would spin until the deadline.
      AwaitSockets(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
      Advance();
    }
  }

 private:
  bool AwaitSockets(long milliseconds) {
    int ready = 0;
    // The deadline can pass between the caller's check and this call, hence the clamp to 0.
    curl_multi_poll(m_Multi.get(), nullptr, 0, std::max(milliseconds, 0L), &ready);
    return ready > 0;
  }

  void Advance() {
    int unused = 0;
    curl_multi_perform(m_Multi.get(), &unused);
    while (const CURLMsg* message = curl_multi_info_read(m_Multi.get(), &unused)) {
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Complete ends the transfer and destroys its handle, so the message must not be touched
      // after this.
      transfer->Complete(message->data.result);
    }
    // Loops over a copy, since End erases from m_InFlight. Transfers completed above are already
    // gone from it, so each one here still has its curl handle.
    for (Transfer* transfer : std::vector(m_InFlight)) {
      if (transfer->HasStalled()) End(*transfer, "Request timed out");
    }
  }

  Owned<CURLM, curl_multi_cleanup> m_Multi;
  std::vector<Transfer*> m_InFlight;
};

// Checks the address and headers first, then sets up the curl handle. A redirect may lead from
// http to https, but a request that began with https stays on https.
std::string HttpRequest::Transfer::Prepare() {
  const std::string scheme = UrlPart(options.url, CURLUPART_SCHEME);
  if (BreaksLine(options.url) || (scheme != "http" && scheme != "https")) {
    return "Not an http or https address";
  }
  for (const auto& [name, value] : options.headers) {
    if (BreaksLine(name) || BreaksLine(value)) return "A header holds a line break";
    // curl reads "Name:" with nothing after it as an order to drop the header; "Name;" sends it
    // with an empty value.
    AddHeader(value.empty() ? name + ";" : name + ": " + value);
  }
  AddHeader("Expect:");  // a large body is sent without asking first

  easy.reset(curl_easy_init());
  if (!easy) return "Cannot start a request";
  // curl_easy_setopt is variadic and converts nothing, so each value must already have the type
  // curl expects, hence 1L and the cast to curl_off_t.
  const auto set = [this](CURLoption option, auto value) {
    curl_easy_setopt(easy.get(), option, value);
  };
  set(CURLOPT_PRIVATE, this);
  set(CURLOPT_URL, options.url.c_str());
  set(CURLOPT_HTTPHEADER, header_lines.get());
  set(CURLOPT_PROTOCOLS_STR, PROTOCOLS);
  set(CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : PROTOCOLS);
  set(CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_SIZE);
  set(CURLOPT_ERRORBUFFER, curl_error);
  set(CURLOPT_WRITEFUNCTION, &Receive);
  set(CURLOPT_WRITEDATA, this);
  if (NamesLoopback(options.url)) {
    set(CURLOPT_PROXY, "");
    // Connecting costs nothing here, and an idle connection would hold a local server's thread.
    set(CURLOPT_FORBID_REUSE, 1L);
  }
  // The explicit size lets the body hold NUL bytes. curl does not copy the data, so options.body
  // must stay unchanged while the request runs.
  if (options.body) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body->size()));
    set(CURLOPT_POSTFIELDS, options.body->data());
  }
  return "";
}

void HttpRequest::Transfer::AddHeader(const std::string& line) {
  // Appending returns the head of the same list. Without release(), reset() would free the list it
  // is about to keep.
  header_lines.reset(curl_slist_append(header_lines.release(), line.c_str()));
}

std::size_t HttpRequest::Transfer::Receive(char* bytes, std::size_t, std::size_t count,
                                           void* self) {
  Transfer& transfer = *static_cast<Transfer*>(self);
  // Taking fewer bytes than offered makes curl stop with CURLE_WRITE_ERROR, which Complete reports
  // as too large. With a limit of 10 and 8 bytes held, 2 more fit and 3 are refused.
  if (transfer.body.size() + count > transfer.options.max_body_size) return 0;
  transfer.body.append(bytes, count);
  return count;
}

void HttpRequest::Transfer::Complete(CURLcode code) {
  if (code == CURLE_WRITE_ERROR) {
    too_large = true;
    return client->End(*this, "The reply is too large");
  }
  if (code != CURLE_OK) {
    // The buffer holds the more specific message but may be empty; the general text for the code
    // then stands in.
    return client->End(*this, curl_error[0] ? curl_error : curl_easy_strerror(code));
  }
  long response_code = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response_code);
  status = static_cast<int>(response_code);
  curl_header* header = nullptr;
  // Request -1 is the last one made, so headers of redirects that were followed are left out. They
  // must be copied before End destroys the handle.
  while ((header = curl_easy_nextheader(easy.get(), CURLH_HEADER, -1, header))) {
    reply_headers.emplace_back(ToLower(header->name), header->value);
  }
  // 204 / 100 is 2 and gives no error; 404 gives "HTTP status 404", with body and headers still
  // available.
  client->End(*this, status / 100 == 2 ? "" : fmt::format("HTTP status {}", status));
}

bool HttpRequest::Transfer::HasStalled() {
  curl_off_t sent = 0;
  long header_size = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
  curl_easy_getinfo(easy.get(), CURLINFO_HEADER_SIZE, &header_size);
  const curl_off_t moved = sent + header_size + std::ssize(body);
  const Clock::time_point now = Clock::now();
  // One call adds at most 250 ms, so after a pause of ten seconds the silence has grown by a
  // quarter of a second.
  silence += std::min(now - std::exchange(last_poll, now), LONGEST_POLL_GAP);
  // Progress is a stretch's worth of bytes at the least rate, however short the stretch was.
  const double stretch_bytes = std::max(1.0, double(options.least_rate) * options.stall_seconds);
  // With the default options 512 * 20 = 10240 bytes must move to restart the clock. Smaller
  // amounts add up, since bytes_moved stays put until then. The floor of one byte keeps a least
  // rate of 0 from counting nothing as progress.
  if (double(moved - bytes_moved) >= stretch_bytes) {
    bytes_moved = moved;
    silence = {};
  }
  return silence > std::chrono::duration<float>(options.stall_seconds);
}

HttpRequest::HttpRequest(HttpOptions options) : m_Transfer(std::make_unique<Transfer>()) {
  HttpClient& client = World::State<HttpClient>();
  m_Transfer->options = std::move(options);
  // The options must already be in their final place, because curl is given pointers into them.
  m_Transfer->error = m_Transfer->Prepare();
  if (m_Transfer->error.empty()) client.Begin(*m_Transfer);
}

HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  // The old transfer goes to a local, whose destructor aborts it on return.
  const HttpRequest replaced(std::move(*this));
  m_Transfer = std::move(other.m_Transfer);
  return *this;
}

HttpRequest::~HttpRequest() {
  // A moved-from request has no Transfer. It may be destroyed or assigned to, but the other
  // methods need one.
  if (m_Transfer) Abort();
}

bool HttpRequest::IsDone() const { return !m_Transfer->client; }

float HttpRequest::Progress() const {
  if (IsDone()) return 1;
  curl_off_t size = 0;
  curl_easy_getinfo(m_Transfer->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
  // An unknown length is reported as -1 and gives 0. Otherwise 50 of 200 bytes give 0.25.
  return size > 0 ? std::min(static_cast<float>(m_Transfer->body.size()) / size, 1.0f) : 0;
}

void HttpRequest::Abort() {
  // Does nothing to a finished request, so its result and error are kept.
  if (!IsDone()) m_Transfer->client->End(*m_Transfer, "Request aborted");
}

bool HttpRequest::WasTooLarge() const { return m_Transfer->too_large; }

const std::string& HttpRequest::Error() const { return m_Transfer->error; }
int HttpRequest::Status() const { return m_Transfer->status; }
const std::string& HttpRequest::Body() const { return m_Transfer->body; }

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  const std::string wanted = ToLower(name);
  // Gives the first match; a header sent several times is found in full through Headers.
  for (const auto& [key, value] : m_Transfer->reply_headers) {
    if (key == wanted) return value;
  }
  return std::nullopt;
}

const HttpHeaders& HttpRequest::Headers() const { return m_Transfer->reply_headers; }

bool Http::IsLoopback(std::string_view url) { return NamesLoopback(std::string(url)); }

bool Http::IsReachable(std::string_view url) { return IsLoopback(url) || IsOnANetwork(); }

void Http::WaitForTraffic() { World::State<HttpClient>().WaitForTraffic(); }

bool Http::HasTraffic() { return World::State<HttpClient>().HasTraffic(); }

}  // namespace engine
