/*
 * Sends real requests over loopback and checks what comes back when the other side behaves, fails,
 * stalls or can't be trusted. The fixture's server echoes the method, body and authorization
 * header, and tests inject faults into it by path. Fetch steps the world until a request is done,
 * while tests that look at a request in flight create it and step it themselves. The certificate
 * test runs its own OpenSSL listener on a thread.
 */
#include "engine/net/http.h"

#include <gmock/gmock.h>
#include <openssl/ssl.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

class HttpTest : public EngineTest {
 protected:
  // Waits for success and failure alike; the caller tells them apart by Error() and Status().
  HttpRequest Fetch(HttpOptions options) {
    HttpRequest request(std::move(options));
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    return request;
  }

  FaultServer m_Server{[](const ServedRequest& request) {
    return ServedReply{.body = request.method + " " + request.body,
                       .headers = {{"X-Echo", request.Header("authorization")}}};
  }};
};

TEST_F(HttpTest, CarriesBodiesAndHeadersBothWaysAndNeverByAProxyOnLoopback) {
  // A request sent through this proxy address would not reach the server and its echo. Both
  // spellings of no_proxy go too, since an exemption set there would hide a use of the proxy.
  setenv("http_proxy", "http://127.0.0.1:1", 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  // 3 MiB of zero bytes: handling the body as a C string anywhere would cut it to nothing.
  const std::string body(3 << 20, '\0');
  const HttpRequest post =
      Fetch({.url = m_Server.Url(), .headers = {{"Authorization", "key"}}, .body = body});
  EXPECT_EQ(post.Error(), "");
  EXPECT_EQ(post.Status(), 200);
  EXPECT_TRUE(post.Body() == "POST " + body);
  EXPECT_EQ(post.Header("x-ECHO"), "key");
  EXPECT_EQ(Fetch({.url = m_Server.Url()}).Body(), "GET ");
  EXPECT_TRUE(Http::IsReachable(m_Server.Url()));
}

TEST_F(HttpTest, EveryFaultEndsInAnError) {
  using enum Fault;
  for (const Fault fault : {Drop, DropReply, Stall, StallInBody, CutBody, ServerError}) {
    SCOPED_TRACE(static_cast<int>(fault));
    const bool stalls = fault == Stall || fault == StallInBody;
    m_Server.ClearFaults();
    m_Server.Inject("/", fault);
    // Only the stalling faults get a short limit. The others must fail by themselves, well before
    // 20 seconds.
    const HttpRequest request = Fetch({.url = m_Server.Url(), .stall_seconds = stalls ? 0.1f : 20});
    EXPECT_NE(request.Error(), "");
    // A server error still has its status; where no whole reply arrived, the status is 0.
    EXPECT_EQ(request.Status(), fault == ServerError ? 503 : 0);
  }
  m_Server.ClearFaults();
  // The reply "GET " has 4 bytes, one more than allowed.
  EXPECT_NE(Fetch({.url = m_Server.Url(), .max_body_size = 3}).Error(), "");
}

TEST_F(HttpTest, APauseBetweenFramesIsNoStall) {
  m_Server.Inject("/", Fault::Stall);
  const HttpRequest request({.url = m_Server.Url(), .stall_seconds = 0.6f});
  // The sleep exceeds the stall limit, but no frame ran in that time, so it must not count against
  // the server.
  std::this_thread::sleep_for(std::chrono::milliseconds(650));
  Step();
  EXPECT_FALSE(request.IsDone()) << request.Error();
}

TEST_F(HttpTest, ShowsProgressAndCanBeAborted) {
  m_Server.Inject("/", Fault::StallInBody);
  HttpRequest request({.url = m_Server.Url()});
  // The fault holds the reply back halfway through its body, so progress rests at 0.5.
  ASSERT_TRUE(StepUntil([&] { return request.Progress() == 0.5f; }));
  request.Abort();
  EXPECT_TRUE(request.IsDone());
  EXPECT_NE(request.Error(), "");
}

TEST_F(HttpTest, ReachesNoLocalFileAndForgesNoHeader) {
  m_Assets.Write("secret", "secret");
  const std::string file_url = "file://" + (m_Assets.Path() / "secret").string();
  m_Server.Inject("/away", ServedReply{.status = 302, .headers = {{"Location", file_url}}});
  // A file URL, a redirect to one, and a header value whose line break would start a second
  // header, C.
  const HttpOptions refused[] = {{.url = file_url},
                                 {.url = m_Server.Url() + "/away"},
                                 {.url = m_Server.Url(), .headers = {{"A", "b\r\nC: d"}}}};
  for (const HttpOptions& options : refused) {
    const HttpRequest request = Fetch(options);
    EXPECT_NE(request.Error(), "") << options.url;
    EXPECT_EQ(request.Body(), "");
  }
}

template <class T>
auto Own(T* pointer, void (*free)(T*)) {
  // Pairs an OpenSSL object with its own free function, so that a failed assertion releases it
  // too.
  return std::unique_ptr<T, void (*)(T*)>(pointer, free);
}

// TLS for one client, with a certificate for 127.0.0.1 that nobody has vouched for.
void ShakeHandsSelfSigned(BIO* listener) {
  const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const auto certificate = Own(X509_new(), X509_free);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, and the certificate is signed with its own key.
  X509_set_issuer_name(certificate.get(), name);
  // Valid from an hour ago until an hour from now, so its dates can't be the reason for a refusal.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  const auto context = Own(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  SSL_CTX_use_certificate(context.get(), certificate.get());
  SSL_CTX_use_PrivateKey(context.get(), key.get());
  const auto session = Own(SSL_new(context.get()), SSL_free);
  ASSERT_EQ(BIO_do_accept(listener), 1);
  // Takes the connection off the listener's chain. SSL_set_bio then hands it to the session, which
  // frees it.
  BIO* client = BIO_pop(listener);
  SSL_set_bio(session.get(), client, client);
  // The result is ignored, because the client is expected to break off the handshake.
  SSL_accept(session.get());
}

TEST_F(HttpTest, RefusesAServerWithAnUntrustedCertificate) {
  // Writing to a connection the client has closed would otherwise end the whole test process.
  std::signal(SIGPIPE, SIG_IGN);
  // Port 0 lets the system pick a free port, which is read back for the URL.
  const auto listener = Own(BIO_new_accept("127.0.0.1:0"), BIO_free_all);
  ASSERT_EQ(BIO_do_accept(listener.get()), 1);  // the first call only binds
  const std::string url = std::string("https://127.0.0.1:") + BIO_get_accept_port(listener.get());
  // Declared after the listener, so the thread is joined before the listener is freed.
  const std::jthread server(ShakeHandsSelfSigned, listener.get());
  EXPECT_THAT(Fetch({.url = url}).Error(), testing::HasSubstr("certificate"));
}

TEST(Http, ARequestMayOutliveItsWorld) {
  const Registry registry;
  std::optional<World> world(std::in_place, registry);
  const HttpRequest request({.url = "http://127.0.0.1:1"});
  // Destroys the world under a request that was never stepped. It must count as done, or its owner
  // would wait forever.
  world.reset();
  EXPECT_TRUE(request.IsDone());
}

}  // namespace
