#include "engine/net/http.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

class HttpTest : public EngineTest {
 protected:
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
  setenv("http_proxy", "http://127.0.0.1:1", 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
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
    const HttpRequest request = Fetch({.url = m_Server.Url(), .stall_seconds = stalls ? 0.1f : 20});
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(request.Status(), fault == ServerError ? 503 : 0);
  }
  m_Server.ClearFaults();
  EXPECT_NE(Fetch({.url = m_Server.Url(), .max_body_size = 3}).Error(), "");
}

TEST_F(HttpTest, ShowsProgressAndCanBeAborted) {
  m_Server.Inject("/", Fault::StallInBody);
  HttpRequest request({.url = m_Server.Url()});
  ASSERT_TRUE(StepUntil([&] { return request.Progress() == 0.5f; }));
  request.Abort();
  EXPECT_TRUE(request.IsDone());
  EXPECT_NE(request.Error(), "");
}

TEST_F(HttpTest, ReachesNoLocalFileAndForgesNoHeader) {
  m_Assets.Write("secret", "secret");
  const std::string file_url = "file://" + (m_Assets.Path() / "secret").string();
  m_Server.Inject("/away", ServedReply{.status = 302, .headers = {{"Location", file_url}}});
  const HttpOptions refused[] = {{.url = file_url},
                                 {.url = m_Server.Url() + "/away"},
                                 {.url = m_Server.Url(), .headers = {{"A", "b\r\nC: d"}}}};
  for (const HttpOptions& options : refused) {
    const HttpRequest request = Fetch(options);
    EXPECT_NE(request.Error(), "") << options.url;
    EXPECT_EQ(request.Body(), "");
  }
}

TEST(Http, ARequestMayOutliveItsWorld) {
  const Registry registry;
  std::optional<World> world(std::in_place, registry);
  const HttpRequest request({.url = "http://127.0.0.1:1"});
  world.reset();
  EXPECT_TRUE(request.IsDone());
}

}  // namespace
